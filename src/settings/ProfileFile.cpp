#include "settings/ProfileFile.h"

#include "settings/ProfileSyntax.h"

#include <cstring>

namespace settings::profile {

using namespace syntax;

// ---- Profile: the file cut into lines ----

Profile::Profile(QByteArray bytes) : m_bytes(std::move(bytes)) {
    const auto at = [this](qsizetype i) { return static_cast<unsigned char>(m_bytes[i]); };
    const qsizetype size = m_bytes.size();
    if (size >= 2 && at(0) == 0xFF && at(1) == 0xFE) {
        m_form = Form::Utf16LE;
        m_begin = 2;
    } else if (size >= 2 && at(0) == 0xFE && at(1) == 0xFF) {
        m_form = Form::Utf16BE;
        m_begin = 2;
    } else if (size >= 3 && at(0) == 0xEF && at(1) == 0xBB && at(2) == 0xBF) {
        m_begin = 3;
    }
    m_end = m_form == Form::Bytes ? size : m_begin + (size - m_begin) / 2 * 2;

    // Every section header; the sections' keys are looked at only when asked for.
    QString open; // the section whose body runs now, when it is the first of its name
    qsizetype pos = m_begin;
    Range line;
    while (nextLine(pos, line)) {
        qsizetype i = line.begin;
        while (i < line.end && isBlankUnit(unitAt(i)))
            i += unitSize();
        if (i == line.end || unitAt(i) != u'[')
            continue;
        const QString text = lineText(line);
        const ParsedLine p = parseLine(text);
        if (p.kind != LineKind::Section)
            continue;
        if (!open.isEmpty())
            m_sections[open].bodyEnd = line.begin;
        open.clear();
        QString name = foldName(p.name);
        if (!m_sections.contains(name)) {
            m_sections.insert(name, Section{line.next, m_end, line});
            open = std::move(name);
        }
    }
}

char16_t Profile::unitAt(qsizetype pos) const {
    const auto b = [this](qsizetype i) { return char16_t(static_cast<unsigned char>(m_bytes[i])); };
    switch (m_form) {
    case Form::Bytes:
        return b(pos);
    case Form::Utf16LE:
        return char16_t(b(pos) | (b(pos + 1) << 8));
    case Form::Utf16BE:
        return char16_t((b(pos) << 8) | b(pos + 1));
    }
    return 0;
}

bool Profile::nextLine(qsizetype& pos, Range& line) const {
    if (pos >= m_end)
        return false;
    line.begin = pos;
    qsizetype lf = -1;
    if (m_form == Form::Bytes) {
        const void* hit = std::memchr(m_bytes.constData() + pos, '\n', size_t(m_end - pos));
        if (hit)
            lf = static_cast<const char*>(hit) - m_bytes.constData();
    } else {
        for (qsizetype i = pos; i < m_end; i += 2) {
            if (unitAt(i) == u'\n') {
                lf = i;
                break;
            }
        }
    }
    line.end = lf < 0 ? m_end : lf;
    line.next = lf < 0 ? m_end : lf + unitSize();
    pos = line.next;
    return true;
}

QString Profile::lineText(const Range& line) const {
    if (m_form == Form::Bytes)
        return decodeLine(QByteArrayView(m_bytes).sliced(line.begin, line.end - line.begin));
    QString out((line.end - line.begin) / 2, Qt::Uninitialized);
    QChar* d = out.data();
    for (qsizetype i = line.begin; i < line.end; i += 2)
        *d++ = QChar(unitAt(i));
    return out;
}

QByteArray Profile::encodeText(const QString& text) const {
    if (m_form == Form::Bytes)
        return text.toUtf8();
    QByteArray out(text.size() * 2, Qt::Uninitialized);
    char* d = out.data();
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        const char lo = char(u & 0xFF);
        const char hi = char(u >> 8);
        *d++ = m_form == Form::Utf16LE ? lo : hi;
        *d++ = m_form == Form::Utf16LE ? hi : lo;
    }
    return out;
}

bool Profile::isBlankLine(const Range& line) const {
    for (qsizetype i = line.begin; i < line.end; i += unitSize()) {
        if (!isBlankUnit(unitAt(i)))
            return false;
    }
    return true;
}

QString Profile::text() const {
    QString out;
    qsizetype pos = m_begin;
    Range line;
    while (nextLine(pos, line)) {
        out += lineText(line);
        if (line.next > line.end)
            out += u'\n';
    }
    return out;
}

const Profile::Section* Profile::findSection(const QString& foldedName) const {
    const auto it = m_sections.constFind(foldedName);
    return it == m_sections.constEnd() ? nullptr : &it.value();
}

const Profile::KeyIndex& Profile::keysOf(const QString& foldedSection,
                                         const Section& section) const {
    const auto it = m_keys.constFind(foldedSection);
    if (it != m_keys.constEnd())
        return it.value();
    KeyIndex& keys = m_keys[foldedSection];
    qsizetype pos = section.bodyBegin;
    Range line;
    while (pos < section.bodyEnd && nextLine(pos, line)) {
        qsizetype i = line.begin;
        while (i < line.end && isBlankUnit(unitAt(i)))
            i += unitSize();
        // Blank lines, comments and "[" lines (which cannot be keys) are passed over unread.
        if (i == line.end || unitAt(i) == u';' || unitAt(i) == u'[')
            continue;
        const QString text = lineText(line);
        const ParsedLine p = parseLine(text);
        if (p.kind != LineKind::Key)
            continue;
        const QString name = foldName(p.name);
        if (!keys.contains(name))
            keys.insert(name, line);
    }
    return keys;
}

