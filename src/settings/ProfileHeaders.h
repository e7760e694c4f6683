#pragma once

#include "settings/ProfileSyntax.h"

#include <QList>
#include <QStringList>
#include <QStringView>
#include <QtGlobal>

#include <array>
#include <cstring>
#include <optional>
#include <utility>

// Finding the section headers of a profile file quickly, shared by the indexed reader and by
// the filter that reads a file in pieces. A header is known by the hash of its folded name
// (FNV-1a over its UTF-16 units), so that no text is made for the many a reader passes over.
namespace settings::profile::headers {

quint64 nameHash(QStringView folded);

// Which headers a scan keeps: every one, or, while only some sections are looked for, theirs
// and the header after each of theirs (which ends it).
class Choice {
public:
    // Only these sections are looked for (names as the reader takes them, unfolded).
    void expect(const QStringList& names);
    // Every header is kept from now on.
    void keepAll();
    // A new pass over the file begins.
    void restart();
    bool keepsAll() const { return !m_hashes; }
    bool expects(quint64 hash) const { return !m_hashes || m_hashes->contains(hash); }
    // Whether a header of that hash is kept; the scan goes on from it.
    bool keep(quint64 hash);

    // For the passes over 8-bit lines: whether a header whose name has that length and folded
    // ASCII first unit, or only that first unit, may be kept at all.
    bool mayKeep(qsizetype length, char16_t first) const;
    bool mayKeepFirst(uchar first) const;

private:
    std::optional<QList<quint64>> m_hashes;         // of the folded names looked for
    QList<std::pair<qsizetype, char16_t>> m_shapes; // their lengths and first units
    std::array<bool, 128> m_first{};                // their ASCII first units
    bool m_keepNext = false; // the last header kept was looked for: the next one ends it
};

// Every section header that `choice` keeps among the 8-bit lines d[from, to), which begin at a
// line start and end at a line end or the file's end: found(lineBegin, hash, wanted), `wanted`
// when it is a section looked for. Key lines are passed over at memchr's pace.
template <typename Found>
void scanBytes(const char* d, qsizetype from, qsizetype to, Choice& choice, Found&& found);

// The hash of the folded name of the 8-bit line d[begin, end) whose first non-blank byte, at
// `open`, is "[": nothing when it is not a section line, or when `choice` cannot keep it.
std::optional<quint64> sectionHash(const char* d, qsizetype begin, qsizetype open, qsizetype end,
                                   const Choice& choice);

inline bool endsLine(char c) {
    return c == '\n' || c == '\r';
}

template <typename Found>
void scanBytes(const char* d, qsizetype from, qsizetype to, Choice& choice, Found&& found) {
    using syntax::isBlankUnit;
    qsizetype pos = from;
    while (pos < to) {
        // A "[" counts when only blanks stand between it and the line's start.
        const void* hit = std::memchr(d + pos, '[', size_t(to - pos));
        if (!hit)
            return;
        const qsizetype open = static_cast<const char*>(hit) - d;
        qsizetype begin = open;
        while (begin > from && !endsLine(d[begin - 1]) && isBlankUnit(uchar(d[begin - 1])))
            --begin;
        pos = open + 1;
        if (begin > from && !endsLine(d[begin - 1]))
            continue; // inside a line
        // A name that cannot be kept by its first letter is passed over before its line end
        // is looked for.
        qsizetype b = open + 1;
        while (b < to && !endsLine(d[b]) && isBlankUnit(uchar(d[b])))
            ++b;
        if (!choice.mayKeepFirst(b < to ? uchar(d[b]) : uchar('\n')))
            continue;
        // A header line is short: its end is looked for byte by byte.
        qsizetype end = open;
        while (end < to && !endsLine(d[end]))
            ++end;
        pos = end;
        const std::optional<quint64> hash = sectionHash(d, begin, open, end, choice);
        if (hash && choice.keep(*hash))
            found(begin, *hash, choice.expects(*hash));
    }
}

} // namespace settings::profile::headers
