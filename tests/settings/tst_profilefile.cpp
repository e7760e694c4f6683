// The profile format on bytes: what is read from hand-written and damaged files, and what a
// write leaves in the file.
#include "settings/ProfileFile.h"
#include "settings/SectionFilter.h"

#include <QRandomGenerator>
#include <QTest>

using namespace settings::profile;

namespace {

// Bytes with NULs in them, without the literal's terminating NUL.
template <qsizetype N> QByteArray raw(const char (&s)[N]) {
    // N comes from the array's type and counts the terminating NUL, hence N - 1. Built from the
    // pointer alone, the array would end at the first NUL inside the literal, and "ab\0cd" would
    // lose its "cd".
    return QByteArray(s, N - 1);
}

// `text` in UTF-16, big or little endian, with or without the byte-order mark.
QByteArray utf16(const char* utf8, bool bigEndian, bool bom) {
    QString text = QString::fromUtf8(utf8);
    // Prepended as a character, the mark goes through the same byte swap as the text: U+FEFF
    // becomes FF FE in little endian and FE FF in big endian.
    if (bom)
        text.prepend(QChar(0xFEFF));
    QByteArray out;
    // The loop goes over UTF-16 units, not characters, so an emoji passes as two surrogates, each
    // put in byte order by itself. For U+00FC, hi is 00 and lo is FC: little endian gives FC 00,
    // big endian 00 FC.
    for (const QChar c : text) {
        const char hi = char(c.unicode() >> 8);
        const char lo = char(c.unicode() & 0xFF);
        out += bigEndian ? hi : lo;
        out += bigEndian ? lo : hi;
    }
    return out;
}

// Gives a missing key a text of its own, so that it can stand in an expected column and does not
// compare equal to an empty value.
QString optionalText(const std::optional<QString>& v) {
    return v ? *v : QStringLiteral("<missing>");
}

} // namespace

// Qt Test runs a slot once for every row its namesake ending in _data has added, and once if there
// is no such slot. A new test needs both declared here as private slots, or it is not run.
class TestProfileFile : public QObject {
    Q_OBJECT

private slots:
    void readValue_data();
    void readValue();
    void readTextCuts_data();
    void readTextCuts();
    void readInt_data();
    void readInt();
    void readFlag_data();
    void readFlag();
    void write_data();
    void write();
    void writeRefusesNamesThatMakeLines_data();
    void writeRefusesNamesThatMakeLines();
    void roundTrip_data();
    void roundTrip();
    void injectedLineBreaksStayInTheirLine();
    void eachLineDecodedOnItsOwn_data();
    void eachLineDecodedOnItsOwn();
    void writeChangesOnlyItsLine_data();
    void writeChangesOnlyItsLine();
    void randomBytesStayByteForByte();
    void largeDamagedFile();
    void expectedSections();
    void sectionFilterReadsAsTheWholeFile_data();
    void sectionFilterReadsAsTheWholeFile();
};

