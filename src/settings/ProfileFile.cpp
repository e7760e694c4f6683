/*
 * Reads and edits an INI file held as bytes. Profile takes the encoding from the byte order mark,
 * cuts the bytes into lines on demand, and indexes the section headers and then the keys of the
 * sections asked for. Const methods fill these indexes and the remembered line-end searches, so
 * one Profile must not be read from two threads at once. value() goes from section to key to
 * decoded line; edit() works out one byte range to replace, and write() builds the new file from
 * it. The free functions do the same over bytes or decoded text, and convert values.
 */
#include "settings/ProfileFile.h"

#include "settings/ProfileHeaders.h"
#include "settings/ProfileSyntax.h"

#include <QTextBoundaryFinder>

#include <algorithm>
#include <cstring>

namespace settings::profile {

using namespace syntax;

// ---- Profile: the file cut into lines ----

Marked markOf(QByteArrayView bytes) {
    // The length returned is the number of bytes to skip before the first line. UTF-16 is
    // recognised by its mark alone; without one the file is taken as 8-bit text.
    if (bytes.startsWith("\xFF\xFE"))
        return {Form::Utf16LE, 2};
    if (bytes.startsWith("\xFE\xFF"))
        return {Form::Utf16BE, 2};
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return {Form::Bytes, 3};
    return {Form::Bytes, 0};
}

Profile::Profile(QByteArray bytes) : m_bytes(std::move(bytes)) {
    // Read through a view: the bytes may be shared with the caller's, and must stay so.
    const Marked mark = markOf(QByteArrayView(m_bytes));
    m_form = mark.form;
    m_begin = mark.length;
    const qsizetype size = m_bytes.size();
    // In UTF-16 an odd last byte is left outside the range, so that unitAt can always read two
    // bytes: with 7 bytes and a mark of 2, m_end is 2 + 5 / 2 * 2 = 6.
    m_end = m_form == Form::Bytes ? size : m_begin + (size - m_begin) / 2 * 2;
}

// Every section header, as a hash of its folded name; the names themselves are read again
// only for the sections asked for.
void Profile::indexHeaders() const {
    if (m_indexed)
        return;
    m_indexed = true;
    m_choice.restart();
    // The two lists run in parallel and in file order. lookUpSection relies on both: it takes the
    // entry after a header as the end of that section.
    const auto found = [this](qsizetype begin, quint64 hash) {
        m_headerHashes.append(hash);
        m_headerBegins.append(begin);
    };
    if (m_form == Form::Bytes) {
        headers::scanBytes(m_bytes.constData(), m_begin, m_end, m_choice,
                           [&](qsizetype begin, quint64 hash, bool) { found(begin, hash); });
        return;
    }
    qsizetype pos = m_begin;
    Range line;
    while (nextLine(pos, line)) {
        qsizetype i = line.begin;
        // A line is decoded only when its first unit that is not blank is "[", which spares the
        // conversion for keys and comments.
        while (i < line.end && isBlankUnit(unitAt(i)))
            i += unitSize();
        if (i == line.end || unitAt(i) != u'[')
            continue;
        const QString text = lineText(line);
        const ParsedLine p = parseLine(text);
        if (p.kind != LineKind::Section)
            continue;
        const quint64 hash = headers::nameHash(foldName(p.name));
        if (m_choice.keep(hash))
            found(line.begin, hash);
    }
}

// pos must lie on a unit boundary below m_end. The cast to unsigned char matters where char is
// signed: byte E9 would otherwise widen to FFE9 instead of 00E9.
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

// Remembers the last search for one byte. The answer still holds when that search began at or
// before pos and found nothing, or found a place not yet passed: after a search from 0 that hit
// 40, a call at 10 gets 40 and a call at 41 searches again. Without this, a file with no CR would
// be scanned to its end once for every line.
qsizetype Profile::findByte(char c, qsizetype pos, Hit& hit) const {
    if (hit.from >= 0 && hit.from <= pos && (hit.at < 0 || hit.at >= pos))
        return hit.at;
    const void* found = std::memchr(m_bytes.constData() + pos, c, size_t(m_end - pos));
    hit = {pos, found ? static_cast<const char*>(found) - m_bytes.constData() : -1};
    return hit.at;
}

// Gives the line at pos and moves pos behind it. line.end leaves the line end out and line.next is
// past it: "a\r\nb" gives 0, 1, 3 and then 3, 4, 4. A last line without a line end has next equal
// to end, which text() and newLineEnd() test for. Nothing follows a final line end, so "a\n" is
// one line.
bool Profile::nextLine(qsizetype& pos, Range& line) const {
    if (pos >= m_end)
        return false;
    line.begin = pos;
    qsizetype end = m_end;
    if (m_form == Form::Bytes) {
        const qsizetype lf = findByte('\n', pos, m_lf);
        const qsizetype cr = findByte('\r', pos, m_cr);
        if (lf >= 0)
            end = lf;
        if (cr >= 0 && cr < end)
            end = cr;
    } else {
        for (qsizetype i = pos; i < m_end; i += 2) {
            const char16_t u = unitAt(i);
            if (u == u'\n' || u == u'\r') {
                end = i;
                break;
            }
        }
    }
    line.end = end;
    if (end == m_end) {
        line.next = m_end;
    } else {
        line.next = end + unitSize();
        // CR LF counts as one line end; taken as two, it would put an empty line after every line
        // of a Windows file.
        if (unitAt(end) == u'\r' && line.next < m_end && unitAt(line.next) == u'\n')
            line.next += unitSize();
    }
    pos = line.next;
    return true;
}

// Each 8-bit line is decoded on its own, so one file can mix encodings from line to line. UTF-16
// units are copied as they are, unpaired surrogates included.
QString Profile::lineText(const Range& line) const {
    if (m_form == Form::Bytes)
        return decodeLine(QByteArrayView(m_bytes).sliced(line.begin, line.end - line.begin));
    QString out((line.end - line.begin) / 2, Qt::Uninitialized);
    QChar* d = out.data();
    for (qsizetype i = line.begin; i < line.end; i += 2)
        *d++ = QChar(unitAt(i));
    return out;
}

// Meant for the two UTF-16 forms; both callers test m_form first. No byte order mark is added,
// since the text goes into the middle or end of a file that has one.
QByteArray Profile::encodeUtf16(const QString& text) const {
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

// Whether the file came from Windows: some 8-bit line is Windows-1252 (not UTF-8), and none is
// UTF-8.
bool Profile::prefersWindows1252() const {
    const char* d = m_bytes.constData();
    if (std::all_of(d + m_begin, d + m_end, [](char c) { return (c & 0x80) == 0; }))
        return false;
    bool windows = false;
    qsizetype pos = m_begin;
    Range line;
    while (nextLine(pos, line)) {
        const QByteArrayView bytes =
            QByteArrayView(m_bytes).sliced(line.begin, line.end - line.begin);
        if (std::all_of(bytes.begin(), bytes.end(), [](char c) { return (c & 0x80) == 0; }))
            continue;
        // A single line with valid UTF-8 beyond ASCII settles the question for the whole file;
        // pure ASCII lines say nothing either way and were skipped above.
        if (bytes.isValidUtf8())
            return false;
        windows = true;
    }
    return windows;
}

std::optional<QByteArray> Profile::encodeLine(QByteArrayView kept, const QString& keptText,
                                              const QString& text) const {
    if (m_form != Form::Bytes)
        return encodeUtf16(text);
    const QString whole = keptText + text;
    // The new bytes are tested together with the kept ones, because the encoding is judged over
    // the whole line. For instance "Ã©" in Windows-1252 is C3 A9, which is also the UTF-8 for "é";
    // such bytes would not read back as the text and are refused.
    const auto readsBack = [&](const QByteArray& bytes) {
        return decodeLine(kept.toByteArray() + bytes) == whole;
    };
    const bool ascii =
        std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x80; });
    if (!ascii && prefersWindows1252()) {
        if (const std::optional<QByteArray> w = encodeWindows1252(text); w && readsBack(*w))
            return w;
    }
    const QByteArray utf8 = text.toUtf8();
    if (readsBack(utf8))
        return utf8;
    // Neither encoding fits beside the kept bytes; edit() then replaces the whole line.
    return std::nullopt;
}

