#include "platform/real/core/LocaleSystemProfile.h"

#include "platform/real/core/XdgAutostart.h"

#include <QLocale>
#include <QtGlobal>

namespace platform {

QString LocaleSystemProfile::shortDatePattern() const {
    // LC_ALL overrides LC_TIME, which overrides LANG (QLocale::system() follows the same).
    QString name = qEnvironmentVariable("LC_ALL");
    if (name.isEmpty())
        name = qEnvironmentVariable("LC_TIME");
    if (name.isEmpty())
        name = qEnvironmentVariable("LANG");
    const QString bare = name.section(u'.', 0, 0).section(u'@', 0, 0);
    if (bare.isEmpty() || bare == u"C" || bare == u"POSIX")
        return {};
    const QLocale locale(bare);
    if (locale.language() == QLocale::C)
        return {};
    return locale.dateFormat(QLocale::ShortFormat);
}

QString LocaleSystemProfile::loadLine() const {
    return XdgAutostartLoadLine();
}

} // namespace platform