void TestProfileFile::readValue_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");

    const QString missing = QStringLiteral("<missing>");
    QTest::newRow("empty file") << QByteArray() << "S"
                                << "k" << missing;
    QTest::newRow("missing section") << QByteArray("[T]\nk=v\n") << "S"
                                     << "k" << missing;
    QTest::newRow("missing key") << QByteArray("[S]\nj=v\n") << "S"
                                 << "k" << missing;
    // Section and key differ in case from the names asked for, in both directions, so the
    // comparison must fold both sides.
    QTest::newRow("names in any case") << QByteArray("[digital]\nSHOW=1\n") << "DIGITAL"
                                       << "Show"
                                       << "1";
    // Blanks go at the ends of the value but not inside it: the two between the words are expected
    // back.
    QTest::newRow("blanks around names, = and value")
        << QByteArray("  [ S ]  \n \t k  =   hello  world  \t\n") << "S"
        << "k"
        << "hello  world";
    QTest::newRow("caller's names trimmed") << QByteArray("[S]\nk=v\n") << " S "
                                            << " k"
                                            << "v";
    // Shows the order of the steps: blanks outside the quotes are trimmed first, then the quotes
    // come off, and the blanks that stood inside them stay. This is what lets a write keep blanks
    // at the ends of a value.
    QTest::newRow("double quotes removed") << QByteArray("[S]\nk=  \"  hi  \"  \n") << "S"
                                           << "k"
                                           << "  hi  ";
    QTest::newRow("single quotes removed") << QByteArray("[S]\nk='x'\n") << "S"
                                           << "k"
                                           << "x";
    // From ""x"" one pair is taken and "x" is left with its own quotes. A write relies on this
    // when it puts quotes around a value that already has them.
    QTest::newRow("one pair only") << QByteArray("[S]\nk=\"\"x\"\"\n") << "S"
                                   << "k"
                                   << "\"x\"";
    QTest::newRow("unmatched quote kept") << QByteArray("[S]\nk=\"x'\n") << "S"
                                          << "k"
                                          << "\"x'";
    // The same character is both first and last here, so a check of the two ends alone would take
    // it for a pair. A pair needs at least two characters.
    QTest::newRow("lone quote kept") << QByteArray("[S]\nk=\"\n") << "S"
                                     << "k"
                                     << "\"";
    QTest::newRow("empty value is a value") << QByteArray("[S]\nk=\n") << "S"
                                            << "k"
                                            << "";
    QTest::newRow("= in the value") << QByteArray("[S]\nk=a=b\n") << "S"
                                    << "k"
                                    << "a=b";
    // The first match wins. The row "only the first of two keys" of write_data replaces that same
    // line, so a written value is the one read back.
    QTest::newRow("first key of a name") << QByteArray("[S]\nk=1\nK=2\n") << "S"
                                         << "k"
                                         << "1";
    // The later [s] has the same name in another case, but its b=2 is not merged into the first
    // section, so b counts as missing.
    QTest::newRow("only the first section of a name")
        << QByteArray("[S]\na=1\n[T]\nb=1\n[s]\nb=2\n") << "S"
        << "b" << missing;
    QTest::newRow("keys before any section") << QByteArray("k=0\n[S]\nj=1\n") << "S"
                                             << "k" << missing;
    QTest::newRow("key of the next section") << QByteArray("[S]\n[T]\nk=1\n") << "S"
                                             << "k" << missing;
    QTest::newRow("comment line") << QByteArray("[S]\n;k=1\nk=2\n") << "S"
                                  << "k"
                                  << "2";
    // The bare k is no entry and does not end the search; the k=2 after it is found.
    QTest::newRow("line without =") << QByteArray("[S]\nk\nk=2\n") << "S"
                                    << "k"
                                    << "2";
    // Without a closing bracket the line is no header, so section S goes on past it and still owns
    // k.
    QTest::newRow("header without ]") << QByteArray("[S]\n[T\nk=1\n") << "S"
                                      << "k"
                                      << "1";
    QTest::newRow("text after ]") << QByteArray("[S] ; note\nk=1\n") << "S"
                                  << "k"
                                  << "1";
    QTest::newRow("CRLF") << QByteArray("[S]\r\nj=0\r\nk=v w\r\n") << "S"
                          << "k"
                          << "v w";
    QTest::newRow("no final newline") << QByteArray("[S]\nk=v") << "S"
                                      << "k"
                                      << "v";
    // The mark stands directly before the bracket. If it were not skipped, the first line would
    // not begin with "[" and the section would be missed.
    QTest::newRow("UTF-8 byte-order mark") << QByteArray("\xEF\xBB\xBF[S]\nk=v\n") << "S"
                                           << "k"
                                           << "v";
    QTest::newRow("UTF-8") << QByteArray("[S]\nk=Caf\xC3\xA9 \xE2\x82\xAC\n") << "S"
                           << "k" << QString::fromUtf8("Café €");
    // E9 followed by a blank is not valid UTF-8, so the line is read as Windows-1252, where E9 is
    // é, 80 is € and 96 is an en dash.
    QTest::newRow("Windows-1252") << QByteArray("[S]\nk=Caf\xE9 \x80\x96\n") << "S"
                                  << "k" << QString::fromUtf8("Café €–");
    // The Ctrl-Z is the last byte of the file and is not part of the value. In roundTrip the same
    // character comes back, as other lines follow it there.
    QTest::newRow("Ctrl-Z at the end") << QByteArray("[S]\nk=v\x1A") << "S"
                                       << "k"
                                       << "v";
    // FF FE stands at the second byte, not the first, so it is no UTF-16 mark. The damaged line
    // with an = lies before any section and must not disturb the search either.
    QTest::newRow("binary around the section")
        << raw("\x00\xFF\xFE\x01junk\n\x7F\x80=\x81\n[S]\nk=v\n\x02\x00\x03") << "S"
        << "k"
        << "v";
    // As the Windows profile functions read them: CR, LF and CR LF each end a line.
    QTest::newRow("lone CR ends a line") << QByteArray("[S]\rk=1\n") << "S"
                                         << "k"
                                         << "1";
    QTest::newRow("CR-only file") << QByteArray("[A]\rx=1\r[S]\rj=0\rk=2\r") << "S"
                                  << "k"
                                  << "2";
    // If CR LF alone ended lines here, j would have the value "0", CR, "k=3", and S would have no
    // k at all.
    QTest::newRow("lone CR inside a CRLF file")
        << QByteArray("[S]\r\nj=0\rk=3\r\n[T]\r\nk=4\r\n") << "S"
        << "k"
        << "3";
    // The first CR ends the header line and the CR LF after it ends an empty line, which is passed
    // over.
    QTest::newRow("CR CR LF is two lines") << QByteArray("[S]\r\r\nk=5\r\r\n") << "S"
                                           << "k"
                                           << "5";
}

void TestProfileFile::readValue() {
    QFETCH(QByteArray, file);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, expected);
    // The full qualification is needed: inside the class the slot readValue hides the function of
    // the same name that the using directive brings in. The same holds for readInt and readFlag
    // below, but not for writeValue and readText, which no slot is named after.
    QCOMPARE(optionalText(settings::profile::readValue(file, section, key)), expected);
}

// A text is cut to 127 characters as the reader sees them, not UTF-16 units or bytes. The rows
// stand just below, at and just above that limit, for the file's value and for the default.
void TestProfileFile::readTextCuts_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("deflt");
    QTest::addColumn<QString>("expected");

    const QString x127(127, u'x');
    QTest::newRow("missing gives the default") << QByteArray() << "Struth"
                                               << "Struth";
    QTest::newRow("127 kept") << "[S]\nk=" + x127.toLatin1() + "\n"
                              << "d" << x127;
    QTest::newRow("longer cut to 127") << "[S]\nk=" + x127.toLatin1() + "yz\n"
                                       << "d" << x127;
    // With its quotes the value has 129 characters. Cut before unquoting, it would lose its
    // closing quote and keep the opening one as text; cut afterwards, all 127 x stay.
    QTest::newRow("cut after the quotes go") << "[S]\nk=\"" + x127.toLatin1() + "\"\n"
                                             << "d" << x127;
    QTest::newRow("long default cut too") << QByteArray() << x127 + "yz" << x127;
    // Counted as the user sees characters, as the options dialog's editor counts them.
    QTest::newRow("an emoji is one character")
        << "[S]\nk=" + QByteArray(126, 'x') + "\xF0\x9F\x98\x80\n"
        << "d" << QString(126, u'x') + QString::fromUtf8("\xF0\x9F\x98\x80");
    // Three emoji held together by two zero-width joiners: one character to the user, but five
    // code points and eight UTF-16 units. The 127 expected copies therefore make a string of 1016
    // units, and a cut by size would break a family apart.
    const QString family = QString::fromUtf8("\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80"
                                             "\x8D\xF0\x9F\x91\xA7");
    QTest::newRow("joined sequences whole at the cut")
        << "[S]\nk=" + family.repeated(128).toUtf8() + "\n"
        << "d" << family.repeated(127);
    // The letter e with a combining acute accent, two units for one character. After 127 of them
    // the z is character 128 and goes, while 254 units stay.
    const QString accented = QStringLiteral("e\u0301");
    QTest::newRow("marks stay with their letter")
        << "[S]\nk=" + accented.repeated(127).toUtf8() + "z\n"
        << "d" << accented.repeated(127);
    // The read drops everything from the NUL on. A NUL that comes in through a write is turned
    // into a blank instead, as injectedLineBreaksStayInTheirLine shows.
    QTest::newRow("NUL ends the value") << raw("[S]\nk=ab\0cd\n") << "d"
                                        << "ab";
}

