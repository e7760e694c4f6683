#pragma once

#include "settings/ProfileHeaders.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QStringList>

namespace settings::profile {

// A profile file read in pieces of any size, cut down as it comes to the lines of some
// sections, so that a large file is never held whole for a reading: a Profile of what is kept
// finds in those sections what a Profile of the whole file finds. Kept are the byte-order mark
// and, for each section of a name looked for, its lines from its header up to the next header;
// every byte kept is as it was. A UTF-16 file is kept whole.
class SectionFilter {
public:
    explicit SectionFilter(const QStringList& sections);

    void feed(QByteArrayView piece);
    // What was kept, once the whole file has been fed.
    QByteArray finish();

private:
    // The first bytes, once the byte-order mark can be told.
    void start(QByteArrayView first);
    void feedBytes(QByteArrayView piece);
    // Whole lines, beginning at a line start.
    void takeLines(QByteArrayView lines);
    // The line begun in m_line goes on with these bytes, which hold no line end.
    void growLine(QByteArrayView more);

    enum class State {
        Start, // the byte-order mark is not known yet: the first bytes wait in m_line
        Bytes, // an 8-bit file, cut down line by line
        Whole, // a UTF-16 file, kept whole
    };
    State m_state = State::Start;
    headers::Choice m_choice;
    QByteArray m_kept;
    bool m_copying = false; // inside a section looked for: its bytes are kept
    // The line begun at the end of the last piece, while it may be a header: blanks, then "["
    // or nothing yet.
    QByteArray m_line;
    bool m_lineOpened = false;  // m_line holds its "["
    bool m_inOtherLine = false; // the line begun is no header: the rest of it is passed on
    bool m_afterCr = false;     // the last piece ended in CR: an LF next is part of its line end
};

} // namespace settings::profile
