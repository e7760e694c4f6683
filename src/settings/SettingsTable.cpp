/*
 * Turns a table entry into the section, key and default that the calls of Settings.h take, so that
 * callers name a setting and never spell its strings. No state is kept here, and the asserts check
 * in debug builds that kind and list form fit the call.
 */
#include "settings/SettingsTable.h"

#include "settings/Settings.h"

namespace settings {

QString SectionName(const Setting& s) {
    return QLatin1String(s.section);
}

// Element 3 of Greeting has the key "3".
QString KeyName(const Setting& s, int index) {
    Q_ASSERT(s.isList() ? (index >= 0 && index < s.count) : index == 0);
    return s.isList() ? QString::number(index) : QString(QLatin1String(s.key));
}

QString TextDefault(const Setting& s) {
    return s.textDefault ? QString(QLatin1String(s.textDefault)) : QString();
}

QStringList DefaultList(const Setting& s) {
    return QStringList(s.count, TextDefault(s));
}

// The kind is tested too because `flag` defaults to true, so text entries such as Greeting carry
// it as well.
bool IsFlag(const Setting& s) {
    return s.kind == Kind::Integer && s.flag;
}

int ReadInt(const Setting& s) {
    Q_ASSERT(s.kind == Kind::Integer && !s.isList());
    return IsFlag(s) ? ReadIniFlag(SectionName(s), KeyName(s))
                     : ReadIniInt(SectionName(s), KeyName(s));
}

QString ReadText(const Setting& s) {
    Q_ASSERT(s.kind == Kind::Text && !s.isList());
    return ReadIniText(SectionName(s), KeyName(s), TextDefault(s));
}

// Each element falls back alone: a partly filled list mixes stored words and defaults.
QString ReadText(const Setting& s, int index) {
    Q_ASSERT(s.kind == Kind::Text && s.isList());
    return ReadIniText(SectionName(s), KeyName(s, index), TextDefault(s));
}

// For Left, 120 gives " 120", 0 gives " 0" and -15 gives "-15".
QString IntText(const Setting& s, int value) {
    const QString digits = QString::number(value);
    return s.blankBeforePositive && value >= 0 ? u' ' + digits : digits;
}

WriteResult WriteInt(const Setting& s, int value) {
    Q_ASSERT(s.kind == Kind::Integer && !s.isList());
    return WriteIniText(SectionName(s), KeyName(s), IntText(s, value));
}

WriteResult WriteText(const Setting& s, const QString& value) {
    Q_ASSERT(s.kind == Kind::Text && !s.isList());
    return WriteIniText(SectionName(s), KeyName(s), value);
}

// Saving a whole list takes one file write per element.
WriteResult WriteText(const Setting& s, int index, const QString& value) {
    Q_ASSERT(s.kind == Kind::Text && s.isList());
    return WriteIniText(SectionName(s), KeyName(s, index), value);
}

} // namespace settings