std::optional<QString> Profile::value(QStringView section, QStringView key) const {
    // Names are looked up as they are written.
    const QString sec = foldName(sanitize(section));
    const QString k = foldName(sanitize(key));
    if (sec.isEmpty() || k.isEmpty())
        return std::nullopt;
    const Section* s = findSection(sec);
    if (!s)
        return std::nullopt;
    const KeyIndex& keys = keysOf(sec, *s);
    const auto it = keys.constFind(k);
    if (it == keys.constEnd())
        return std::nullopt;
    const QString text = lineText(it.value());
    return unquote(parseLine(text).value).toString();
}

QString Profile::newLineEnd() const {
    qsizetype pos = m_begin;
    Range first;
    if (nextLine(pos, first) && first.next > first.end && first.end > first.begin &&
        unitAt(first.end - unitSize()) == u'\r')
        return QStringLiteral("\r\n");
    return QStringLiteral("\n");
}

std::optional<QByteArray> Profile::write(QStringView section, QStringView key,
                                         QStringView value) const {
    if (!isWritableName(section, key))
        return std::nullopt;
    const QString secText = sanitize(section);
    const QString keyText = sanitize(key);
    const QStringView sec = trimBlanks(secText);
    const QStringView k = trimBlanks(keyText);
    const QString v = quoteValue(sanitize(value));

    // Everything outside [from, to) stays; `insert` takes its place.
    const auto splice = [this](qsizetype from, qsizetype to, const QByteArray& insert) {
        QByteArray out;
        out.reserve(m_bytes.size() - (to - from) + insert.size());
        out.append(QByteArrayView(m_bytes).first(from));
        out.append(insert);
        out.append(QByteArrayView(m_bytes).sliced(to));
        return out;
    };
    const QString eol = newLineEnd();
    // What ends the line before `pos` when something is added there and it has no LF yet.
    const auto finishLine = [&](qsizetype pos) {
        if (pos == m_begin || unitAt(pos - unitSize()) == u'\n')
            return QString();
        if (unitAt(pos - unitSize()) == u'\r')
            return QStringLiteral("\n");
        return eol;
    };
    const QString newKey = k.toString() + u'=' + v + eol;

    const QString foldedSec = foldName(sec);
    const Section* s = findSection(foldedSec);
    if (!s) {
        const QString added = finishLine(m_end) + u'[' + sec.toString() + u']' + eol + newKey;
        return splice(m_end, m_end, encodeText(added));
    }

    const QString foldedKey = foldName(k);
    Range lastFilled = s->header; // the section's last line that is not blank
    qsizetype pos = s->bodyBegin;
    Range line;
    while (pos < s->bodyEnd && nextLine(pos, line)) {
        if (isBlankLine(line))
            continue;
        lastFilled = line;
        const QString text = lineText(line);
        const ParsedLine p = parseLine(text);
        if (p.kind == LineKind::Key && foldName(p.name) == foldedKey) {
            // Replace the line's content; its line end (CR included) stays.
            qsizetype end = line.end;
            if (end > line.begin && unitAt(end - unitSize()) == u'\r')
                end -= unitSize();
            return splice(line.begin, end, encodeText(p.name.toString() + u'=' + v));
        }
    }
    return splice(lastFilled.next, lastFilled.next,
                  encodeText(finishLine(lastFilled.next) + newKey));
}

// ---- the functions over bytes and text ----

Text decode(QByteArrayView bytes) {
    const Profile p{bytes.toByteArray()};
    return {p.text(), p.form(), p.hasBom()};
}

QString foldName(QStringView name) {
    return trimBlanks(name).toString().toCaseFolded();
}

bool sameName(QStringView a, QStringView b) {
    return foldName(a) == foldName(b);
}

std::optional<QString> findValue(QStringView text, QStringView section, QStringView key) {
    const QString sec = foldName(sanitize(section));
    const QString k = foldName(sanitize(key));
    if (sec.isEmpty() || k.isEmpty())
        return std::nullopt;
    bool inSection = false;
    for (const QStringView line : text.tokenize(u'\n')) {
        const ParsedLine p = parseLine(line);
        if (p.kind == LineKind::Section) {
            if (inSection)
                return std::nullopt; // only the first section of that name counts
            inSection = foldName(p.name) == sec;
        } else if (inSection && p.kind == LineKind::Key && foldName(p.name) == k) {
            return unquote(p.value).toString();
        }
    }
    return std::nullopt;
}

std::optional<QString> readValue(QByteArrayView bytes, QStringView section, QStringView key) {
    return Profile(bytes.toByteArray()).value(section, key);
}

QString readText(const Profile& file, QStringView section, QStringView key, QStringView deflt) {
    const std::optional<QString> found = file.value(section, key);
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

QString readText(QByteArrayView bytes, QStringView section, QStringView key, QStringView deflt) {
    return readText(Profile(bytes.toByteArray()), section, key, deflt);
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

int readInt(const Profile& file, QStringView section, QStringView key) {
    const std::optional<QString> found = file.value(section, key);
    return found ? parseInt(*found) : 0;
}

int readInt(QByteArrayView bytes, QStringView section, QStringView key) {
    return readInt(Profile(bytes.toByteArray()), section, key);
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
    return Profile(bytes.toByteArray()).write(section, key, value);
}

} // namespace settings::profile