bool Profile::isBlankLine(const Range& line) const {
    for (qsizetype i = line.begin; i < line.end; i += unitSize()) {
        if (!isBlankUnit(unitAt(i)))
            return false;
    }
    return true;
}

// Whatever the file uses, each line end comes out as "\n", which is what findValue splits on. The
// byte order mark is not part of the text, and an unfinished last line stays unfinished.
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

std::optional<Profile::Section> Profile::findSection(const QString& foldedName) const {
    const auto known = m_sectionsFound.constFind(foldedName);
    if (known != m_sectionsFound.constEnd())
        return known.value();
    std::optional<Section> found = lookUpSection(foldedName);
    // Misses are stored as well, so asking again for a section that is not there costs no second
    // search.
    m_sectionsFound.insert(foldedName, found);
    return found;
}

void Profile::expectSections(const QStringList& names) {
    m_choice.expect(names);
    // The index was built for the names expected before, so it is dropped and rebuilt at the next
    // look-up. Both lists must be emptied with the flag, or the new scan would append to the old
    // entries.
    m_indexed = false;
    m_headerHashes.clear();
    m_headerBegins.clear();
}

std::optional<Profile::Section> Profile::lookUpSection(const QString& foldedName) const {
    const quint64 hash = headers::nameHash(foldedName);
    if (!m_choice.expects(hash)) {
        // A section that was not expected: every header is kept from now on.
        m_choice.keepAll();
        m_indexed = false;
        m_headerHashes.clear();
        m_headerBegins.clear();
    }
    indexHeaders();
    // The headers in file order, compared by hash (a dozen look-ups at start cost less than
    // ordering hundreds of thousands of headers): the first whose name is the one asked for.
    const quint64* hashes = m_headerHashes.constData();
    const qsizetype count = m_headerHashes.size();
    for (qsizetype i = 0; i < count; ++i) {
        if (hashes[i] != hash)
            continue;
        // An equal hash makes a header only a candidate: its line is read again and the folded
        // names compared, so that two names sharing a hash are not confused. With several sections
        // of one name, the first in the file is taken.
        qsizetype pos = m_headerBegins[i];
        Range header;
        nextLine(pos, header);
        const QString text = lineText(header);
        const ParsedLine p = parseLine(text);
        if (p.kind != LineKind::Section || foldName(p.name) != foldedName)
            continue;
        return Section{header.next, i + 1 < count ? m_headerBegins[i + 1] : m_end, header};
    }
    return std::nullopt;
}