void TestProfileFile::readTextCuts() {
    QFETCH(QByteArray, file);
    QFETCH(QString, deflt);
    QFETCH(QString, expected);
    QCOMPARE(readText(file, u"S", u"k", deflt), expected);
}

// The result lies between 0 and 32767, and whatever does not start as a number gives 0. A caller
// therefore cannot tell a missing key from a value of 0 or from text.
void TestProfileFile::readInt_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("expected");

    QTest::newRow("missing file") << QByteArray() << 0;
    QTest::newRow("missing key") << QByteArray("[S]\nj=5\n") << 0;
    QTest::newRow("digits") << QByteArray("[S]\nk=1\n") << 1;
    QTest::newRow("leading blank, as Left is written") << QByteArray("[S]\nk= 1440\n") << 1440;
    // This is the form a write gives to " 1440", because of its leading blank. The quotes come off
    // first, then the number is read past the blank.
    QTest::newRow("quoted leading blank") << QByteArray("[S]\nk=\" 1440\"\n") << 1440;
    QTest::newRow("leading zeros") << QByteArray("[S]\nk=007\n") << 7;
    QTest::newRow("digits then text") << QByteArray("[S]\nk=12abc\n") << 12;
    QTest::newRow("plus sign") << QByteArray("[S]\nk=+3\n") << 3;
    // A minus sign leads to 0 here, whereas readFlag keeps the sign and would give -120.
    QTest::newRow("negative") << QByteArray("[S]\nk=-120\n") << 0;
    QTest::newRow("negative with a blank") << QByteArray("[S]\nk= -5\n") << 0;
    QTest::newRow("not a number") << QByteArray("[S]\nk=abc\n") << 0;
    QTest::newRow("empty") << QByteArray("[S]\nk=\n") << 0;
    // Reading stops at the x, as it does at the a of 12abc, so the 0 before it is the result.
    QTest::newRow("hex is not read") << QByteArray("[S]\nk=0x10\n") << 0;
    QTest::newRow("largest 16-bit") << QByteArray("[S]\nk=32767\n") << 32767;
    // The number does not fit into 64 bits either, so the limit has to hold while the digits are
    // being read, not just at the end.
    QTest::newRow("too large saturates") << QByteArray("[S]\nk=99999999999999999999999\n") << 32767;
}

void TestProfileFile::readInt() {
    QFETCH(QByteArray, file);
    QFETCH(int, expected);
    QCOMPARE(settings::profile::readInt(file, u"S", u"k"), expected);
}

// A flag is on when nonzero: -1, as several Windows programs write true, is on.
void TestProfileFile::readFlag_data() {
    // The expected column is an int and not a bool, since the function returns the number with its
    // sign; the caller tests it against zero.
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("expected");
    QTest::newRow("missing") << QByteArray() << 0;
    QTest::newRow("1") << QByteArray("[S]\nk=1\n") << 1;
    QTest::newRow("-1") << QByteArray("[S]\nk=-1\n") << -1;
    QTest::newRow("blank before -1") << QByteArray("[S]\nk= -1\n") << -1;
    QTest::newRow("-0") << QByteArray("[S]\nk=-0\n") << 0;
    QTest::newRow("a lone sign") << QByteArray("[S]\nk=-\n") << 0;
    // One sign is accepted. The second minus is no digit, so no number follows the first and the
    // flag is off.
    QTest::newRow("two signs") << QByteArray("[S]\nk=--1\n") << 0;
    QTest::newRow("+1") << QByteArray("[S]\nk=+1\n") << 1;
    // The limit is the same on both sides: -32767, not the -32768 a 16-bit integer could hold.
    QTest::newRow("saturates") << QByteArray("[S]\nk=-99999999\n") << -32767;
    QTest::newRow("text") << QByteArray("[S]\nk=yes\n") << 0;
}

void TestProfileFile::readFlag() {
    QFETCH(QByteArray, file);
    QFETCH(int, expected);
    // Here the file is first made into a Profile, unlike in the calls that take the bytes
    // themselves. A Profile can answer several questions about one file, as expectedSections does.
    QCOMPARE(settings::profile::readFlag(settings::profile::Profile(file), u"S", u"k"), expected);
}

