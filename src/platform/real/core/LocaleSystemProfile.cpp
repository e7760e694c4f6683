#include "platform/real/core/LocaleSystemProfile.h"

#include "platform/real/core/XdgAutostart.h"

#include <QLocale>

namespace platform {

QString LocaleSystemProfile::shortDatePattern() const {
    // Qt takes the date formats of the system locale from LC_ALL, else LC_TIME, else LANG.
    // The C and POSIX locales, and names Qt does not know, give the C locale's pattern, which
    // no real locale shares: there is no short date order worth the name then.
    const QString pattern = QLocale::system().dateFormat(QLocale::ShortFormat);
    if (pattern == QLocale::c().dateFormat(QLocale::ShortFormat))
        return {};
    return pattern;
}

QString LocaleSystemProfile::loadLine(const QString& program) const {
    return XdgAutostartLoadLine(program);
}

} // namespace platform
