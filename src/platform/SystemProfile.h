#pragma once

#include <QLocale>
#include <QString>
#include <QtGlobal>

namespace platform {

// The longest text read from a profile: a 128-character buffer less its terminating NUL.
inline constexpr qsizetype kProfileTextMax = 127;

// The two values the program reads from the system's own profile, and the locale its names
// of months and weekdays and its long dates come from.
class SystemProfile {
public:
    virtual ~SystemProfile() = default;
    // The locale of LC_TIME (LC_ALL overrides it, and it overrides LANG).
    virtual QLocale timeLocale() const = 0;
    // The short date pattern of the LC_TIME locale ("M/d/yy", "dd.MM.yy"), or empty when
    // there is none worth the name (C/POSIX locale).
    virtual QString shortDatePattern() const = 0;
    // The session's start-up line as it concerns `program` (the executable's name): the
    // command that starts it with the session, else the commands of everything that starts
    // (see XdgAutostart).
    virtual QString loadLine(const QString& program) const = 0;
};

} // namespace platform
