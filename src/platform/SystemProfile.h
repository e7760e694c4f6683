#pragma once

#include <QLocale>
#include <QString>
#include <QtGlobal>

#include <optional>

namespace platform {

// The longest text read from a profile: a 128-character buffer less its terminating NUL.
inline constexpr qsizetype kProfileTextMax = 127;

// The session's start-up line as it concerns this program.
struct LoadLine {
    // The command that starts this program with the session, else the commands of everything
    // that starts.
    QString text;
    // Whether `text` is the command of an entry that runs this program, where the profile can
    // tell (the autostart entries, whose programs it finds); else `text` is a WIN.INI load
    // line, in which the program's name is looked for.
    std::optional<bool> runsProgram;
};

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
    // The session's start-up line as it concerns `executable` (the running program's path;
    // see XdgAutostart).
    virtual LoadLine loadLine(const QString& executable) const = 0;
};

} // namespace platform