// The columns before and after hold the whole file, so a row fails on a changed byte anywhere, not
// just in the line written.
void TestProfileFile::write_data() {
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("after");

    QTest::newRow("first write creates the section and key")
        << QByteArray() << "EXCLAM"
        << "0"
        << "G'day" << QByteArray("[EXCLAM]\n0=G'day\n");
    // What stands before the value, " k =" with its blanks, is kept; everything after the = goes,
    // with the old value's blank and tab. The line keeps its own LF although the header above it
    // ends in CR LF.
    QTest::newRow("replaces the value, every other line kept")
        << QByteArray("; mine\n[A]\nx = 1 \n\n[S]\r\n k = old\t\nz=2\n\n") << "S"
        << "k"
        << "new" << QByteArray("; mine\n[A]\nx = 1 \n\n[S]\r\n k =new\nz=2\n\n");
    QTest::newRow("keeps the file's spelling of the names")
        << QByteArray("[digital]\nSHOW=0\n") << "DIGITAL"
        << "Show"
        << "1" << QByteArray("[digital]\nSHOW=1\n");
    QTest::newRow("only the first of two keys") << QByteArray("[S]\nk=1\nk=2\n") << "S"
                                                << "k"
                                                << "3" << QByteArray("[S]\nk=3\nk=2\n");
    // The comment belongs to the section's content, so the key goes after it. The two blank lines
    // stay between the new key and [T], where they separate the sections as before.
    QTest::newRow("new key at the end of its section, before blank lines")
        << QByteArray("[S]\na=1\n; end of S\n\n\n[T]\nb=2\n") << "S"
        << "k"
        << "v" << QByteArray("[S]\na=1\n; end of S\nk=v\n\n\n[T]\nb=2\n");
    // The key must go into the first [S], as a read does not look into the second; there the new
    // value would never be found.
    QTest::newRow("new key in the first section of two")
        << QByteArray("[S]\n[T]\n[S]\n") << "s"
        << "k"
        << "v" << QByteArray("[S]\nk=v\n[T]\n[S]\n");
    // The last line first needs a line end, or the result would be a=1k=v and the key would become
    // part of the value of a.
    QTest::newRow("new key after a last line without newline")
        << QByteArray("[S]\na=1") << "S"
        << "k"
        << "v" << QByteArray("[S]\na=1\nk=v\n");
    QTest::newRow("new section after a last line without newline")
        << QByteArray("[A]\nx=1") << "S"
        << "k"
        << "v" << QByteArray("[A]\nx=1\n[S]\nk=v\n");
    QTest::newRow("CRLF file gets CRLF lines") << QByteArray("[A]\r\nx=1\r\n") << "S"
                                               << "k"
                                               << "v" << QByteArray("[A]\r\nx=1\r\n[S]\r\nk=v\r\n");
    QTest::newRow("CRLF kept on a replaced line") << QByteArray("[S]\r\nk=1\r\n") << "S"
                                                  << "k"
                                                  << "2" << QByteArray("[S]\r\nk=2\r\n");
    // The CR already ends the last line, so no line end is put before the new key. The new line
    // itself ends in CR LF, as the header does.
    QTest::newRow("last line ending in CR") << QByteArray("[S]\r\na=1\r") << "S"
                                            << "k"
                                            << "v" << QByteArray("[S]\r\na=1\rk=v\r\n");
    // Lines end where the Windows functions end them; a new line takes the file's line end.
    QTest::newRow("CR file: a changed line keeps its CR, no second section")
        << QByteArray("[DIGITAL]\rShow=0\r[PUNCTUATION]\rMark=.\r") << "PUNCTUATION"
        << "Mark"
        << "!" << QByteArray("[DIGITAL]\rShow=0\r[PUNCTUATION]\rMark=!\r");
    QTest::newRow("CR file: an added key ends in CR")
        << QByteArray("[S]\ra=1\r[T]\rb=2\r") << "S"
        << "k"
        << "v" << QByteArray("[S]\ra=1\rk=v\r[T]\rb=2\r");
    QTest::newRow("CR file: an added section ends in CR")
        << QByteArray("[S]\ra=1\r") << "T"
        << "k"
        << "v" << QByteArray("[S]\ra=1\r[T]\rk=v\r");
    QTest::newRow("lone CR in a CRLF file: the key after it is found")
        << QByteArray("[S]\r\na=1\rk=1\r\n") << "S"
        << "k"
        << "2" << QByteArray("[S]\r\na=1\rk=2\r\n");
    // If the CR did not end the comment, [S] would belong to it and the write would add a second
    // [S] at the end.
    QTest::newRow("lone CR in an LF file: the section after it is found")
        << QByteArray("; x\r[S]\nk=1\n") << "S"
        << "k"
        << "2" << QByteArray("; x\r[S]\nk=2\n");
    // A file from Windows gets Windows-1252 where the text reads back the same.
    QTest::newRow("Windows-1252 file: accents in Windows-1252")
        << QByteArray("[EXCLAM]\r\n0=Cr\xE8me\r\n") << "EXCLAM"
        << "1"
        << QString::fromUtf8("Cr\xC3\xA8me br\xC3\xBBl\xC3\xA9"
                             "e \xE2\x82\xAC")
        << QByteArray("[EXCLAM]\r\n0=Cr\xE8me\r\n1=Cr\xE8me br\xFBl\xE9"
                      "e \x80\r\n");
    // The key is found by its decoded name, while the bytes C9 74 E9 before the = are copied as
    // they are. The new value goes in as E0, the Windows-1252 form of à.
    QTest::newRow("Windows-1252 file: a replaced value, its name's bytes kept")
        << QByteArray("[S]\n\xC9t\xE9=1\n") << "S" << QString::fromUtf8("\xC3\x89t\xC3\xA9")
        << QString::fromUtf8("\xC3\xA0 deux") << QByteArray("[S]\n\xC9t\xE9=\xE0 deux\n");
    // Ğ and the check mark have no place in Windows-1252, so this line alone is written in UTF-8.
    // That works because a read chooses the encoding line by line.
    QTest::newRow("Windows-1252 file: a text it cannot hold in UTF-8")
        << QByteArray("[S]\nj=Cr\xE8me\n") << "S"
        << "k" << QString::fromUtf8("\xC4\x9Eu \xE2\x9C\x93")
        << QByteArray("[S]\nj=Cr\xE8me\nk=\xC4\x9Eu \xE2\x9C\x93\n");
    // The value is the two characters Ã and ©. In Windows-1252 they would be the bytes C3 A9,
    // which a read takes for a UTF-8 é, so the line is written in UTF-8 as C3 83 C2 A9.
    QTest::newRow("Windows-1252 file: a text whose bytes would read as UTF-8")
        << QByteArray("[S]\nj=Cr\xE8me\n") << "S"
        << "k" << QString::fromUtf8("\xC3\x83\xC2\xA9")
        << QByteArray("[S]\nj=Cr\xE8me\nk=\xC3\x83\xC2\xA9\n");
    // One line with valid UTF-8 accents is enough to make new text UTF-8, although the line x=\xE8
    // in the other section is Windows-1252.
    QTest::newRow("a file with UTF-8 lines: accents in UTF-8")
        << QByteArray("[S]\nj=Cr\xC3\xA8me\n[T]\nx=\xE8\n") << "S"
        << "k" << QString::fromUtf8("\xC3\xA9")
        << QByteArray("[S]\nj=Cr\xC3\xA8me\nk=\xC3\xA9\n[T]\nx=\xE8\n");
    // Pure ASCII gives no sign of Windows-1252, so UTF-8 is chosen.
    QTest::newRow("ASCII file: accents in UTF-8")
        << QByteArray("[S]\nj=1\n") << "S"
        << "k" << QString::fromUtf8("\xC3\xA9") << QByteArray("[S]\nj=1\nk=\xC3\xA9\n");
    QTest::newRow("byte-order mark kept") << QByteArray("\xEF\xBB\xBF[S]\nk=1\n") << "S"
                                          << "k"
                                          << "2" << QByteArray("\xEF\xBB\xBF[S]\nk=2\n");
    QTest::newRow("blanks at the ends are quoted") << QByteArray() << "S"
                                                   << "k"
                                                   << " hi " << QByteArray("[S]\nk=\" hi \"\n");
    // Written bare, 'hi' would lose its single quotes when read. In double quotes only the outer
    // pair comes off.
    QTest::newRow("enclosing quotes are quoted") << QByteArray() << "S"
                                                 << "k"
                                                 << "'hi'" << QByteArray("[S]\nk=\"'hi'\"\n");
    QTest::newRow("Left with its leading blank")
        << QByteArray() << "POSITION"
        << "Left"
        << " 1440" << QByteArray("[POSITION]\nLeft=\" 1440\"\n");
    QTest::newRow("binary lines kept byte for byte")
        << raw("\x01\x02\x7F\n[S]\nk=1\n\x00\x00\n") << "S"
        << "k"
        << "2" << raw("\x01\x02\x7F\n[S]\nk=2\n\x00\x00\n");
}

