#pragma once

#include "platform/SystemProfile.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

// The Windows profile format ("[section]" lines, "key=value" lines) as pure functions over
// the bytes of a file, so that they can be tested and fuzzed without touching a disk.
//
// Reading follows the Windows rules: section and key names are found without regard to
// case, blanks around names, around "=" and around the value are ignored, and one pair of
// matching quotes (" or ') enclosing the value is removed. Only the first section of a
// name is looked at, and in it the first key of a name. Lines starting with ";" are
// comments; lines without "=" are not keys. Nothing in a damaged file stops the reading of
// what can be read.
//
// A file is read line by line: a line that is valid UTF-8 is UTF-8, any other line is
// Windows-1252 (the files that Windows itself wrote), so one odd line never changes how the
// others read. A file that begins with a UTF-16 byte-order mark (little or big endian) is
// UTF-16 throughout.
//
// Writing replaces the bytes of the one line that holds the key (or adds the key at the end of
// its section, or the section at the end of the file); every other byte of the file stays as
// it was. The new line is UTF-8 in an 8-bit file and UTF-16 in a UTF-16 one.
namespace settings::profile {

// At most this many characters of a text value are read (the 128-character buffer of the
// Windows call, less its terminating NUL).
inline constexpr qsizetype MaxTextLength = platform::kProfileTextMax;

// How a file's bytes are cut into lines and read as text.
enum class Form {
    Bytes,   // each line UTF-8 or Windows-1252; may begin with a UTF-8 byte-order mark
    Utf16LE, // begins with FF FE
    Utf16BE, // begins with FE FF
};

// A whole file as text, each line decoded on its own, LF between lines; the byte-order mark
// is not part of the text (an odd last byte of a UTF-16 file is not either).
struct Text {
    QString text;
    Form form = Form::Bytes;
    bool bom = false;
};
Text decode(QByteArrayView bytes);

// A file's bytes cut into lines once, with its sections found, so that many keys can be looked
// up without reading it again. Copies share the bytes.
class Profile {
public:
    Profile() = default;
    explicit Profile(QByteArray bytes);

    const QByteArray& bytes() const { return m_bytes; }
    Form form() const { return m_form; }
    bool hasBom() const { return m_begin > 0; }
    // The whole file as text (see decode()).
    QString text() const;

    // The value as Windows reads it (blanks trimmed, one pair of enclosing quotes removed, not
    // cut), or nothing when the section or the key is missing. The names are looked up after
    // sanitize(), as write() writes them.
    std::optional<QString> value(QStringView section, QStringView key) const;

    // The file after setting section/key to value; names and value are sanitized here.
    // Nothing when the names are not writable (the file then stays as it is).
    std::optional<QByteArray> write(QStringView section, QStringView key, QStringView value) const;

private:
    struct Range {
        qsizetype begin = 0; // first byte of the line
        qsizetype end = 0;   // its LF (or the end of the lines)
        qsizetype next = 0;  // the first byte of the next line
    };
    struct Section {
        qsizetype bodyBegin = 0; // the first byte after the header line
        qsizetype bodyEnd = 0;   // the next section header, or the end of the lines
        Range header;
    };
    using KeyIndex = QHash<QString, Range>;

    qsizetype unitSize() const { return m_form == Form::Bytes ? 1 : 2; }
    char16_t unitAt(qsizetype pos) const;
    bool nextLine(qsizetype& pos, Range& line) const;
    QString lineText(const Range& line) const;
    QByteArray encodeText(const QString& text) const;
    bool isBlankLine(const Range& line) const;
    // The line end that new lines get: the file's own (CRLF when its first line has one).
    QString newLineEnd() const;
    const Section* findSection(const QString& foldedName) const;
    const KeyIndex& keysOf(const QString& foldedSection, const Section& section) const;

    QByteArray m_bytes;
    Form m_form = Form::Bytes;
    qsizetype m_begin = 0;                   // after the byte-order mark
    qsizetype m_end = 0;                     // before an odd last byte of a UTF-16 file
    QHash<QString, Section> m_sections;      // folded name -> the first section of that name
    mutable QHash<QString, KeyIndex> m_keys; // built for a section at its first look-up
};

// The value, looked up in the file's bytes (see Profile::value).
std::optional<QString> readValue(QByteArrayView bytes, QStringView section, QStringView key);
// The same over a whole decoded text, line after line: the plain form of the reader, which the
// fuzzer holds the indexed one to.
std::optional<QString> findValue(QStringView text, QStringView section, QStringView key);

// GetPrivateProfileString: the value cut at a NUL and to MaxTextLength characters, or
// `deflt` (cut the same way) when the section or the key is missing.
QString readText(const Profile& file, QStringView section, QStringView key, QStringView deflt);
QString readText(QByteArrayView bytes, QStringView section, QStringView key, QStringView deflt);

// GetPrivateProfileInt with the default 0: leading blanks skipped, decimal digits; 0 when
// missing, not a number or negative; at most 32767 (the 16-bit range of the settings).
int readInt(const Profile& file, QStringView section, QStringView key);
int readInt(QByteArrayView bytes, QStringView section, QStringView key);
int parseInt(QStringView value);

// A section or key name as the reader compares it: blanks at either end dropped, case folded.
QString foldName(QStringView name);
// Whether two section or key names are the same to the reader.
bool sameName(QStringView a, QStringView b);

// CR, LF and NUL become blanks, so that nothing written can start a line of its own.
QString sanitize(QStringView text);

// Whether a section and key can be written without changing how other lines are read:
// a non-empty key without "=" that does not begin with "[" or ";", and a non-empty section
// without "]". Names are taken after sanitize() and trimming.
bool isWritableName(QStringView section, QStringView key);

// The text after "=" that reads back as exactly `value` (quoted when blanks at either end
// or enclosing quotes would otherwise be lost). `value` must hold no CR, LF or NUL.
QString quoteValue(QStringView value);

// Profile(bytes).write(section, key, value).
std::optional<QByteArray> writeValue(QByteArrayView bytes, QStringView section, QStringView key,
                                     QStringView value);

} // namespace settings::profile
