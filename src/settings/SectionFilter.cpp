/*
 * Copies the sections looked for out of a file that arrives in pieces cut at any byte. The first
 * three bytes settle the form: UTF-16 is kept whole, while 8-bit text is split into lines and
 * scanned for headers. A line that may still be a header waits until it is complete, because it
 * can switch the copying on or off; other lines pass straight through. After the last piece,
 * finish() must be called to flush what waits and to get the result.
 */
#include "settings/SectionFilter.h"

#include "settings/ProfileFile.h"

#include <utility>

namespace settings::profile {

using headers::endsLine;
using syntax::isBlankUnit;

namespace {

// The first line end (CR or LF) in `bytes`, or -1.
qsizetype firstLineEnd(QByteArrayView bytes) {
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (endsLine(bytes[i]))
            return i;
    }
    return -1;
}

} // namespace

SectionFilter::SectionFilter(const QStringList& sections) {
    m_choice.expect(sections);
}

void SectionFilter::feed(QByteArrayView piece) {
    if (m_state == State::Whole) {
        m_kept += piece;
        return;
    }
    if (m_state == State::Bytes) {
        feedBytes(piece);
        return;
    }
    // A byte-order mark is three bytes at most: the first bytes wait until there are three.
    QByteArray waited;
    if (!m_line.isEmpty() || piece.size() < 3) {
        m_line += piece;
        if (m_line.size() < 3)
            return;
        // The buffer must be empty before start(), which uses it again for an unfinished line; the
        // local keeps alive the bytes that the view points to.
        waited = std::exchange(m_line, {});
        piece = waited;
    }
    start(piece);
}

void SectionFilter::start(QByteArrayView first) {
    const Marked mark = markOf(first);
    if (mark.form != Form::Bytes) {
        m_state = State::Whole;
        m_kept = first.toByteArray();
        return;
    }
    m_state = State::Bytes;
    // The mark goes into the result, so that what is kept begins as the file did.
    m_kept = first.first(mark.length).toByteArray();
    feedBytes(first.sliced(mark.length));
}

void SectionFilter::feedBytes(QByteArrayView piece) {
    // The last piece ended in CR. An LF now belongs to that same line end and follows the line,
    // copied or dropped with it.
    if (m_afterCr && !piece.isEmpty()) {
        m_afterCr = false;
        if (piece.front() == '\n') {
            if (m_copying)
                m_kept += '\n';
            piece = piece.sliced(1);
        }
    }
    if (piece.isEmpty())
        return;
    // The end of the line begun before.
    if (m_inOtherLine || !m_line.isEmpty()) {
        const qsizetype end = firstLineEnd(piece);
        if (end < 0) {
            if (m_inOtherLine) {
                if (m_copying)
                    m_kept += piece;
            } else {
                growLine(piece);
            }
            return;
        }
        qsizetype next = end + 1;
        if (piece[end] == '\r') {
            if (next == piece.size())
                m_afterCr = true;
            else if (piece[next] == '\n')
                ++next;
        }
        if (m_inOtherLine) {
            if (m_copying)
                m_kept += piece.first(next);
            m_inOtherLine = false;
        } else {
            m_line += piece.first(next);
            takeLines(m_line);
            m_line.clear();
            // The next line has to be judged by its own first non-blank byte.
            m_lineOpened = false;
        }
        piece = piece.sliced(next);
        if (piece.isEmpty())
            return;
    }
    // The whole lines of the piece, then the beginning of its last line.
    qsizetype last = piece.size() - 1;
    while (last >= 0 && !endsLine(piece[last]))
        --last;
    if (last >= 0 && piece[last] == '\r' && last + 1 == piece.size())
        m_afterCr = true;
    takeLines(piece.first(last + 1));
    growLine(piece.sliced(last + 1));
}

void SectionFilter::growLine(QByteArrayView more) {
    if (more.isEmpty())
        return;
    // Only the first non-blank byte decides, so a long key line is never gathered here. While
    // there are just blanks, the question stays open for the next piece.
    if (!m_lineOpened) {
        qsizetype i = 0;
        while (i < more.size() && isBlankUnit(uchar(more[i])))
            ++i;
        if (i < more.size() && more[i] != '[') {
            // Not a header: what stays of the line goes where the section's bytes go.
            if (m_copying) {
                m_kept += m_line;
                m_kept += more;
            }
            m_line.clear();
            m_inOtherLine = true;
            return;
        }
        m_lineOpened = i < more.size();
    }
    m_line += more;
}

void SectionFilter::takeLines(QByteArrayView lines) {
    qsizetype from = 0;
    headers::scanBytes(lines.data(), 0, lines.size(), m_choice,
                       [&](qsizetype begin, quint64, bool wanted) {
                           // The bytes before a header belong to the section above it, so they are
                           // copied or dropped before the switch. With B looked for in "[A]",
                           // "x=1", "[B]", "y=2", "[C]", each ending in LF, bytes 0 to 8 are
                           // dropped at "[B]" and 8 to 16 copied at "[C]", which itself is left
                           // out.
                           if (m_copying)
                               m_kept += lines.sliced(from, begin - from);
                           m_copying = wanted;
                           from = begin;
                       });
    // The section may go on in the next piece, so the copying state outlives this call.
    if (m_copying)
        m_kept += lines.sliced(from);
}

QByteArray SectionFilter::finish() {
    if (m_state == State::Start) {
        // Fewer than three bytes.
        const QByteArray first = std::exchange(m_line, {});
        start(first);
    }
    // Tested after start(), which can itself leave an unfinished line here.
    if (!m_line.isEmpty()) {
        // The last line, which has no line end.
        takeLines(m_line);
        m_line.clear();
    }
    return std::exchange(m_kept, {});
}

} // namespace settings::profile