const Profile::KeyIndex& Profile::keysOf(const Section& section) const {
    const auto it = m_keys.constFind(section.header.begin);
    if (it != m_keys.constEnd())
        return it.value();
    // Sections are told apart by the offset of their header, which no two share. The index holds
    // line ranges, not values, and value() decodes the one it needs.
    KeyIndex& keys = m_keys[section.header.begin];
    qsizetype pos = section.bodyBegin;
    Range line;
    // nextLine stops only at the end of the file, so the section's own end is checked here.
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
        // The first of several equal names counts: with "a=1" and a later "A=2", the value is 1.
        // edit() likewise changes the first one.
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
    const std::optional<Section> s = findSection(sec);
    if (!s)
        return std::nullopt;
    const KeyIndex& keys = keysOf(*s);
    const auto it = keys.constFind(k);
    if (it == keys.constEnd())
        return std::nullopt;
    // The text needs a name of its own because the parsed value is a view into it; toString makes
    // the copy that is returned. A key with an empty value gives an empty string, while nullopt
    // means that the section or key is missing or its name is blank.
    const QString text = lineText(it.value());
    return unquote(parseLine(text).value).toString();
}

QString Profile::newLineEnd() const {
    qsizetype pos = m_begin;
    Range first;
    // The first line decides for the whole file. An empty file, or one whose only line is
    // unfinished, gets "\n".
    if (!nextLine(pos, first) || first.next == first.end)
        return QStringLiteral("\n");
    if (first.next - first.end == 2 * unitSize())
        return QStringLiteral("\r\n");
    return unitAt(first.end) == u'\r' ? QStringLiteral("\r") : QStringLiteral("\n");
}

