#include "settings/ProfileFile.h"

#include <QStringDecoder>

namespace settings::profile {

namespace {

constexpr char Utf8Bom[] = "\xEF\xBB\xBF";

// Windows-1252 at 0x80..0x9F; the five bytes it leaves undefined map to the C1 controls, as
// Windows' own conversion does. Every other byte is its Latin-1 character.
constexpr char16_t Cp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// The blanks that the profile reader trims: white space, and Ctrl-Z (the end-of-file mark of
// old editors).
bool isBlank(QChar c) {
    const char16_t u = c.unicode();
    return u == u' ' || u == u'\t' || u == u'\r' || u == u'\n' || u == u'\v' || u == u'\f' ||
           u == 0x1A;
}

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
    if (v.size() >= 2 && (v.front() == u'"' || v.front() == u'\'') && v.back() == v.front())
        return v.sliced(1, v.size() - 2);
    return v;
}

enum class LineKind { Other, Section, Key };

struct ParsedLine {
    LineKind kind = LineKind::Other;
    QStringView name;
    QStringView value;
};

ParsedLine parseLine(QStringView line) {
    const QStringView t = trimBlanks(line);
    if (t.isEmpty() || t.front() == u';')
        return {};
    if (t.front() == u'[') {
        const qsizetype close = t.lastIndexOf(u']');
        if (close < 0)
            return {};
        return {LineKind::Section, trimBlanks(t.sliced(1, close - 1)), {}};
    }
    const qsizetype eq = t.indexOf(u'=');
    if (eq < 0)
        return {};
    return {LineKind::Key, trimBlanks(t.first(eq)), trimBlanks(t.sliced(eq + 1))};
}

// One line of the text: [begin, end) is its content without the LF, `next` the start of the
// following line (text.size() after the last one).
struct Line {
    qsizetype begin = 0;
    qsizetype end = 0;
    qsizetype next = 0;
};

class Lines {
public:
    explicit Lines(QStringView text) : m_text(text) {}
    bool next(Line& line) {
        if (m_pos >= m_text.size())
            return false;
        const qsizetype lf = m_text.indexOf(u'\n', m_pos);
        line.begin = m_pos;
        line.end = lf < 0 ? m_text.size() : lf;
        line.next = lf < 0 ? m_text.size() : lf + 1;
        m_pos = line.next;
        return true;
    }

private:
    QStringView m_text;
    qsizetype m_pos = 0;
};

// The line end that new lines get: the file's own (CRLF when its first line has one).
QString lineEndOf(QStringView text) {
    const qsizetype lf = text.indexOf(u'\n');
    if (lf > 0 && text[lf - 1] == u'\r')
        return QStringLiteral("\r\n");
    return QStringLiteral("\n");
}

// What ends the last line before something is added after it, when it has no LF yet.
QString finishLine(QStringView text, const QString& eol) {
    if (text.isEmpty() || text.back() == u'\n')
        return {};
    if (text.back() == u'\r')
        return QStringLiteral("\n");
    return eol;
}

} // namespace

bool sameName(QStringView a, QStringView b) {
    return trimBlanks(a).compare(trimBlanks(b), Qt::CaseInsensitive) == 0;
}

Text decode(QByteArrayView bytes) {
    Text out;
    if (bytes.startsWith(QByteArrayView(Utf8Bom, 3))) {
        out.bom = true;
        bytes = bytes.sliced(3);
    }
    QStringDecoder utf8(QStringDecoder::Utf8,
                        QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    out.text = utf8.decode(bytes);
    if (!utf8.hasError())
        return out;

    out.encoding = Encoding::Windows1252;
    out.text = QString(bytes.size(), Qt::Uninitialized);
    QChar* d = out.text.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        d[i] = (b >= 0x80 && b < 0xA0) ? QChar(Cp1252High[b - 0x80]) : QChar(char16_t(b));
    }
    return out;
}

QByteArray encode(const Text& text) {
    QByteArray out = text.text.toUtf8();
    if (text.bom)
        out.prepend(Utf8Bom, 3);
    return out;
}

std::optional<QString> findValue(QStringView text, QStringView section, QStringView key) {
    // Names are looked up as they are written.
    const QString secText = sanitize(section);
    const QString keyText = sanitize(key);
    const QStringView sec = trimBlanks(secText);
    const QStringView k = trimBlanks(keyText);
    if (sec.isEmpty() || k.isEmpty())
        return std::nullopt;
    bool inSection = false;
    Lines lines(text);
    Line line;
    while (lines.next(line)) {
        const ParsedLine p = parseLine(text.sliced(line.begin, line.end - line.begin));
        if (p.kind == LineKind::Section) {
            if (inSection)
                return std::nullopt; // only the first section of that name counts
            inSection = sameName(p.name, sec);
        } else if (inSection && p.kind == LineKind::Key && sameName(p.name, k)) {
            return unquote(p.value).toString();
        }
    }
    return std::nullopt;
}

