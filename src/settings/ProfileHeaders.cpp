/*
 * Decides which section headers a scan over 8-bit lines keeps, and turns a header's raw bytes into
 * its hash. The names looked for are reduced once to hashes, lengths and first letters, so that
 * cheap tests come first and the hash decides last. Hashes made from text and from raw ASCII bytes
 * are compared with each other, so both ways must fold and step alike.
 */
#include "settings/ProfileHeaders.h"

#include "settings/ProfileFile.h"

#include <algorithm>

namespace settings::profile::headers {

using namespace syntax;

namespace {

constexpr quint64 HashSeed = 14695981039346656037ull;
constexpr quint64 hashStep(quint64 h, char16_t u) {
    return (h ^ u) * 1099511628211ull;
}
constexpr char16_t foldAscii(char16_t c) {
    return c >= u'A' && c <= u'Z' ? char16_t(c + (u'a' - u'A')) : c;
}

} // namespace

quint64 nameHash(QStringView folded) {
    quint64 h = HashSeed;
    for (const QChar c : folded)
        h = hashStep(h, c.unicode());
    return h;
}

void Choice::expect(const QStringList& names) {
    QList<quint64> hashes;
    m_shapes.clear();
    m_first.fill(false);
    for (const QString& name : names) {
        const QString folded = foldName(sanitize(name));
        hashes.append(nameHash(folded));
        if (folded.isEmpty())
            continue;
        const char16_t first = folded.front().unicode();
        m_shapes.append({folded.size(), first});
        if (first < m_first.size())
            m_first[first] = true;
    }
    m_hashes = std::move(hashes);
    m_keepNext = false;
}

void Choice::keepAll() {
    // No list at all means every header; an empty list would mean none.
    m_hashes.reset();
    m_keepNext = false;
}

void Choice::restart() {
    m_keepNext = false;
}

bool Choice::keep(quint64 hash) {
    const bool wanted = expects(hash);
    if (!wanted && !m_keepNext)
        return false;
    // With only B looked for in A, B, C, D: A is refused, B is kept and sets the flag, C is kept
    // as the end of B and clears it, D is refused.
    m_keepNext = wanted;
    return true;
}

bool Choice::mayKeep(qsizetype length, char16_t first) const {
    return keepsAll() || m_keepNext || m_shapes.contains(std::pair{length, first});
}

bool Choice::mayKeepFirst(uchar first) const {
    // A byte of 0x80 or more cannot be judged before its line is decoded, so it passes.
    return keepsAll() || m_keepNext || first >= m_first.size() || m_first[foldAscii(first)];
}

// The shape of the line in its raw bytes (see ProfileSyntax): the name runs from after "[" to
// the last "]", blanks trimmed; an ASCII name is hashed as it stands, folded to lower case, and
// any other is read as the line's text.
std::optional<quint64> sectionHash(const char* d, qsizetype begin, qsizetype open, qsizetype end,
                                   const Choice& choice) {
    qsizetype e = end;
    while (e > open && isBlankUnit(uchar(d[e - 1])))
        --e;
    qsizetype close = e - 1;
    while (close > open && d[close] != ']')
        --close;
    if (close <= open)
        return std::nullopt; // no "]": not a section line
    qsizetype b = open + 1;
    qsizetype nameEnd = close;
    while (b < nameEnd && isBlankUnit(uchar(d[b])))
        ++b;
    while (nameEnd > b && isBlankUnit(uchar(d[nameEnd - 1])))
        --nameEnd;
    if (std::all_of(d + b, d + nameEnd, [](char c) { return uchar(c) < 0x80; })) {
        if (nameEnd > b && !choice.mayKeep(nameEnd - b, foldAscii(uchar(d[b]))))
            return std::nullopt;
        quint64 h = HashSeed;
        for (qsizetype k = b; k < nameEnd; ++k)
            h = hashStep(h, foldAscii(uchar(d[k])));
        return h;
    }
    // The whole line is decoded, not only the name, because one invalid byte anywhere in it turns
    // the line from UTF-8 to Windows-1252.
    const QString text = decodeLine(QByteArrayView(d + begin, end - begin));
    const ParsedLine p = parseLine(text);
    if (p.kind != LineKind::Section)
        return std::nullopt;
    return nameHash(foldName(p.name));
}

} // namespace settings::profile::headers
