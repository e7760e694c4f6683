#pragma once

#include <QByteArrayView>
#include <QChar>
#include <QString>
#include <QStringView>

#include <optional>

// The syntax of one line of a profile file, shared by the profile's reading and writing: what
// counts as a blank, a section line and a key line, and how a line's bytes become text.
namespace settings::profile::syntax {

// The blanks that the profile reader trims: white space, and Ctrl-Z (the end-of-file mark of
// old editors). All of them, like "[", "]", "=" and ";", are ASCII, which no byte of a
// multi-byte UTF-8 character and no other Windows-1252 byte decodes to: the shape of a line
// can be seen in its raw units before it is decoded.
constexpr bool isBlankUnit(char16_t u) {
    return u == u' ' || u == u'\t' || u == u'\r' || u == u'\n' || u == u'\v' || u == u'\f' ||
           u == 0x1A;
}
constexpr bool isBlank(QChar c) {
    return isBlankUnit(c.unicode());
}
QStringView trimBlanks(QStringView s);
// One pair of matching quotes (" or ') enclosing the value removed.
QStringView unquote(QStringView v);

enum class LineKind { Other, Section, Key };

struct ParsedLine {
    LineKind kind = LineKind::Other;
    QStringView name;
    QStringView value;
};
// A line without its line break: a "[section]", a "key=value", or anything else.
ParsedLine parseLine(QStringView line);

QString decodeWindows1252(QByteArrayView bytes);
// The text as Windows-1252, or nothing when a character of it has no byte there.
std::optional<QByteArray> encodeWindows1252(QStringView text);
// One line's bytes as text: UTF-8 when they are valid UTF-8, else Windows-1252.
QString decodeLine(QByteArrayView line);

} // namespace settings::profile::syntax
