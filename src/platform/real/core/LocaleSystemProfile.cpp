#include "platform/real/core/LocaleSystemProfile.h"

#include "platform/real/core/XdgAutostart.h"

#include <QLocale>
#include <QtGlobal>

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
    const QLocale locale = timeLocale();
    if (locale.language() == QLocale::C)
        return {};
    return locale.dateFormat(QLocale::ShortFormat);
}

QString LocaleSystemProfile::loadLine() const {
    return XdgAutostartLoadLine();
}

} // namespace platform
