#pragma once

#include <QString>
#include <QtGlobal>

namespace platform {

// The longest text read from a profile: a 128-character buffer less its terminating NUL.
inline constexpr qsizetype kProfileTextMax = 127;

// The two values the program reads from the system's own profile.
class SystemProfile {
public:
    virtual ~SystemProfile() = default;
    // The short date pattern of the LC_TIME locale ("M/d/yy", "dd.MM.yy"), or empty when
    // there is none worth the name (C/POSIX locale).
    virtual QString shortDatePattern() const = 0;
    // The session's start-up line as it concerns `program` (the executable's name): the
    // command that starts it with the session, else the commands of everything that starts
    // (see XdgAutostart).
    virtual QString loadLine(const QString& program) const = 0;
};

} // namespace platform
