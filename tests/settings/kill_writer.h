#pragma once

#include <QString>

// What the kill test's child writes: write n sets key KillKey(n) to KillValue(n).
namespace killtest {

inline constexpr int KeyCount = 50;

inline QString KillKey(long long n) {
    return QStringLiteral("k") + QString::number(n % KeyCount);
}

// Of varying length (the file grows and shrinks), with blanks at both ends.
inline QString KillValue(long long n) {
    return QStringLiteral(" v") + QString::number(n) + QString(int(n % 7) * 40, u'x') +
           QStringLiteral(" ");
}

} // namespace killtest
