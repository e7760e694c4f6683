// Fuzzes the profile-file reader and writer. The input is a MERIDOLA.INI; its last bytes also
// choose a section, a key and a value to write into it. Besides not crashing, every input must
// keep the promises of the format:
// - the indexed reader (Profile) finds what a plain line-after-line reading of the decoded text
//   finds, for every setting of the program and for names taken from the input, and so does
//   a reading of the file fed in pieces and cut down to the program's sections;
// - reads give at most 127 characters (as the user sees them) and no NUL, integers 0..32767;
// - a write changes the bytes of one line at most: the old file outside that line (not
//   containing a line end of it) is the new file outside the new lines, byte for byte (compared
//   in the units the lines are cut by), and the new bytes hold at most three lines; it keeps the
//   file's form and byte-order mark, reads the written value back exactly, leaves every other
//   setting as it read before, and is idempotent.
#include "settings/ProfileFile.h"
#include "settings/SectionFilter.h"
#include "settings/SettingsTable.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <QList>
#include <QStringDecoder>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

using namespace settings::profile;

namespace {

// What the current input writes, for the report of a broken promise.
QByteArray writing;

void check(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "broken promise: %s (%s)\n", what, writing.constData());
        std::abort();
    }
}

struct Name {
    QString section;
    QString key;
};

QList<Name> tableNames() {
    QList<Name> names;
    for (const settings::Setting* s : settings::Table) {
        for (int i = 0; i < s->count; ++i)
            names.append({QLatin1String(s->section),
                          s->isList() ? QString::number(i) : QString(QLatin1String(s->key))});
    }
    return names;
}

const QList<Name>& names() {
    static const QList<Name> n = tableNames();
    return n;
}

QString tricky(unsigned i) {
    static const QString values[] = {
        QString(),
        QStringLiteral(" both ends "),
        QStringLiteral("\"quoted\""),
        QStringLiteral("'"),
        QStringLiteral("Hi\r\n[POSITION]\r\nLeft=9999"),
        QString::fromLatin1("nul\0in", 6),
        QString(300, u'w'),
        QString::fromUtf8("\xC3\x89t\xC3\xA9 \xF0\x9F\x98\x80"),
        QStringLiteral(" 1440"),
        QStringLiteral("\t\x1A"),
    };
    return values[i % std::size(values)];
}

// A piece of the input as text: the values and names that a damaged file suggests.
QString pieceOf(const QString& text, FuzzedDataProvider& fdp) {
    if (text.isEmpty())
        return {};
    const auto from = fdp.ConsumeIntegralInRange<qsizetype>(0, text.size() - 1);
    const auto len = fdp.ConsumeIntegralInRange<qsizetype>(0, 40);
    // As text that UTF-8 can carry: a cut through a surrogate pair leaves half of it.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    return utf8.decode(text.mid(from, len).toUtf8());
}

// The units that a file of that form is cut into lines by: its bytes, or its UTF-16 code units
// counted from the first byte (the byte-order mark is one). An odd last byte of a UTF-16 file is
// a unit of its own that equals no code unit. Comparing units, not bytes, keeps a byte that two
// different code units share from being taken as kept: 00 61 and 00 0A in big-endian begin alike.
QList<char32_t> unitsOf(const QByteArray& file, Form form) {
    const auto b = [&file](qsizetype i) { return char32_t(static_cast<unsigned char>(file[i])); };
    QList<char32_t> units;
    if (form == Form::Bytes) {
        for (qsizetype i = 0; i < file.size(); ++i)
            units.append(b(i));
        return units;
    }
    for (qsizetype i = 0; i + 1 < file.size(); i += 2)
        units.append(form == Form::Utf16LE ? (b(i) | (b(i + 1) << 8)) : ((b(i) << 8) | b(i + 1)));
    if (file.size() % 2)
        units.append(0x10000 | b(file.size() - 1));
    return units;
}

// How many line ends (CR, LF or CR LF) the units before each position hold.
QList<qsizetype> lineEndsBefore(const QList<char32_t>& units) {
    QList<qsizetype> n(units.size() + 1, 0);
    for (qsizetype i = 0; i < units.size(); ++i)
        n[i + 1] =
            n[i] +
            (units[i] == u'\r' || (units[i] == u'\n' && (i == 0 || units[i - 1] != u'\r')) ? 1 : 0);
    return n;
}