std::optional<QString> readValue(QByteArrayView bytes, QStringView section, QStringView key) {
    return findValue(decode(bytes).text, section, key);
}

QString readText(QByteArrayView bytes, QStringView section, QStringView key, QStringView deflt) {
    const std::optional<QString> found = readValue(bytes, section, key);
    QString v = found ? *found : deflt.toString();
    const qsizetype nul = v.indexOf(QChar(u'\0'));
    if (nul >= 0)
        v.truncate(nul);
    if (v.size() > MaxTextLength) {
        qsizetype n = MaxTextLength;
        if (v[n - 1].isHighSurrogate())
            --n; // never leave half of a character behind
        v.truncate(n);
    }
    return v;
}

int parseInt(QStringView value) {
    constexpr int Max = 32767;
    qsizetype i = 0;
    while (i < value.size() && isBlank(value[i]))
        ++i;
    bool negative = false;
    if (i < value.size() && (value[i] == u'+' || value[i] == u'-')) {
        negative = value[i] == u'-';
        ++i;
    }
    int n = 0;
    for (; i < value.size() && value[i] >= u'0' && value[i] <= u'9'; ++i) {
        n = n * 10 + (value[i].unicode() - u'0');
        if (n > Max)
            n = Max + 1; // saturate; stays small enough not to overflow
    }
    if (negative)
        return 0;
    return n > Max ? Max : n;
}

int readInt(QByteArrayView bytes, QStringView section, QStringView key) {
    const std::optional<QString> found = readValue(bytes, section, key);
    return found ? parseInt(*found) : 0;
}

QString sanitize(QStringView text) {
    QString out = text.toString();
    for (QChar& c : out) {
        if (c == u'\r' || c == u'\n' || c == u'\0')
            c = u' ';
    }
    return out;
}

bool isWritableName(QStringView section, QStringView key) {
    const QString sec = sanitize(section);
    const QString k = sanitize(key);
    const QStringView s = trimBlanks(sec);
    const QStringView kk = trimBlanks(k);
    return !s.isEmpty() && !s.contains(u']') && !kk.isEmpty() && !kk.contains(u'=') &&
           kk.front() != u'[' && kk.front() != u';';
}

QString quoteValue(QStringView value) {
    if (value.isEmpty())
        return {};
    const bool quoted = value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') &&
                        value.back() == value.front();
    if (isBlank(value.front()) || isBlank(value.back()) || quoted)
        return u'"' + value.toString() + u'"';
    return value.toString();
}

std::optional<QByteArray> writeValue(QByteArrayView bytes, QStringView section, QStringView key,
                                     QStringView value) {
    if (!isWritableName(section, key))
        return std::nullopt;
    const QString secText = sanitize(section);
    const QString keyText = sanitize(key);
    const QStringView sec = trimBlanks(secText);
    const QStringView k = trimBlanks(keyText);
    const QString v = quoteValue(sanitize(value));

    Text file = decode(bytes);
    const QStringView text = file.text;
    const QString eol = lineEndOf(text);

    bool inSection = false;
    bool sectionSeen = false;
    Line lastFilled; // the section's last line that is not blank
    Lines lines(text);
    Line line;
    while (lines.next(line)) {
        const QStringView content = text.sliced(line.begin, line.end - line.begin);
        const ParsedLine p = parseLine(content);
        if (p.kind == LineKind::Section) {
            if (inSection)
                break;
            if (sameName(p.name, sec)) {
                inSection = sectionSeen = true;
                lastFilled = line;
            }
            continue;
        }
        if (!inSection)
            continue;
        if (p.kind == LineKind::Key && sameName(p.name, k)) {
            // Replace the line's content; its line end (CR included) stays.
            qsizetype end = line.end;
            if (end > line.begin && text[end - 1] == u'\r')
                --end;
            file.text.replace(line.begin, end - line.begin, p.name.toString() + u'=' + v);
            return encode(file);
        }
        if (!trimBlanks(content).isEmpty())
            lastFilled = line;
    }

    const QString newKey = k.toString() + u'=' + v + eol;
    if (sectionSeen) {
        const QStringView upTo = text.first(lastFilled.next);
        file.text.insert(lastFilled.next, finishLine(upTo, eol) + newKey);
    } else {
        file.text += finishLine(text, eol) + u'[' + sec.toString() + u']' + eol + newKey;
    }
    return encode(file);
}

} // namespace settings::profile
