#pragma once

#include "platform/SystemProfile.h"
#include "settings/ProfileHeaders.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>
#include <utility>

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
// Writing replaces the value of the one line that holds the key (its name, "=" and line end
// stay), or adds the key at the end of its section, or the section at the end of the file,
// with the line end the file already uses; every other byte of the file stays as it was. In
// an 8-bit file the new text is Windows-1252 where the file's other 8-bit lines are (a file
// from Windows) and it reads back the same, else UTF-8; UTF-16 in a UTF-16 file.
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

// How a file begins: its form, and the length of its byte-order mark (0 when it has none). A
// mark is three bytes at most; fewer bytes may begin one that is not complete yet.
struct Marked {
    Form form = Form::Bytes;
    qsizetype length = 0;
};
Marked markOf(QByteArrayView bytes);

// A whole file as text, each line decoded on its own, LF between lines; the byte-order mark
// is not part of the text (an odd last byte of a UTF-16 file is not either).
struct Text {
    QString text;
    Form form = Form::Bytes;
    bool bom = false;
};
Text decode(QByteArrayView bytes);

// A file's bytes cut into lines, with its section headers found at the first look-up, so that
// many keys can be looked up without reading it again. Copies share the bytes.
//
// A line ends at CR, LF or CR LF, as the Windows profile functions end it. The headers are
// kept as a hash of their folded name and a position (no text), so that a file of many
// sections costs little more to open than one of a single big section; a section's keys are
// indexed when that section is first asked for.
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

    // Only these sections will be looked for (a hint, for a file of many sections): the headers
    // of others are passed over, not kept. A look-up of another section keeps every header
    // from then on.
    void expectSections(const QStringList& names);

    // A change of the file: the bytes [from, to) replaced by `insert`.
    struct Edit {
        qsizetype from = 0;
        qsizetype to = 0;
        QByteArray insert;
    };
    // The change that sets section/key to value; names and value are sanitized here. Nothing
    // when the names are not writable (the file then stays as it is).
    std::optional<Edit> edit(QStringView section, QStringView key, QStringView value) const;
    // The file after edit().
    std::optional<QByteArray> write(QStringView section, QStringView key, QStringView value) const;

private:
    struct Range {
        qsizetype begin = 0; // first byte of the line
        qsizetype end = 0;   // its line end (or the end of the lines)
        qsizetype next = 0;  // the first byte of the next line
    };
    struct Section {
        qsizetype bodyBegin = 0; // the first byte after the header line
        qsizetype bodyEnd = 0;   // the next section header, or the end of the lines
        Range header;
    };
    using KeyIndex = QHash<QString, Range>;
    // Where the last search for one byte found it: the first at or after `from` is `at` (-1:
    // none), so that a file without that byte is searched once, not once a line.
    struct Hit {
        qsizetype from = -1;
        qsizetype at = -1;
    };

    qsizetype unitSize() const { return m_form == Form::Bytes ? 1 : 2; }
    char16_t unitAt(qsizetype pos) const;
    qsizetype findByte(char c, qsizetype pos, Hit& hit) const;
    bool nextLine(qsizetype& pos, Range& line) const;
    QString lineText(const Range& line) const;
    // The bytes of `text` as a line of this file, after the bytes `kept` (of text `keptText`)
    // that stay: Windows-1252 where the file's other 8-bit lines are and the line reads back
    // the same, else UTF-8 (UTF-16 in a UTF-16 file). Nothing when the line would not read
    // back as keptText + text with the kept bytes.
    std::optional<QByteArray> encodeLine(QByteArrayView kept, const QString& keptText,
                                         const QString& text) const;
    QByteArray encodeUtf16(const QString& text) const;
    QByteArray encodeUtf16Or8(const QString& text) const;
    bool prefersWindows1252() const;
    bool isBlankLine(const Range& line) const;
    // The line end that new lines get: the file's own (that of its first line; LF when none).
    QString newLineEnd() const;
    void indexHeaders() const;
    // The first section of that name, looked up once (lookUpSection) and then remembered.
    std::optional<Section> findSection(const QString& foldedName) const;
    std::optional<Section> lookUpSection(const QString& foldedName) const;
    const KeyIndex& keysOf(const Section& section) const;

    QByteArray m_bytes;
    Form m_form = Form::Bytes;
    qsizetype m_begin = 0; // after the byte-order mark
    qsizetype m_end = 0;   // before an odd last byte of a UTF-16 file
    mutable Hit m_lf, m_cr;
    mutable bool m_indexed = false;
    // Every section header in file order: the hash of its folded name (apart, so that a
    // look-up runs through little memory) and its line's first byte.
    mutable QList<quint64> m_headerHashes;
    mutable QList<qsizetype> m_headerBegins;

    mutable QHash<QString, std::optional<Section>> m_sectionsFound;
    mutable QHash<qsizetype, KeyIndex> m_keys; // by the header's first byte
    mutable headers::Choice m_choice;          // the headers kept (expectSections)
};

// The value, looked up in the file's bytes (see Profile::value).
std::optional<QString> readValue(QByteArrayView bytes, QStringView section, QStringView key);
// The same over a whole decoded text, line after line: the plain form of the reader, which the
// fuzzer holds the indexed one to.
std::optional<QString> findValue(QStringView text, QStringView section, QStringView key);

// Characters as the user sees them (grapheme clusters): a surrogate pair, a letter with its
// combining marks or an emoji sequence each count once. The editor of the options dialog limits
// its texts in the same unit, so that whatever it accepts reads back whole.
qsizetype characterCount(QStringView text);
// The first `max` such characters of `text`.
QString cutToCharacters(QStringView text, qsizetype max);

// GetPrivateProfileString: the value cut at a NUL and to MaxTextLength characters (as
// characterCount counts them), or `deflt` (cut the same way) when the section or the key is
// missing.
QString readText(const Profile& file, QStringView section, QStringView key, QStringView deflt);
QString readText(QByteArrayView bytes, QStringView section, QStringView key, QStringView deflt);

// GetPrivateProfileInt with the default 0: leading blanks skipped, decimal digits; 0 when
// missing, not a number or negative; at most 32767 (the 16-bit range of the settings).
int readInt(const Profile& file, QStringView section, QStringView key);
int readInt(QByteArrayView bytes, QStringView section, QStringView key);
int parseInt(QStringView value);
// The same for a flag, which counts as on when nonzero: the sign is kept ("-1", as several
// Windows programs write true, is on), within -32768..32767.
int readFlag(const Profile& file, QStringView section, QStringView key);
int parseFlag(QStringView value);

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
