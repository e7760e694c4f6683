#include "platform/linux/LocaleSystemProfile.h"

#include "platform/linux/XdgAutostart.h"

#include <QLocale>

namespace platform {

namespace {

// The name of the LC_TIME locale without its codeset and modifier ("de_DE" of
// "de_DE.UTF-8"); empty for none, C and POSIX.
QString TimeLocaleName() {
    // LC_ALL overrides LC_TIME, which overrides LANG.
    QString name = qEnvironmentVariable("LC_ALL");
    if (name.isEmpty())
        name = qEnvironmentVariable("LC_TIME");
    if (name.isEmpty())
        name = qEnvironmentVariable("LANG");
    const QString bare = name.section(u'.', 0, 0).section(u'@', 0, 0);
    if (bare == u"C" || bare == u"POSIX")
        return {};
    return bare;
}

} // namespace

// Built from the name rather than taken from QLocale::system(): the system locale names the
// months of other calendars (the Julian date) from LC_MESSAGES, not LC_TIME.
QLocale LocaleSystemProfile::timeLocale() const {
    const QString name = TimeLocaleName();
    return name.isEmpty() ? QLocale::c() : QLocale(name);
}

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