std::optional<Profile::Edit> Profile::edit(QStringView section, QStringView key,
                                           QStringView value) const {
    // Works out one replacement without touching the file, in one of three ways: a missing section
    // is added at the end with its key, a missing key goes after the section's last filled line,
    // and an existing key has its value replaced. Nullopt means that the name cannot be written.
    if (!isWritableName(section, key))
        return std::nullopt;
    const QString secText = sanitize(section);
    const QString keyText = sanitize(key);
    // Views into secText and keyText, which must therefore outlive them.
    const QStringView sec = trimBlanks(secText);
    const QStringView k = trimBlanks(keyText);
    const QString v = quoteValue(sanitize(value));

    const QString eol = newLineEnd();
    // What ends the line before `pos` when something is added there and it has no line end.
    const auto finishLine = [&](qsizetype pos) {
        if (pos == m_begin || unitAt(pos - unitSize()) == u'\n' ||
            unitAt(pos - unitSize()) == u'\r')
            return QString();
        return eol;
    };
    // Added lines: all of them Windows-1252 where the file is and each reads back so, else all
    // UTF-8 (so that the file does not stop being a Windows file halfway through a write).
    const auto added = [&](qsizetype pos, const QStringList& lines) -> std::optional<Edit> {
        QList<QByteArray> encoded;
        const bool ascii = std::all_of(lines.cbegin(), lines.cend(), [](const QString& l) {
            return std::all_of(l.cbegin(), l.cend(), [](QChar c) { return c.unicode() < 0x80; });
        });
        if (m_form == Form::Bytes && !ascii && prefersWindows1252()) {
            for (const QString& l : lines) {
                const std::optional<QByteArray> w = encodeWindows1252(l);
                if (!w || decodeLine(*w) != l)
                    break;
                encoded.append(*w);
            }
        }
        // The count falls short when a line did not fit Windows-1252, and also when the loop above
        // never ran. So ASCII lines and UTF-16 files are encoded here too.
        if (encoded.size() != lines.size()) {
            encoded.clear();
            for (const QString& l : lines)
                encoded.append(encodeUtf16Or8(l));
        }
        QByteArray out = encodeUtf16Or8(finishLine(pos));
        for (const QByteArray& l : std::as_const(encoded))
            out += l + encodeUtf16Or8(eol);
        return Edit{pos, pos, out};
    };
    const QString newKey = k.toString() + u'=' + v;

    const std::optional<Section> s = findSection(foldName(sec));
    if (!s)
        return added(m_end, {u'[' + sec.toString() + u']', newKey});

    const QString foldedKey = foldName(k);
    // Starting at the header puts the first key of an empty section directly below it. Comments
    // count as filled lines. In "[A]\nx=1\n\n[B]" a new key goes in at offset 8, before the blank
    // line that separates the sections.
    Range lastFilled = s->header; // the section's last line that is not blank
    qsizetype pos = s->bodyBegin;
    Range line;
    while (pos < s->bodyEnd && nextLine(pos, line)) {
        if (isBlankLine(line))
            continue;
        lastFilled = line;
        const QString text = lineText(line);
        const ParsedLine p = parseLine(text);
        if (p.kind != LineKind::Key || foldName(p.name) != foldedKey)
            continue;
        // The value is replaced; the name as spelt, "=" and the line end stay.
        qsizetype from = line.begin;
        // The loop has no bound of its own and relies on a Key line containing "=". The first one
        // ends the name, so in "a=b=c" the value replaced is "b=c".
        while (unitAt(from) != u'=')
            from += unitSize();
        from += unitSize();
        const QByteArrayView kept = QByteArrayView(m_bytes).sliced(line.begin, from - line.begin);
        // The kept bytes read as they read in the line now (a Windows-1252 line's beginning may
        // look like UTF-8 on its own).
        const QString keptText =
            m_form != Form::Bytes ||
                    QByteArrayView(m_bytes).sliced(line.begin, line.end - line.begin).isValidUtf8()
                ? lineText(Range{line.begin, from, from})
                : decodeWindows1252(kept);
        if (const std::optional<QByteArray> bytes = encodeLine(kept, keptText, v))
            return Edit{from, line.end, *bytes};
        // The kept bytes would read otherwise next to the new ones (a Windows-1252 name
        // beside a UTF-8 value): the whole line is written anew.
        return Edit{line.begin, line.end, (p.name.toString() + u'=' + v).toUtf8()};
    }
    return added(lastFilled.next, {newKey});
}

QByteArray Profile::encodeUtf16Or8(const QString& text) const {
    return m_form == Form::Bytes ? text.toUtf8() : encodeUtf16(text);
}

std::optional<QByteArray> Profile::write(QStringView section, QStringView key,
                                         QStringView value) const {
    const std::optional<Edit> e = edit(section, key, value);
    if (!e)
        return std::nullopt;
    // Offsets count from the first byte of the file, so the byte order mark is copied along with
    // everything else outside the edit. For an added line from equals to, and nothing is dropped.
    QByteArray out;
    out.reserve(m_bytes.size() - (e->to - e->from) + e->insert.size());
    out.append(QByteArrayView(m_bytes).first(e->from));
    out.append(e->insert);
    out.append(QByteArrayView(m_bytes).sliced(e->to));
    return out;
}

// ---- the functions over bytes and text ----

Text decode(QByteArrayView bytes) {
    const Profile p{bytes.toByteArray()};
    return {p.text(), p.form(), p.hasBom()};
}

// Both sides of a name comparison must pass through here: blanks around the name and letter case
// do not count, so " Main " and "MAIN" are equal.
QString foldName(QStringView name) {
    return trimBlanks(name).toString().toCaseFolded();
}

bool sameName(QStringView a, QStringView b) {
    return foldName(a) == foldName(b);
}

