// Fuzzes the profile-file reader and writer. The input is a MERIDOLA.INI; its last bytes also
// choose a section, a key and a value to write into it. Besides not crashing, every input must
// keep the promises of the format:
// - reads give at most 127 characters and no NUL, integers 0..32767;
// - a write gives UTF-8 that reads the written value back exactly, leaves every other setting
//   as it read before, changes at most one line and adds at most three, and is idempotent.
#include "settings/ProfileFile.h"
#include "settings/SettingsTable.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <QStringDecoder>
#include <QStringList>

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
    for (const settings::Setting& s : settings::Table) {
        for (int i = 0; i < s.count; ++i)
            names.append({QLatin1String(s.section),
                          s.isList() ? QString::number(i) : QString(QLatin1String(s.key))});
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

// The lines without their line ends (LF or CRLF).
QStringList linesOf(const QByteArray& bytes) {
    QStringList lines = decode(bytes).text.split(u'\n');
    for (QString& l : lines) {
        if (l.endsWith(u'\r'))
            l.chop(1);
    }
    return lines;
}

// At most one line of `before` replaced and at most three added.
bool changedLocally(const QByteArray& before, const QByteArray& after) {
    const QStringList a = linesOf(before);
    const QStringList b = linesOf(after);
    qsizetype p = 0;
    while (p < a.size() && p < b.size() && a[p] == b[p])
        ++p;
    qsizetype s = 0;
    while (s < a.size() - p && s < b.size() - p && a[a.size() - 1 - s] == b[b.size() - 1 - s])
        ++s;
    return a.size() - p - s <= 1 && b.size() - p - s <= 3;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray file(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString text = decode(file).text;

    // Reading: every setting of the program (on the decoded text), and one of them through
    // the readers of bytes.
    QList<std::optional<QString>> before;
    for (const Name& n : names())
        before.append(findValue(text, n.section, n.key));
    FuzzedDataProvider fdp(data, size);
    const Name& probe = names()[fdp.ConsumeIntegralInRange<qsizetype>(0, names().size() - 1)];
    const QString t = readText(file, probe.section, probe.key, u"-");
    check(t.size() <= MaxTextLength && !t.contains(QChar(u'\0')), "text read");
    const int v = readInt(file, probe.section, probe.key);
    check(v >= 0 && v <= 32767, "integer read");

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
    const std::optional<QByteArray> written = writeValue(file, target.section, target.key, value);
    check(written.has_value() == isWritableName(target.section, target.key), "writable names");
    if (!written)
        return 0;
    const QByteArray& out = *written;
    check(decode(out).encoding == Encoding::Utf8, "written as UTF-8");
    check(out.startsWith("\xEF\xBB\xBF") == file.startsWith("\xEF\xBB\xBF"), "byte-order mark");
    // The value as UTF-8 can carry it (a lone surrogate cannot be written); QString::fromUtf8
    // would drop a leading U+FEFF, which the file keeps.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    const QString expected = utf8.decode(sanitize(value).toUtf8());
    check(readValue(out, target.section, target.key) == expected, "value reads back");
    check(changedLocally(file, out), "one line changed");
    check(writeValue(out, target.section, target.key, value) == out, "idempotent");

    const QString sec = sanitize(target.section);
    const QString key = sanitize(target.key);
    const QString outText = decode(out).text;
    for (qsizetype i = 0; i < names().size(); ++i) {
        const Name& n = names()[i];
        if (sameName(n.section, sec) && sameName(n.key, key))
            continue;
        check(findValue(outText, n.section, n.key) == before[i], "others unchanged");
    }
    return 0;
}