void TestProfileFile::write() {
    QFETCH(QByteArray, before);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QByteArray, after);
    // The result is the whole new file as bytes, or no value when the names are refused. The input
    // is left as it was, and nothing goes to disk here.
    const std::optional<QByteArray> written = writeValue(before, section, key, value);
    QVERIFY(written);
    QCOMPARE(*written, after);
    // Compares with the value asked for, not with the text in the file: " hi " stands there in
    // quotes and must come back without them.
    QCOMPARE(optionalText(settings::profile::readValue(*written, section, key)), value);
}

// Every row is a name that could not be found again under itself once written, because its line
// would be read as something else or has no name at all.
void TestProfileFile::writeRefusesNamesThatMakeLines_data() {
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");

    // Names are trimmed before the check, so a blank counts as empty.
    QTest::newRow("empty key") << "S"
                               << " ";
    QTest::newRow("empty section") << ""
                                   << "k";
    // The line would read [POSITION]=v, and since text after the ] is allowed in a header, it
    // would open a section.
    QTest::newRow("key that is a section") << "S"
                                           << "[POSITION]";
    QTest::newRow("key that is a comment") << "S"
                                           << ";k";
    // The line would be Left=9=v, which a read splits at the first =, giving the key Left the
    // value 9=v.
    QTest::newRow("= in the key") << "S"
                                  << "Left=9";
    // Turning the line break into a blank is not enough here: [S] [POSITION] would be read as the
    // header of S, as the first ] ends the name.
    QTest::newRow("] in the section") << "S]\n[POSITION"
                                      << "k";
}

void TestProfileFile::writeRefusesNamesThatMakeLines() {
    QFETCH(QString, section);
    QFETCH(QString, key);
    // The check and the write are tested together, so that a caller who asks isWritableName first
    // gets the same answer as from writeValue.
    QVERIFY(!isWritableName(section, key));
    QVERIFY(!writeValue("[S]\nk=1\n", section, key, u"v"));
}

void TestProfileFile::roundTrip_data() {
    QTest::addColumn<QString>("value");

    QTest::newRow("empty") << "";
    QTest::newRow("leading blank") << " lead";
    QTest::newRow("trailing blanks") << "trail  ";
    QTest::newRow("blanks at both ends") << "  both  ";
    QTest::newRow("tab at the end") << "tab\t";
    // Without quotes the blanks would be trimmed away and the value would come back empty.
    QTest::newRow("only blanks") << "   ";
    QTest::newRow("double-quoted") << "\"quoted\"";
    QTest::newRow("single-quoted") << "'single'";
    // Bare, these two characters would be read as an empty quoted value. They come back only if
    // another pair is put around them.
    QTest::newRow("two quotes") << "\"\"";
    QTest::newRow("one quote") << "\"";
    // The blank at the end calls for quotes, so the line holds two quotes, x, a blank and one
    // quote. Removing the outer pair leaves the lone opening quote of the value in place.
    QTest::newRow("quote, then blank") << "\"x ";
    // A semicolon or bracket has its special meaning at the start of a line, and the first = is
    // the one after the key, so none of them harms a value.
    QTest::newRow("= and ;") << "=;[x]";
    QTest::newRow("apostrophe") << "'Struth";
    QTest::newRow("non-Latin") << QString::fromUtf8("Ünïcødé 😀 κόσμε");
    QTest::newRow("Ctrl-Z at the end") << QStringLiteral("z\x1A");
}

void TestProfileFile::roundTrip() {
    QFETCH(QString, value);
    // The j after the key shows that the replaced line still ends where it should; a lost line end
    // would pull j into the value of k.
    const QByteArray file("[S]\nk=old\nj=keep\n");
    const std::optional<QByteArray> written = writeValue(file, u"S", u"k", value);
    QVERIFY(written);
    QCOMPARE(optionalText(settings::profile::readValue(*written, u"S", u"k")), value);
    QCOMPARE(optionalText(settings::profile::readValue(*written, u"S", u"j")),
             QStringLiteral("keep"));
    // Writing the same again changes nothing.
    QCOMPARE(writeValue(*written, u"S", u"k", value), written);
}

void TestProfileFile::injectedLineBreaksStayInTheirLine() {
    const QByteArray file("[EXCLAM]\n0=Struth\n[POSITION]\nLeft= 15\n");
    // raw keeps the NUL at the end, which a plain literal would lose. The text holds two CR LF
    // pairs, one LF and that NUL.
    const QString pasted = QString::fromLatin1(raw("Hi\r\n[POSITION]\r\nLeft=9999\nTop=9\0"));
    const std::optional<QByteArray> written = writeValue(file, u"EXCLAM", u"1", pasted);
    QVERIFY(written);
    // Line breaks and NUL turn into one blank per character, so CR LF gives two. The NUL becomes a
    // blank at the end, and that is why the value is put in quotes.
    QCOMPARE(*written, QByteArray("[EXCLAM]\n0=Struth\n1=\"Hi  [POSITION]  Left=9999 Top=9 \"\n"
                                  "[POSITION]\nLeft= 15\n"));
    // Had the line breaks got through, the pasted [POSITION] would stand before the real one, and
    // as the first section of a name wins, Left would read 9999.
    QCOMPARE(settings::profile::readInt(*written, u"POSITION", u"Left"), 15);
    QCOMPARE(optionalText(settings::profile::readValue(*written, u"EXCLAM", u"Top")),
             QStringLiteral("<missing>"));

    // Names are cleaned the same way.
    const std::optional<QByteArray> named = writeValue({}, u"A\nB", u"k\r\nTop", u"v");
    QVERIFY(named);
    QCOMPARE(*named, QByteArray("[A B]\nk  Top=v\n"));
    // The lookup uses the names as they were passed in, line breaks and all, so the read has to
    // clean them just as the write did.
    QCOMPARE(optionalText(settings::profile::readValue(*named, u"A\nB", u"k\r\nTop")),
             QStringLiteral("v"));
}