// Follows the rules of Profile::value on text already decoded, where "\n" is the only line end
// recognised. The first matching key returns at once, so later duplicates are ignored.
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

// Builds a Profile for one answer and discards its indexes; for several look-ups, keep one Profile
// and ask it.
std::optional<QString> readValue(QByteArrayView bytes, QStringView section, QStringView key) {
    return Profile(bytes.toByteArray()).value(section, key);
}

qsizetype characterCount(QStringView text) {
    if (text.isEmpty())
        return 0;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text.data(), text.size());
    qsizetype count = 0;
    // The finder starts at 0 and gives -1 after the last boundary, so each step counts one
    // character as a reader sees it: "e" followed by a combining accent is one, though it has two
    // code units.
    while (finder.toNextBoundary() > 0)
        ++count;
    return count;
}

QString cutToCharacters(QStringView text, qsizetype max) {
    if (text.size() <= max)
        return text.toString(); // never more characters than code units
    // The boundaries of a prefix are those of the whole text, but for its very end: a prefix
    // that holds more than `max` boundaries before its end tells where the cut lies.
    for (qsizetype window = std::min<qsizetype>(text.size(), 8 * max + 64);;
         window = std::min(text.size(), window * 4)) {
        const QStringView part = text.first(window);
        QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, part.data(), part.size());
        qsizetype count = 0;
        qsizetype at = 0;
        while (count < max && (at = finder.toNextBoundary()) > 0)
            ++count;
        // A boundary at the very end of a window proves nothing, since the next unit may belong to
        // the same character; hence at < window unless the whole text is in view.
        if (window == text.size() || (count == max && at < window))
            return count < max ? text.toString() : text.first(at).toString();
    }
}

QString readText(const Profile& file, QStringView section, QStringView key, QStringView deflt) {
    const std::optional<QString> found = file.value(section, key);
    // The default stands in for a missing key only; a key with an empty value stays empty. Default
    // and found text alike end at the first NUL and are cut to MaxTextLength characters.
    QString v = found ? *found : deflt.toString();
    const qsizetype nul = v.indexOf(QChar(u'\0'));
    if (nul >= 0)
        v.truncate(nul);
    return cutToCharacters(v, MaxTextLength);
}

QString readText(QByteArrayView bytes, QStringView section, QStringView key, QStringView deflt) {
    return readText(Profile(bytes.toByteArray()), section, key, deflt);
}

// Skips blanks, takes one sign and then digits up to the first other character: "12abc" gives 12,
// "abc" gives 0, "40000" gives 32767, and a negative number gives 0.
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
    // A missing key reads as 0, just as a stored 0 does; no default is applied here.
    return found ? parseInt(*found) : 0;
}

int readInt(QByteArrayView bytes, QStringView section, QStringView key) {
    return readInt(Profile(bytes.toByteArray()), section, key);
}

// Differs from parseInt in keeping negative numbers, so "-1" stays nonzero, and "-40000" becomes
// -32767.
int parseFlag(QStringView value) {
    qsizetype i = 0;
    while (i < value.size() && isBlank(value[i]))
        ++i;
    if (i < value.size() && value[i] == u'-') {
        // The digits after the sign, read as parseInt reads them (saturated at 32767).
        const QStringView digits = value.sliced(i + 1);
        // A digit must follow the sign directly. parseInt would itself skip blanks and a second
        // sign, and so read "- 1" as -1.
        if (digits.isEmpty() || digits.front() < u'0' || digits.front() > u'9')
            return 0;
        return -parseInt(digits);
    }
    return parseInt(value.sliced(i));
}

int readFlag(const Profile& file, QStringView section, QStringView key) {
    const std::optional<QString> found = file.value(section, key);
    return found ? parseFlag(*found) : 0;
}

// Puts one blank for each CR, LF or NUL, so "a\r\nb" becomes "a", two blanks and "b". A line break
// left in a value would start a new line of the file, which could be read as another key or
// section.
QString sanitize(QStringView text) {
    QString out = text.toString();
    for (QChar& c : out) {
        if (c == u'\r' || c == u'\n' || c == u'\0')
            c = u' ';
    }
    return out;
}

// Refuses names that would not be found again: "]" would end the header early, "=" would end the
// key's name, and a key starting with "[" or ";" would be read as a header or a comment. Names
// made only of blanks or line breaks are refused too.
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
    // A value already in matching quotes gets another pair, because reading takes quotes off: "a"
    // with its quotes is written as ""a"". A lone quote mark is too short to count as quoted.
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
