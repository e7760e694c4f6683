#pragma once

#include "platform/SystemProfile.h"

#include <QByteArray>
#include <QByteArrayView>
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
// Writing replaces the first key of that name in its section (or adds it at the end of the
// section, or adds the section at the end of the file) and leaves every other line as it
// was, byte for byte.
namespace settings::profile {

// At most this many characters of a text value are read (the 128-character buffer of the
// Windows call, less its terminating NUL).
inline constexpr qsizetype MaxTextLength = platform::kProfileTextMax;

enum class Encoding { Utf8, Windows1252 };

// A file's bytes as text: UTF-8 when they are valid UTF-8, else Windows-1252 (the files that
// Windows itself wrote). A leading UTF-8 byte-order mark is not part of the text.
struct Text {
    QString text;
    bool bom = false;
    Encoding encoding = Encoding::Utf8;
};

Text decode(QByteArrayView bytes);
// Always UTF-8; the byte-order mark is kept when the file had one.
QByteArray encode(const Text& text);

// The value as Windows reads it (blanks trimmed, one pair of enclosing quotes removed, not
// cut), or nothing when the section or the key is missing. The names are looked up after
// sanitize(), as writeValue() writes them.
std::optional<QString> findValue(QStringView text, QStringView section, QStringView key);
std::optional<QString> readValue(QByteArrayView bytes, QStringView section, QStringView key);

// GetPrivateProfileString: the value cut at a NUL and to MaxTextLength characters, or
// `deflt` (cut the same way) when the section or the key is missing.
QString readText(QByteArrayView bytes, QStringView section, QStringView key, QStringView deflt);

// GetPrivateProfileInt with the default 0: leading blanks skipped, decimal digits; 0 when
// missing, not a number or negative; at most 32767 (the 16-bit range of the settings).
int readInt(QByteArrayView bytes, QStringView section, QStringView key);
int parseInt(QStringView value);

// Whether two section or key names are the same to the reader: blanks at either end and
// case ignored.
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

// The file after setting section/key to value. Names and value are sanitized here.
// Returns nothing when the names are not writable (the file then stays as it is).
std::optional<QByteArray> writeValue(QByteArrayView bytes, QStringView section, QStringView key,
                                     QStringView value);

} // namespace settings::profile