void TestProfileFile::eachLineDecodedOnItsOwn_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");

    // A Latin-1 comment, then UTF-8 greetings: only the comment is Windows-1252.
    const QByteArray mixed = "; Gr\xFC\xDF"
                             "e von Andr\xE9\n[EXCLAM]\n0=Gr\xC3\xBC\xC3\x9F Gott\n"
                             "1=Ol\xE9\x85\n2=\xE2\x80\x9Cquoted\xE2\x80\x9D\n";
    QTest::newRow("UTF-8 line beside a Latin-1 comment")
        << mixed << "0" << QString::fromUtf8("Grüß Gott");
    // E9 starts a three-byte sequence in UTF-8, but the line ends after 85, so it is read as
    // Windows-1252: é and the ellipsis.
    QTest::newRow("Windows-1252 line") << mixed << "1" << QString::fromUtf8("Olé…");
    QTest::newRow("UTF-8 after a Windows-1252 line")
        << mixed << "2" << QString::fromUtf8("“quoted”");
    QTest::newRow("Windows-1252 bytes that are valid UTF-8 read as UTF-8")
        << QByteArray("[EXCLAM]\n0=\xC3\xA9\n") << "0" << QString::fromUtf8("é");
    // ED A0 80 would be the surrogate U+D800, which UTF-8 does not allow. The line falls back to
    // Windows-1252: ED is í, A0 the no-break space and 80 the euro sign.
    QTest::newRow("surrogate in UTF-8 form is not UTF-8")
        << QByteArray("[EXCLAM]\n0=\xED\xA0\x80\n") << "0" << QString::fromUtf8("í\u00A0€");
    QTest::newRow("UTF-16 LE with its mark")
        << utf16("[EXCLAM]\r\n0=Grüß 😀\r\n", false, true) << "0" << QString::fromUtf8("Grüß 😀");
    QTest::newRow("UTF-16 BE with its mark")
        << utf16("[EXCLAM]\n0=日本語\n", true, true) << "0" << QString::fromUtf8("日本語");
    // The odd byte is half a unit and must neither spoil the text before it nor shift the pairs.
    QTest::newRow("UTF-16 with an odd last byte")
        << utf16("[EXCLAM]\n0=x\n", false, true) + '\x01' << "0" << QStringLiteral("x");
    // Without the mark the file is taken as bytes, with a NUL after each ASCII character, so no
    // line reads as [EXCLAM].
    QTest::newRow("UTF-16 without a mark is not UTF-16")
        << utf16("[EXCLAM]\n0=x\n", false, false) << "0" << QStringLiteral("<missing>");
}

void TestProfileFile::eachLineDecodedOnItsOwn() {
    QFETCH(QByteArray, file);
    QFETCH(QString, key);
    QFETCH(QString, expected);
    QCOMPARE(optionalText(settings::profile::readValue(file, u"EXCLAM", key)), expected);
}

void TestProfileFile::writeChangesOnlyItsLine_data() {
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("after");

    const QByteArray mixed = "; Gr\xFC\xDF"
                             "e\r\n[EXCLAM]\r\n0=Gr\xC3\xBC\xC3\x9F\r\n1=Ol\xE9\x85\r\n"
                             "[MERIDOLA]\r\n0=\x93"
                             "about\x94\r\n";
    // The new line is in UTF-8 because the file already has a UTF-8 line, the one of key 0. It
    // goes before [MERIDOLA], whose own key 0 must stay as it is.
    QTest::newRow("new key: every Windows-1252 and UTF-8 byte stays")
        << mixed << "2" << QString::fromUtf8("H\xC3\xA9")
        << QByteArray("; Gr\xFC\xDF"
                      "e\r\n[EXCLAM]\r\n0=Gr\xC3\xBC\xC3\x9F\r\n1=Ol\xE9\x85\r\n"
                      "2=H\xC3\xA9\r\n[MERIDOLA]\r\n0=\x93"
                      "about\x94\r\n");
    // Replacing a value can change the encoding of its line: the E9 of Olé becomes C3 A9, while
    // the Windows-1252 bytes in the comment and in [MERIDOLA] stay.
    QTest::newRow("replaced Windows-1252 line becomes UTF-8, the others stay")
        << mixed << "1" << QString::fromUtf8("Olé!")
        << QByteArray("; Gr\xFC\xDF"
                      "e\r\n[EXCLAM]\r\n0=Gr\xC3\xBC\xC3\x9F\r\n1=Ol\xC3\xA9!\r\n"
                      "[MERIDOLA]\r\n0=\x93"
                      "about\x94\r\n");
    QTest::newRow("UTF-16 LE: the line in UTF-16, the mark kept")
        << utf16("[EXCLAM]\r\n0=a\r\n1=\U0001F600\r\n", false, true) << "0"
        << QString::fromUtf8("Grüß")
        << utf16("[EXCLAM]\r\n0=Grüß\r\n1=\U0001F600\r\n", false, true);
    QTest::newRow("UTF-16 BE: a new key")
        << utf16("[EXCLAM]\n0=a\n", true, true) << "1" << QString::fromUtf8("日本")
        << utf16("[EXCLAM]\n0=a\n1=日本\n", true, true);
    QTest::newRow("UTF-16 LE: a new section after a last line without LF")
        << utf16("[A]\r\nx=1", false, true) << "0" << QStringLiteral("v")
        << utf16("[A]\r\nx=1\r\n[EXCLAM]\r\n0=v\r\n", false, true);
    // In big-endian every ASCII unit begins with the 00 that begins LF (00 0A) too.
    QTest::newRow("UTF-16 BE: a value emptied up to its LF")
        << utf16("[EXCLAM]\n0=ab\n", true, true) << "0" << QString()
        << utf16("[EXCLAM]\n0=\n", true, true);
    // The line x has no = but still counts as content, so the key goes after it and before the
    // blank line. The place must be found in whole units, not in single bytes.
    QTest::newRow("UTF-16 BE: a new key before the section's blank line")
        << utf16("[EXCLAM]\nx\n\n", true, true) << "0" << QStringLiteral("w")
        << utf16("[EXCLAM]\nx\n0=w\n\n", true, true);
    // The new text goes before the odd byte. Put after it, every unit of the new lines would be
    // shifted by one byte and unreadable.
    QTest::newRow("UTF-16 with an odd last byte: it stays last")
        << utf16("[EXCLAM]\n", false, true) + '\x7F' << "0" << QStringLiteral("v")
        << utf16("[EXCLAM]\n0=v\n", false, true) + '\x7F';
    // Two bytes, FF FE, are the whole file, and they alone decide that the new section is written
    // in UTF-16 little endian.
    QTest::newRow("only a UTF-16 mark") << utf16("", false, true) << "0" << QStringLiteral("v")
                                        << utf16("[EXCLAM]\n0=v\n", false, true);
    // 00 D8 is U+D800, a surrogate without its partner. Decoding and encoding the whole file could
    // replace it, so the untouched lines must be copied as bytes. The length 4 is given because
    // the literal contains NULs.
    QTest::newRow("lone surrogates in UTF-16 stay")
        << utf16("[EXCLAM]\n0=a\n", false, true) + QByteArray("\x00\xD8\n\x00", 4) << "0"
        << QStringLiteral("b")
        << utf16("[EXCLAM]\n0=b\n", false, true) + QByteArray("\x00\xD8\n\x00", 4);
}