// The old file outside one of its lines is the new file outside the new lines, unit for unit:
// old = A + M + Z and new = A + N + Z, where M holds no line end and N at most three. Where the
// kept ends overlap (an added "k=v\n" ends as the "\n" before it does), A can end at several
// places, each a way to read the same change; one that keeps the promise is enough.
bool changedOneLine(const QByteArray& before, const QByteArray& after, Form form) {
    const QList<char32_t> b = unitsOf(before, form);
    const QList<char32_t> a = unitsOf(after, form);
    const qsizetype shorter = std::min(b.size(), a.size());
    qsizetype prefix = 0;
    while (prefix < shorter && b[prefix] == a[prefix])
        ++prefix;
    qsizetype suffix = 0;
    while (suffix < shorter && b[b.size() - 1 - suffix] == a[a.size() - 1 - suffix])
        ++suffix;
    const QList<qsizetype> endsB = lineEndsBefore(b);
    const QList<qsizetype> endsA = lineEndsBefore(a);
    // Ending A before shorter - suffix would only make M and N larger.
    for (qsizetype kept = std::min(prefix, shorter - suffix); kept <= prefix; ++kept) {
        const qsizetype z = std::min(suffix, shorter - kept);
        if (endsB[b.size() - z] == endsB[kept] && endsA[a.size() - z] - endsA[kept] <= 3)
            return true;
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray file(reinterpret_cast<const char*>(data), qsizetype(size));
    const Profile profile(file);
    const QString text = profile.text();

    // Reading: every setting of the program, indexed and line after line, and one of them
    // through the readers of bytes.
    // The same file, told which sections the program looks for (its table's), as the program
    // reads it; a look-up of another section below makes it keep every header.
    Profile expecting(file);
    QStringList sections;
    for (const Name& n : names())
        sections << n.section;
    expecting.expectSections(sections);
    QList<std::optional<QString>> before;
    for (const Name& n : names()) {
        before.append(findValue(text, n.section, n.key));
        check(profile.value(n.section, n.key) == before.last(), "indexed reader");
        check(expecting.value(n.section, n.key) == before.last(), "reader told the sections");
    }
    FuzzedDataProvider fdp(data, size);
    const Name& probe = names()[fdp.ConsumeIntegralInRange<qsizetype>(0, names().size() - 1)];
    const QString t = readText(file, probe.section, probe.key, u"-");
    check(characterCount(t) <= MaxTextLength && !t.contains(QChar(u'\0')), "text read");
    const int v = readInt(file, probe.section, probe.key);
    check(v >= 0 && v <= 32767, "integer read");

    // The file read in pieces and cut down to the program's sections reads the same in them.
    const auto pieceSize = fdp.ConsumeIntegralInRange<qsizetype>(1, 64);
    SectionFilter filter(sections);
    for (qsizetype at = 0; at < file.size(); at += pieceSize)
        filter.feed(QByteArrayView(file).sliced(at, std::min(pieceSize, file.size() - at)));
    const Profile cut(filter.finish());
    for (qsizetype i = 0; i < names().size(); ++i)
        check(cut.value(names()[i].section, names()[i].key) == before[i],
              "sections read in pieces");

    // Writing: choices come from the end of the input.
    Name target = names()[fdp.ConsumeIntegralInRange<qsizetype>(0, names().size() - 1)];
    if (fdp.ConsumeBool())
        target.section = pieceOf(text, fdp);
    if (fdp.ConsumeBool())
        target.key = pieceOf(text, fdp);
    const QString value =
        fdp.ConsumeBool() ? pieceOf(text, fdp) : tricky(fdp.ConsumeIntegral<unsigned>());

    writing = "section [" + target.section.toUtf8().toPercentEncoding(" ") + "] key [" +
              target.key.toUtf8().toPercentEncoding(" ") + "] value [" +
              value.toUtf8().toPercentEncoding(" ") + "]";
    // Names from the input, looked up both ways.
    check(profile.value(target.section, target.key) == findValue(text, target.section, target.key),
          "indexed reader, names from the input");
    check(expecting.value(target.section, target.key) ==
              findValue(text, target.section, target.key),
          "reader told the sections, names from the input");
    for (const Name& n : names())
        check(expecting.value(n.section, n.key) == findValue(text, n.section, n.key),
              "reader told the sections, after another look-up");

    const std::optional<QByteArray> written = writeValue(file, target.section, target.key, value);
    check(written.has_value() == isWritableName(target.section, target.key), "writable names");
    if (!written)
        return 0;
    const QByteArray& out = *written;
    const Profile outProfile(out);
    check(outProfile.form() == profile.form() && outProfile.hasBom() == profile.hasBom(),
          "form and byte-order mark");
    check(changedOneLine(file, out, profile.form()), "every other byte kept");
    // The value as UTF-8 can carry it (a lone surrogate cannot be written); QString::fromUtf8
    // would drop a leading U+FEFF, which the file keeps.
    // In UTF-16 every unit is written as it is.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    const QString expected =
        profile.form() == Form::Bytes ? utf8.decode(sanitize(value).toUtf8()) : sanitize(value);
    check(outProfile.value(target.section, target.key) == expected, "value reads back");
    check(writeValue(out, target.section, target.key, value) == out, "idempotent");

    const QString sec = sanitize(target.section);
    const QString key = sanitize(target.key);
    const QString outText = outProfile.text();
    for (qsizetype i = 0; i < names().size(); ++i) {
        const Name& n = names()[i];
        if (sameName(n.section, sec) && sameName(n.key, key))
            continue;
        check(findValue(outText, n.section, n.key) == before[i], "others unchanged");
    }
    return 0;
}
