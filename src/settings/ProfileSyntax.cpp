/*
 * Cuts one line into its kind, name and value, and converts lines between bytes and text. The
 * parsed parts are views into the caller's text, which must outlive them. A value leaves the
 * parser with its quotes still on, as unquoting is a separate step.
 */
#include "settings/ProfileSyntax.h"

#include <QStringDecoder>

#include <algorithm>
#include <iterator>

namespace settings::profile::syntax {

namespace {

// Windows-1252 at 0x80..0x9F; the five bytes it leaves undefined map to the C1 controls, as
// Windows' own conversion does. Every other byte is its Latin-1 character.
constexpr char16_t Cp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

} // namespace

QStringView trimBlanks(QStringView s) {
    qsizetype b = 0;
    qsizetype e = s.size();
    while (b < e && isBlank(s[b]))
        ++b;
    while (e > b && isBlank(s[e - 1]))
        --e;
    return s.sliced(b, e - b);
}

QStringView unquote(QStringView v) {
    // The length test keeps a lone quote, which is both front and back, from counting as a pair.
    if (v.size() >= 2 && (v.front() == u'"' || v.front() == u'\'') && v.back() == v.front())
        return v.sliced(1, v.size() - 2);
    return v;
}

ParsedLine parseLine(QStringView line) {
    const QStringView t = trimBlanks(line);
    if (t.isEmpty() || t.front() == u';')
        return {};
    if (t.front() == u'[') {
        // The last "]" ends the name: "[a]b] x" is the section "a]b". Without one the line is
        // Other, even if it holds "=".
        const qsizetype close = t.lastIndexOf(u']');
        if (close < 0)
            return {};
        return {LineKind::Section, trimBlanks(t.sliced(1, close - 1)), {}};
    }
    // The first "=" divides: "a=b=c" is key "a" with value "b=c", and "=x" is a key with an empty
    // name.
    const qsizetype eq = t.indexOf(u'=');
    if (eq < 0)
        return {};
    return {LineKind::Key, trimBlanks(t.first(eq)), trimBlanks(t.sliced(eq + 1))};
}

QString decodeWindows1252(QByteArrayView bytes) {
    QString out(bytes.size(), Qt::Uninitialized);
    QChar* d = out.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        d[i] = (b >= 0x80 && b < 0xA0) ? QChar(Cp1252High[b - 0x80]) : QChar(char16_t(b));
    }
    return out;
}

std::optional<QByteArray> encodeWindows1252(QStringView text) {
    QByteArray out(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            out[i] = char(u);
            continue;
        }
        // The place in the table gives the byte: U+2019 at index 18 becomes 0x92. U+0080 is not in
        // it, so a text holding it fails as a whole.
        const auto* hit = std::find(std::begin(Cp1252High), std::end(Cp1252High), u);
        if (hit == std::end(Cp1252High))
            return std::nullopt;
        out[i] = char(0x80 + (hit - std::begin(Cp1252High)));
    }
    return out;
}

QString decodeLine(QByteArrayView line) {
    // UTF-8 has to be tried first, since any bytes at all can be read as Windows-1252.
    if (!line.isValidUtf8())
        return decodeWindows1252(line);
    // A U+FEFF inside the file is a character of the line, not a mark to skip.
    QStringDecoder utf8(QStringDecoder::Utf8,
                        QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    return utf8.decode(line);
}

} // namespace settings::profile::syntax