void TestProfileFile::writeChangesOnlyItsLine() {
    QFETCH(QByteArray, before);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QByteArray, after);
    const std::optional<QByteArray> written = writeValue(before, u"EXCLAM", key, value);
    QVERIFY(written);
    // Compared as hex, so that a failure shows the bytes, NULs and invalid sequences included.
    QCOMPARE(written->toHex(' '), after.toHex(' '));
    QCOMPARE(optionalText(settings::profile::readValue(*written, u"EXCLAM", key)), value);
}

void TestProfileFile::randomBytesStayByteForByte() {
    // 64 KB of random bytes with line breaks: a write adds its section at the end and leaves
    // every byte before it.
    QRandomGenerator rng(20261224);
    QByteArray file(64 * 1024, Qt::Uninitialized);
    for (char& c : file) {
        c = char(rng.bounded(256));
        // Without any "[" no random line can be a header, so [DIGITAL] cannot exist yet and the
        // write has to add it at the end.
        if (c == '[')
            c = '(';
    }
    const std::optional<QByteArray> written = writeValue(file, u"DIGITAL", u"Show", u"1");
    QVERIFY(written);
    // A file that ends in LF gets the section directly; after another last byte a newline comes
    // first, so that the header starts its own line.
    const QByteArray added = file.endsWith('\n') ? "[DIGITAL]\nShow=1\n" : "\n[DIGITAL]\nShow=1\n";
    // The size and the beginning together show that exactly the expected number of bytes was
    // added, and all of them at the end.
    QCOMPARE(written->size(), file.size() + added.size());
    QVERIFY(written->startsWith(file));
    QCOMPARE(settings::profile::readInt(*written, u"DIGITAL", u"Show"), 1);
    // And a second write changes that line alone.
    const std::optional<QByteArray> again = writeValue(*written, u"DIGITAL", u"Show", u"0");
    QVERIFY(again);
    QCOMPARE(again->size(), written->size());
    // The last two bytes are the digit and its LF. The value goes from 1 to 0 at the same length,
    // so everything before them must be equal.
    QCOMPARE(again->first(again->size() - 2), written->first(written->size() - 2));
}

// Told which sections will be asked for, the reader keeps only their headers, and still finds
// any other section when one is asked for after all.
void TestProfileFile::expectedSections() {
    // The three kinds of line end and a second [a] are mixed on purpose: the headers that are
    // skipped must still be recognised after any of them.
    const QByteArray file = "[A]\r\nk=a\r\n[b]\nk=b\n[C]\rk=c\r[a]\nk=second a\n[D]\nk=d\n";
    settings::profile::Profile p(file);
    // The names are given in other case and with blanks, and must match the headers as they do in
    // a plain lookup.
    p.expectSections({QStringLiteral("a"), QStringLiteral(" C ")});
    QCOMPARE(p.value(u"A", u"k"), QStringLiteral("a"));
    QCOMPARE(p.value(u"c", u"K"), QStringLiteral("c"));
    QCOMPARE(p.value(u"D", u"k"), QStringLiteral("d")); // not expected
    // [b] stands before [C] and [D], which were already found, so a search for an unexpected
    // section must not merely go on from the last place. The lookups after it show that the
    // expected ones still answer the same.
    QCOMPARE(p.value(u"B", u"k"), QStringLiteral("b"));
    QCOMPARE(p.value(u"a", u"k"), QStringLiteral("a"));
    QCOMPARE(p.value(u"C", u"k"), QStringLiteral("c"));
    QCOMPARE(p.value(u"E", u"k"), std::nullopt);
    // A header of a letter no expected name begins with still ends the expected section before
    // it, and is passed over elsewhere.
    settings::profile::Profile r("[Zed]\nj=0\n[A]\nk=a\n [ zed ]\nj=z\n[a]\nj=second a\n");
    r.expectSections({QStringLiteral("a")});
    QCOMPARE(r.value(u"a", u"k"), QStringLiteral("a"));
    // Two wrong answers are possible here: z, if the header with blanks did not end [A], and
    // "second a", if the second section of the name were merged into the first.
    QCOMPARE(r.value(u"a", u"j"), std::nullopt);
    // A write of an expected section ends it where the next header begins.
    settings::profile::Profile q(file);
    q.expectSections({QStringLiteral("C")});
    // The key goes between k=c and [a], though [a] was not expected. Its line ends in CR LF,
    // although more lines of the file end in LF and the line above ends in CR.
    QCOMPARE(q.write(u"C", u"j", u"new"),
             QByteArray("[A]\r\nk=a\r\n[b]\nk=b\n[C]\rk=c\rj=new\r\n[a]\nk=second a\n[D]\nk=d\n"));
}

