#include "platform/linux/LocaleSystemProfile.h"

#include "platform/linux/XdgAutostart.h"

#include <QLocale>

namespace platform {

namespace {

// The LC_TIME locale's name as the C library chooses it: LC_ALL overrides LC_TIME, which
// overrides LANG; an empty variable counts as unset.
QString TimeLocaleName() {
    for (const char* variable : {"LC_ALL", "LC_TIME", "LANG"}) {
        QString name = qEnvironmentVariable(variable);
        if (!name.isEmpty())
            return name;
    }
    return {};
}

// The script a locale name's modifier asks for ("sr_RS.UTF-8@latin"), by Qt's own names of
// scripts ("Latin", "Cyrillic", "Devanagari"); glibc's Tatar "@iqtelif" is Latin. Any other
// modifier ("@euro") asks for none.
QLocale::Script ModifierScript(QStringView modifier) {
    if (modifier.compare(u"iqtelif", Qt::CaseInsensitive) == 0)
        return QLocale::LatinScript;
    for (int s = QLocale::AnyScript + 1; s <= QLocale::LastScript; ++s) {
        const auto script = static_cast<QLocale::Script>(s);
        if (modifier.compare(QLocale::scriptToString(script), Qt::CaseInsensitive) == 0)
            return script;
    }
    return QLocale::AnyScript;
}

} // namespace

// Qt reads the name ("de_DE.UTF-8": language, territory, codeset); the script of a modifier,
// which Qt 6.4 passes over (QLocale::system() under "sr_RS.UTF-8@latin" names the months in
// Cyrillic), is applied to it. Not QLocale::system() itself: that reads the environment once
// per process and names the months of other calendars (the Julian date) from LC_MESSAGES.
QLocale LocaleSystemProfile::timeLocale() const {
    const QString name = TimeLocaleName();
    const qsizetype at = name.indexOf(u'@');
    const QLocale locale(at < 0 ? name : name.left(at));
    if (locale.language() == QLocale::C || at < 0)
        return locale;
    const QLocale::Script script = ModifierScript(QStringView(name).sliced(at + 1));
    if (script == QLocale::AnyScript)
        return locale;
    return QLocale(locale.language(), script, locale.territory());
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

LoadLine LocaleSystemProfile::loadLine(const QString& executable) const {
    return XdgAutostartLoadLine(executable);
}

} // namespace platform