void TestProfileFile::sectionFilterReadsAsTheWholeFile_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("dropped"); // bytes that must not be kept
    QTest::newRow("line ends of every kind")
        << QByteArray("k=before any section\r\n[A]\r\nk=a\r\n[b]\nk=b\n[C]\rk=c\r"
                      "[a]\nk=second a\n[D]\nk=d\n")
        << QByteArray("k=b");
    // A bracket makes a header when blanks at most stand before it and a ] follows. The filter
    // must therefore keep [x], [c] and "[not a header" as lines of section a, but drop [Zed],
    // which is a header after a tab.
    QTest::newRow("headers in blanks, brackets inside lines and lines without a bracket")
        << QByteArray(" \t[ a ] trailing\nk=[x]\n[not a header\nj= [c]\n\t[Zed]\nk=z\n"
                      "[c ] \n   k=c\n[e]]\nk=e]\n")
        << QByteArray("k=z");
    // The same name stands once in UTF-8 and once in Windows-1252, and the test asks for it in
    // capitals, so the filter has to decode and fold names as the reader does.
    QTest::newRow("names in UTF-8 and Windows-1252")
        << QByteArray("[\xC3\x89t\xC3\xA9]\nk=utf8\n[\xC9t\xE9]\nk=1252\n[A]\nk=\xE9\n"
                      "[\xCE\xA9]\nk=omega\n")
        << QByteArray("k=omega");
    // The name of 70000 letters is one of the sections asked for, in the other case. Its header is
    // longer than the largest fixed piece of 4096 bytes, so it has to be recognised across many
    // pieces.
    QTest::newRow("a long line of each kind")
        << QByteArray("[A]\nk=" + QByteArray(100000, 'a') + "\n" + QByteArray(70000, ' ') + "\n[" +
                      QByteArray(70000, 'n') + "]\nk=long\n[D]\nk=dropped\n[C]\nk=c\n" +
                      QByteArray(70000, 'x'))
        << QByteArray("k=dropped");
    QTest::newRow("last line without a line end")
        << QByteArray("[b]\nk=b\n[C]\r\nk=c") << QByteArray("k=b");
    QTest::newRow("UTF-8 byte-order mark")
        << QByteArray("\xEF\xBB\xBF[A]\nk=a\n[b]\nk=b\n") << QByteArray("k=b");
    // Nothing can be dropped from this file, so the second column is empty and the test skips that
    // check. It demands the whole file instead.
    QTest::newRow("UTF-16, kept whole")
        << utf16("[A]\r\nk=a\r\n[b]\r\nk=b\r\n", false, true) << QByteArray();
    // Shorter than the UTF-8 mark of three bytes, so the filter has to decide about the start of
    // the file in finish, without ever having seen enough for it.
    QTest::newRow("two bytes") << QByteArray("[a") << QByteArray();
    QTest::newRow("empty") << QByteArray() << QByteArray();
}

// Fed in pieces of any size, the filter keeps what a reading of its sections needs, and only
// that.
void TestProfileFile::sectionFilterReadsAsTheWholeFile() {
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, dropped);
    const QStringList sections = {QStringLiteral("A"), QStringLiteral("c"),
                                  QString::fromUtf8("\xC3\x89T\xC3\x89"), QString(70000, u'N')};
    const Profile whole(file);
    SectionFilter atOnce(sections);
    atOnce.feed(file);
    const QByteArray keptAtOnce = atOnce.finish();
    // Pieces of one byte separate every CR from its LF and cut through the byte-order mark and
    // multi-byte letters; 2, 3 and 7 move the cuts to other places. The last size feeds the file
    // in one go, with at least 1 for the empty file.
    for (const qsizetype size : {qsizetype(1), qsizetype(2), qsizetype(3), qsizetype(7),
                                 qsizetype(4096), std::max<qsizetype>(file.size(), 1)}) {
        SectionFilter filter(sections);
        // The last piece is usually shorter than the others. Without std::min the slice would
        // reach past the end of the file, which sliced does not allow.
        for (qsizetype at = 0; at < file.size(); at += size)
            filter.feed(QByteArrayView(file).sliced(at, std::min(size, file.size() - at)));
        const QByteArray kept = filter.finish();
        // What is kept must not depend on where the pieces were cut, down to the byte, not just in
        // the values read from it.
        QCOMPARE(kept, keptAtOnce);
        const Profile cut(kept);
        for (const QString& section : sections) {
            for (const char16_t* key : {u"k", u"j"})
                QCOMPARE(cut.value(section, key), whole.value(section, key));
        }
        // The form and the mark decide how the bytes are decoded, so a filter that lost the mark
        // could change every value read later.
        QCOMPARE(cut.form(), whole.form());
        QCOMPARE(cut.hasBom(), whole.hasBom());
        if (whole.form() != Form::Bytes)
            QCOMPARE(kept, file);
        // Equal values alone would also come from a filter that keeps everything; this shows that
        // an unwanted section is really gone. On failure the first 200 bytes are printed, as some
        // rows are very long.
        if (!dropped.isEmpty())
            QVERIFY2(!kept.contains(dropped), kept.left(200).constData());
    }
}

void TestProfileFile::largeDamagedFile() {
    // Tens of megabytes: one line of 8 MB with no newline in it, then many short binary lines,
    // then the settings.
    QByteArray file(8 * 1024 * 1024, 'x');
    file += '\n';
    // All 256 byte values in order, CR and LF among them, so each copy makes several lines. The [
    // is never first in its line, so no copy adds a header.
    QByteArray junk;
    for (int i = 0; i < 256; ++i)
        junk += char(i);
    while (file.size() < 24 * 1024 * 1024)
        file += junk + '\n';
    file += "[DIGITAL]\nShow=1\n";
    QCOMPARE(settings::profile::readInt(file, u"DIGITAL", u"Show"), 1);
    const std::optional<QByteArray> written = writeValue(file, u"DIGITAL", u"Shade", u"1");
    QVERIFY(written);
    // Compares the decoded texts, so the new key must be the one change, at the very end, in the
    // last section and with the LF the file uses.
    QCOMPARE(decode(*written).text, decode(file).text + QStringLiteral("Shade=1\n"));
    QCOMPARE(settings::profile::readInt(*written, u"DIGITAL", u"Shade"), 1);
}

// The tests need no window system, so a main without a GUI application is enough. The moc include
// after it is needed because the class with Q_OBJECT is defined in a source file.
QTEST_GUILESS_MAIN(TestProfileFile)
#include "tst_profilefile.moc"
