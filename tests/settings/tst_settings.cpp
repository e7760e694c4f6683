// The five settings operations and the typed readers on a real file in a temporary folder.
#include "settings/Options.h"
#include "settings/Settings.h"
#include "settings/SettingsTable.h"
#include "support/FakeServices.h"
#include "support/FileSizeLimit.h"
#include "WriterChild.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <grp.h>
#include <memory>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

using namespace settings;

namespace {

// Uses lstat, so a symlink is reported as the link itself and not as what it points to. When the
// call fails, st_mode is 0, which matches no file type, so a type or mode check on a missing path
// fails instead of reading stale values.
struct stat statOf(const QString& path) {
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        st.st_mode = 0;
    return st;
}

// Hidden and System are needed so that stray temporaries, FIFOs and links to devices show up too.
// The names come in QDir's default order, by name ignoring case, which callers that compare with a
// fixed list depend on.
QStringList entries(const QString& folder) {
    return QDir(folder).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden |
                                  QDir::System);
}

// A read that blocks (a FIFO opened for reading waits for a writer) ends the test program
// instead of hanging it.
struct HangGuard {
    // The default action of SIGALRM ends the process. A process has a single alarm, so a second
    // guard alive at the same time would replace the first one's deadline, and whichever is
    // destroyed first would cancel it.
    explicit HangGuard(unsigned seconds) { ::alarm(seconds); }
    ~HangGuard() { ::alarm(0); }
};

} // namespace

// Qt Test runs the private slots in the order of their declaration. A slot whose name ends in
// _data fills the table for the slot of the same name without that ending, which then runs once
// for each row. Tests reach the settings code through the fakes in m_fakes, so a test changes the
// folder there and not in the environment.
class TestSettings : public QObject {
    Q_OBJECT

private slots:
    // Runs before each test and each data row. Tests that begin by checking that no file exists
    // rely on this fresh set.
    void init() { m_fakes = std::make_unique<fakes::ScopedFakes>(); }
    // Resetting here destroys the old fakes before init builds new ones. Left to the assignment in
    // init, the new object would be constructed while the old one was still alive.
    void cleanup() { m_fakes.reset(); }

    void firstWriteCreatesTheFileWithThatKeyOnly();
    void firstWriteCreatesTheFolder();
    void everyCallFormsThePathAfresh();
    void defaultsComeFromTheTable();
    void onlyOneGreetingInTheFile();
    void namesDifferingInCaseAreFound();
    void writtenIntegers_data();
    void writtenIntegers();
    void longTextReadsAs127();
    void flagsAreOnWhenNonzero();
    void checkIniFile_data();
    void checkIniFile();
    void failedWriteLeavesTheOldFile();
    void unreadableFileIsNotReplaced();
    void noSettingsFolder();
    void optionsLoadEveryKeyOnce();
    void optionsWriteOnlyWhatChanges();
    void optionsAlwaysWriteWhenAsked();
    void onlyARegularFileIsRead_data();
    void onlyARegularFileIsRead();
    void fileSizeLimitIsAFailedWrite();
    void writesInPlaceWhereNoNewFileCanBeMade_data();
    void writesInPlaceWhereNoNewFileCanBeMade();
    void keepsModeAndOwner_data();
    void keepsModeAndOwner();
    void leftoverTemporaries_data();
    void leftoverTemporaries();
    void snapshotScope();

private:
    std::unique_ptr<fakes::ScopedFakes> m_fakes;
    // Asks the fake folder on each call, so the result follows a test that changes
    // settingsDir.path halfway through.
    QString iniPath() const { return m_fakes->settingsDir.iniPath(); }
};

// Compares whole files byte by byte, so an extra key, a blank line or another order of sections
// fails. Sections are expected in the order in which they were first written.
void TestSettings::firstWriteCreatesTheFileWithThatKeyOnly() {
    QVERIFY(!QFile::exists(iniPath()));
    QCOMPARE(IniPath(), iniPath());
    WriteIniText(QStringLiteral("EXCLAM"), QStringLiteral("0"), QStringLiteral("G'day"));
    QCOMPARE(fileBytes(iniPath()), QByteArray("[EXCLAM]\n0=G'day\n"));
    QCOMPARE(ReadText(keys::Greeting, 0), QStringLiteral("G'day"));
    QCOMPARE(ReadText(keys::Greeting, 1), QStringLiteral("Struth"));

    // Two new sections go to the end of the file, while the second write of greeting 0 replaces
    // its line where it stands: G'day becomes Crikey and [EXCLAM] stays first.
    WriteInt(keys::DigitalShow, 1);
    WriteText(keys::PunctuationMark, QStringLiteral("!"));
    WriteText(keys::Greeting, 0, QStringLiteral("Crikey"));
    QCOMPARE(fileBytes(iniPath()),
             QByteArray("[EXCLAM]\n0=Crikey\n[DIGITAL]\nShow=1\n[PUNCTUATION]\nMark=!\n"));
}

void TestSettings::firstWriteCreatesTheFolder() {
    // Two levels are missing, so the write has to create the whole chain of folders and not just
    // the last one.
    m_fakes->settingsDir.path += QStringLiteral("/not/yet");
    WriteInt(keys::OnTopFloat, 1);
    QCOMPARE(fileBytes(iniPath()), QByteArray("[ON_TOP]\nFloat=1\n"));
    QCOMPARE(ReadInt(keys::OnTopFloat), 1);
}

// Guards against caching either the path or the content between calls. Outside a SnapshotScope
// each read has to form the path and open the file again.
void TestSettings::everyCallFormsThePathAfresh() {
    fakes::FakeSettingsDir& dir = m_fakes->settingsDir;
    QVERIFY(putFile(iniPath(), "[CEDANT]\npre=1\n"));
    QCOMPARE(ReadInt(keys::CedantPre), 1);

    // Changed by another program between two calls.
    QVERIFY(putFile(iniPath(), "[CEDANT]\npre=0\nante=1\n"));
    QCOMPARE(ReadInt(keys::CedantPre), 0);
    QCOMPARE(ReadInt(keys::CedantAnte), 1);

    // The folder moves.
    const QString first = dir.path;
    dir.path = first + QStringLiteral("/elsewhere");
    // The first folder's file holds ante=1, so a 0 here shows that the read went to the new
    // folder, where there is no file yet.
    QCOMPARE(ReadInt(keys::CedantAnte), 0);
    WriteInt(keys::CedantAnte, 1);
    dir.path = first;
    QCOMPARE(fileBytes(iniPath()), QByteArray("[CEDANT]\npre=0\nante=1\n"));
}

// Walks the whole table with no file present, so each value read can only be a default. Integers
// default to 0 and texts to what TextDefault gives for their setting.
void TestSettings::defaultsComeFromTheTable() {
    QVERIFY(!QFile::exists(iniPath()));
    QStringList seen;
    for (const Setting* key : AllSettings()) {
        const Setting& s = *key;
        for (int i = 0; i < s.count; ++i) {
            seen << SectionName(s) + u'/' + KeyName(s, i);
            // The kind decides which reader fits: integers go through ReadInt, lists need the
            // element's index, and a single text is read without one.
            if (s.kind == Kind::Integer)
                QCOMPARE(ReadInt(s), 0);
            else if (s.isList())
                QCOMPARE(ReadText(s, i), TextDefault(s));
            else
                QCOMPARE(ReadText(s), TextDefault(s));
        }
    }
    // The sum is 29, one for each element of each setting. Adding a key to the table, or changing
    // the length of a list, means changing this sum as well.
    QCOMPARE(seen.size(), 3 + 7 + 10 + 1 + 4 + 4);
    // The loop compares the readers with the table itself, so a wrong default in the table would
    // pass there. These lines pin the actual words.
    QCOMPARE(ReadText(keys::Greeting, 9), QStringLiteral("Struth"));
    QCOMPARE(ReadText(keys::PunctuationMark), QStringLiteral("."));
    QCOMPARE(ReadText(keys::SmallInterval, 3), QStringLiteral("bit"));
    QCOMPARE(ReadText(keys::About, 0), QStringLiteral("about"));
    QVERIFY(!QFile::exists(iniPath())); // reading never fills the file with defaults
}

// Each list element falls back on its own: one greeting in the file does not make the other nine
// empty, and missing sections do not disturb those that are there.
void TestSettings::onlyOneGreetingInTheFile() {
    QVERIFY(putFile(iniPath(), "[EXCLAM]\n0=Crikey\n"));
    QCOMPARE(ReadText(keys::Greeting, 0), QStringLiteral("Crikey"));
    for (int i = 1; i < 10; ++i)
        QCOMPARE(ReadText(keys::Greeting, i), QStringLiteral("Struth"));
    QCOMPARE(ReadText(keys::PunctuationMark), QStringLiteral("."));
    QCOMPARE(ReadText(keys::About, 2), QStringLiteral("about"));
    QCOMPARE(ReadInt(keys::DigitalShow), 0);
}

// Matching has to ignore case in both directions: the file's spelling differs from the table's,
// and the direct calls use a third spelling, such as On_Top and float against [on_top] and FLOAT.
void TestSettings::namesDifferingInCaseAreFound() {
    QVERIFY(putFile(iniPath(), "[on_top]\nFLOAT=1\n[Exclam]\n3=Strewth\n[punctuation]\nmark=!\n"));
    QCOMPARE(ReadInt(keys::OnTopFloat), 1);
    QCOMPARE(ReadText(keys::Greeting, 3), QStringLiteral("Strewth"));
    QCOMPARE(ReadIniInt(QStringLiteral("On_Top"), QStringLiteral("float")), 1);
    QCOMPARE(
        ReadIniText(QStringLiteral("PUNCTUATION"), QStringLiteral("Mark"), QStringLiteral(".")),
        QStringLiteral("!"));
}

// The line column holds the exact bytes expected after the section header, and readBack what
// ReadInt then returns. The two are separate because a value can be stored in full and still read
// as something else.
void TestSettings::writtenIntegers_data() {
    QTest::addColumn<const Setting*>("key");
    QTest::addColumn<int>("value");
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<int>("readBack");

    // A position that is not negative is written with a leading blank, and the quotes keep that
    // blank in the value. ReadInt still has to get 1440 out of it.
    QTest::newRow("Left, leading blank")
        << &keys::PositionLeft << 1440 << QByteArray("Left=\" 1440\"") << 1440;
    QTest::newRow("Top 0, leading blank")
        << &keys::PositionTop << 0 << QByteArray("Top=\" 0\"") << 0;
    // A negative position gets neither blank nor quotes. It stays in the file as -300, but reads
    // back as 0.
    QTest::newRow("Left off the screen")
        << &keys::PositionLeft << -300 << QByteArray("Left=-300") << 0;
    QTest::newRow("Centre") << &keys::PositionCentre << 1 << QByteArray("Centre=1") << 1;
    QTest::newRow("a flag") << &keys::DigitalShow << 1 << QByteArray("Show=1") << 1;
}

void TestSettings::writtenIntegers() {
    QFETCH(const Setting*, key);
    QFETCH(int, value);
    QFETCH(QByteArray, line);
    QFETCH(int, readBack);
    const Setting& s = *key;
    WriteInt(s, value);
    // Builds the whole file from the row. For Left and 1440 that is [POSITION], then Left=" 1440",
    // each ended by a line feed.
    const QByteArray expected = '[' + QByteArray(s.section) + "]\n" + line + '\n';
    QCOMPARE(fileBytes(iniPath()), expected);
    QCOMPARE(ReadInt(s), readBack);
}

void TestSettings::longTextReadsAs127() {
    // Of the 200 characters a read returns the first 127, which are the 100 a's and 27 of the b's.
    // Using two letters shows that the cut keeps the start of the text.
    const QString longText = QString(100, u'a') + QString(100, u'b');
    WriteText(keys::Greeting, 4, longText);
    QCOMPARE(ReadText(keys::Greeting, 4), longText.left(127));
    QVERIFY(fileBytes(iniPath()).contains(longText.toLatin1())); // kept whole in the file
}

// "-1", as several Windows programs write true, is on for every flag; a position is no flag.
void TestSettings::flagsAreOnWhenNonzero() {
    // The file also has CRLF line ends and a blank before one value, neither of which may turn a
    // flag off. Left=-300 is there for contrast: a negative position reads as 0, while a negative
    // flag has to count as on.
    QVERIFY(putFile(iniPath(), "[POSITION]\r\nCentre=-1\r\nLeft=-300\r\n[DIGITAL]\r\nShow= -1\r\n"
                               "Shade=0\r\n"));
    Options options(m_fakes->feedback);
    options.load();
    QVERIFY(options.isOn(keys::PositionCentre));
    QVERIFY(options.isOn(keys::DigitalShow));
    QVERIFY(!options.isOn(keys::DigitalShade));
    QCOMPARE(options.value(keys::PositionLeft), 0);
}

void TestSettings::checkIniFile_data() {
    QTest::addColumn<QString>("setup");
    QTest::addColumn<bool>("warned");

    QTest::newRow("file there") << "file" << false;
    // Only the presence of the file matters to the check, not its content, so an empty file brings
    // no warning.
    QTest::newRow("empty file there") << "empty" << false;
    QTest::newRow("no file") << "none" << true;
    QTest::newRow("no folder") << "nofolder" << true;
    // Something exists at the path here, but a folder cannot be read as settings and so counts as
    // a missing file.
    QTest::newRow("a folder of that name") << "folder" << true;
}

// Prepares one of the five situations, runs the check once and looks at what the fake feedback
// recorded. The "none" row needs no preparation, since a fresh settings folder has no file.
void TestSettings::checkIniFile() {
    QFETCH(QString, setup);
    QFETCH(bool, warned);
    fakes::FakeSettingsDir& dir = m_fakes->settingsDir;
    if (setup == u"file")
        QVERIFY(putFile(iniPath(), "[DIGITAL]\nShow=1\n"));
    else if (setup == u"empty")
        QVERIFY(putFile(iniPath(), ""));
    else if (setup == u"nofolder")
        dir.path += QStringLiteral("/missing");
    else if (setup == u"folder")
        QVERIFY(QDir().mkpath(iniPath()));

    const fakes::FakeFeedback& fb = m_fakes->feedback;
    CheckIniFile(m_fakes->feedback);
    // Has to return here: no box was recorded, and first() on an empty list is not allowed.
    if (!warned) {
        QCOMPARE(fb.beeps, 0);
        QCOMPARE(fb.boxes.size(), 0);
        return;
    }
    QCOMPARE(fb.beeps, 1);
    QCOMPARE(fb.boxes.size(), 1);
    const fakes::FakeFeedback::Box& box = fb.boxes.first();
    // The box noted how many beeps came before it, so 1 shows that the beep sounds first and the
    // box follows.
    QCOMPARE(box.beepsBefore, 1);
    QCOMPARE(box.caption, QString::fromUtf8("Meridola! \xC2\xA9: WARNING! WARNING!"));
    QCOMPARE(box.icon, platform::MsgIcon::Exclamation);
    QCOMPARE(box.buttons, platform::MsgButtons::Ok);
    QCOMPARE(box.text, QString::fromUtf8("Can't find the MERIDOLA.INI file. Without it,\n\r"
                                         "MERIDOLA! \xC2\xA9 will not run properly.\n\r\n\r"
                                         "Please leave the programme, find the .INI file,\n\r"
                                         "put it in the WINDOWS (eg C:\\WIN or C:\\WIN31\n\r"
                                         "or whatever) directory, then restart Plannova.\n\r\n\r"
                                         "You may have to reload MERIDOLA! \xC2\xA9."));
    // The program goes on with the defaults.
    QCOMPARE(ReadText(keys::Greeting, 0), QStringLiteral("Struth"));
}

// A write that fails partway must leave the old bytes, the comment line included, and no partial
// file beside them.
void TestSettings::failedWriteLeavesTheOldFile() {
    const QByteArray old = "[EXCLAM]\n0=Crikey\n; mine\n[DIGITAL]\nShow=1\n";
    QVERIFY(putFile(iniPath(), old));

    // Files may grow no larger than the old one: the new, longer file cannot be written.
    FileSizeLimit limit(old.size());
    QVERIFY(limit.ok());
    // The old file has 42 bytes, which is also the limit. This greeting adds a line of 203 bytes,
    // so the new content would need 245.
    WriteText(keys::Greeting, 1, QString(200, u'g'));
    // The limit has to go before the last write of this test: its line of 9 bytes makes the file
    // 51 bytes long, still above the old size.
    QVERIFY(limit.lift());

    QCOMPARE(fileBytes(iniPath()), old);
    QCOMPARE(QDir(m_fakes->settingsDir.path).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
             QStringList{QStringLiteral("MERIDOLA.INI")});
    // And the next write that can succeed does.
    WriteText(keys::Greeting, 1, QStringLiteral("Bonzer"));
    QCOMPARE(ReadText(keys::Greeting, 1), QStringLiteral("Bonzer"));
    QCOMPARE(ReadInt(keys::DigitalShow), 1);
}

void TestSettings::unreadableFileIsNotReplaced() {
    if (geteuid() == 0)
        QSKIP("root reads every file: an unreadable file cannot be made");
    const QByteArray old = "[EXCLAM]\n0=Crikey\n";
    QVERIFY(putFile(iniPath(), old));
    // Leaves the owner write permission only. A write must read the file first to keep the other
    // keys, so when that read fails it has to give up; writing just the new key would lose the
    // greeting.
    QVERIFY(QFile::setPermissions(iniPath(), QFile::WriteOwner));
    WriteInt(keys::DigitalShow, 1);
    // Read permission has to be back before fileBytes can compare the content.
    QVERIFY(QFile::setPermissions(iniPath(), QFile::ReadOwner | QFile::WriteOwner));
    QCOMPARE(fileBytes(iniPath()), old);
}

// The adaptor knows no settings folder: every read gives its default, every write is lost.
void TestSettings::noSettingsFolder() {
    m_fakes->settingsDir.path.clear();
    QCOMPARE(WindowsDir(), QString());
    // With no folder the path must be empty as a whole. A bare "/MERIDOLA.INI" would point into
    // the root folder.
    QCOMPARE(IniPath(), QString());
    WriteInt(keys::DigitalShow, 1);
    QCOMPARE(ReadInt(keys::DigitalShow), 0);
    QCOMPARE(ReadText(keys::About, 1), QStringLiteral("about"));
    CheckIniFile(m_fakes->feedback);
    QCOMPARE(m_fakes->feedback.boxes.size(), 1);
}

// The options model reads the file once: what changes in the file afterwards is not seen.
void TestSettings::optionsLoadEveryKeyOnce() {
    QVERIFY(putFile(iniPath(), "[DIGITAL]\nShow=5\n[EXCLAM]\n3=Crikey\n[PUNCTUATION]\nMark=!\n"));
    Options options(m_fakes->feedback);
    options.load();
    // The number is kept as it was read, 5 and not 1. isOn only asks whether it is nonzero.
    QCOMPARE(options.value(keys::DigitalShow), 5);
    QVERIFY(options.isOn(keys::DigitalShow));
    QCOMPARE(options.value(keys::OnTopFloat), 0);
    QCOMPARE(options.text(keys::PunctuationMark), QStringLiteral("!"));
    QCOMPARE(options.list(keys::Greeting).size(), 10);
    QCOMPARE(options.text(keys::Greeting, 3), QStringLiteral("Crikey"));
    QCOMPARE(options.text(keys::Greeting, 4), QStringLiteral("Struth"));
    QCOMPARE(options.list(keys::SmallInterval), QStringList(4, QStringLiteral("bit")));
    QVERIFY(putFile(iniPath(), "[DIGITAL]\nShow=0\n"));
    // The file now says 0 but the model still holds 5, since only load() brought values in. A
    // direct ReadInt would see the 0.
    QCOMPARE(options.value(keys::DigitalShow), 5);
    // Loading writes nothing.
    QCOMPARE(fileBytes(iniPath()), QByteArray("[DIGITAL]\nShow=0\n"));
}

// A change is written at once and announced with its key; setting the value held writes and
// announces nothing.
void TestSettings::optionsWriteOnlyWhatChanges() {
    Options options(m_fakes->feedback);
    options.load();
    QSignalSpy changed(&options, &Options::changed);
    // Both values equal the defaults that load() took up, as there is no file. Had either been
    // written, the file would exist, and the check for "<no file>" below would fail.
    options.setValue(keys::DigitalShow, 0);
    options.setText(keys::PunctuationMark, QStringLiteral("."));
    QCOMPARE(changed.size(), 0);
    QCOMPARE(fileBytes(iniPath()), QByteArray("<no file>"));
    options.setValue(keys::DigitalShow, 1);
    QCOMPARE(changed.size(), 1);
    // The signal carries a pointer to the table's own entry, so receivers can tell settings apart
    // by address. A copy of the setting would not compare equal.
    QCOMPARE(changed.at(0).at(0).value<const Setting*>(), &keys::DigitalShow);
    QCOMPARE(fileBytes(iniPath()), QByteArray("[DIGITAL]\nShow=1\n"));
    options.setText(keys::PunctuationMark, QStringLiteral("!"));
    QCOMPARE(changed.size(), 2);
    // Reads from the file and not from the model, which shows that the change was written and not
    // just held.
    QCOMPARE(ReadText(keys::PunctuationMark), QStringLiteral("!"));
}

// The exit's position and a replaced list element are written even when unchanged, in the
// program's own spelling.
void TestSettings::optionsAlwaysWriteWhenAsked() {
    QVERIFY(putFile(iniPath(), "[POSITION]\nLeft=1800\n[EXCLAM]\n0= Crikey\n"));
    Options options(m_fakes->feedback);
    options.load();
    QSignalSpy changed(&options, &Options::changed);
    // The number is the same, so nothing is announced, yet the line is rewritten: Left=1800
    // becomes the form with the leading blank, which the text read below returns as " 1800".
    options.setValue(keys::PositionLeft, 1800, Options::Write::Always);
    QCOMPARE(changed.size(), 0);
    QCOMPARE(ReadIniText(QStringLiteral("POSITION"), QStringLiteral("Left"), {}),
             QStringLiteral(" 1800"));
    options.replaceElement(keys::Greeting, 0, QStringLiteral("Crikey"));
    // The old line had a blank after the equals sign and would not match this text, so finding it
    // shows that the element was written again.
    QVERIFY(fileBytes(iniPath()).contains("0=Crikey\n"));
}

void TestSettings::onlyARegularFileIsRead_data() {
    QTest::addColumn<QString>("thing");
    QTest::newRow("FIFO") << "fifo";
    // Reading this one would not block but would never reach an end, so it needs refusing just as
    // the FIFO does.
    QTest::newRow("symlink to /dev/zero") << "zero";
    QTest::newRow("folder") << "folder";
    QTest::newRow("symlink to a FIFO") << "fifo link";
}

// Puts something other than a regular file at the settings path, then runs the check, the reads
// and the writes against it. Afterwards the same thing must still be there, with nothing new
// beside it.
void TestSettings::onlyARegularFileIsRead() {
    QFETCH(QString, thing);
    const QString path = iniPath();
    const QString aside = m_fakes->settingsDir.dir.filePath(QStringLiteral("elsewhere"));
    if (thing == u"fifo") {
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else if (thing == u"fifo link") {
        QCOMPARE(::mkfifo(QFile::encodeName(aside).constData(), 0600), 0);
        QVERIFY(QFile::link(aside, path));
    } else if (thing == u"zero") {
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
    } else {
        QVERIFY(QDir().mkpath(path));
    }
    // Taken without following links, so for both symlink rows this is the link type. The same
    // comparison after the writes would fail if a regular file had been renamed over the link.
    const mode_t kind = statOf(path).st_mode & S_IFMT;

    const HangGuard guard(20);
    // Every read gives its default, the check warns, and the program runs on.
    {
        // Covers the snapshot's way of reading the file; the About read after the scope covers the
        // direct one. Both have to refuse the thing at the path.
        const SnapshotScope startUp;
        CheckIniFile(m_fakes->feedback);
        QCOMPARE(ReadInt(keys::DigitalShow), 0);
        QCOMPARE(ReadText(keys::Greeting, 0), QStringLiteral("Struth"));
    }
    QCOMPARE(ReadText(keys::About, 3), QStringLiteral("about"));
    QCOMPARE(m_fakes->feedback.boxes.size(), 1);
    // And nothing is ever written through it or in its place.
    WriteInt(keys::DigitalShow, 1);
    WriteText(keys::Greeting, 0, QStringLiteral("Crikey"));
    QCOMPARE(statOf(path).st_mode & S_IFMT, kind);
    QCOMPARE(ReadInt(keys::DigitalShow), 0);
    if (thing == u"fifo link")
        QCOMPARE(statOf(aside).st_mode & S_IFMT, mode_t(S_IFIFO));
    QStringList expected{QStringLiteral("MERIDOLA.INI")};
    if (thing == u"fifo link")
        expected.prepend(QStringLiteral("elsewhere"));
    QCOMPARE(entries(m_fakes->settingsDir.path), expected);
}

void TestSettings::fileSizeLimitIsAFailedWrite() {
    // A child with the signal at its default and a file-size limit of the old file's size: its
    // longer write fails, and it goes on to exit normally, the old file intact.
    const QByteArray old = "[EXCLAM]\n0=Crikey\n; mine\n[DIGITAL]\nShow=0\n";
    QVERIFY(putFile(iniPath(), old));
    // The old file and the limit are 42 bytes. A Shade line with 100 digits adds 107 bytes, which
    // makes 149, so the write cannot succeed. The child must still return 0 and not die from the
    // signal.
    QCOMPARE(runWriter(m_fakes->settingsDir.path, QStringLiteral("Shade"), QString(100, u'1'),
                       ::geteuid(), old.size()),
             0);
    QCOMPARE(fileBytes(iniPath()), old);
    QCOMPARE(entries(m_fakes->settingsDir.path), QStringList{QStringLiteral("MERIDOLA.INI")});
    // A write that fits under the limit lands.
    QCOMPARE(runWriter(m_fakes->settingsDir.path, QStringLiteral("Show"), QStringLiteral("1"),
                       ::geteuid(), old.size()),
             0);
    QCOMPARE(fileBytes(iniPath()), QByteArray("[EXCLAM]\n0=Crikey\n; mine\n[DIGITAL]\nShow=1\n"));
}

void TestSettings::writesInPlaceWhereNoNewFileCanBeMade_data() {
    QTest::addColumn<bool>("throughSymlink");
    QTest::addColumn<bool>("overSizeLimit");
    QTest::newRow("read-only folder, writable file") << false << false;
    QTest::newRow("symlink into a read-only folder") << true << false;
    // Written in place, a failed write has cut the old file short: its bytes are put back.
    QTest::newRow("in place, over the file-size limit") << false << true;
}

// Builds a folder in which the writer may change the settings file but cannot create another
// beside it. Writing a new file and renaming it is then impossible, and the content has to be
// written into the existing file.
void TestSettings::writesInPlaceWhereNoNewFileCanBeMade() {
    QFETCH(bool, throughSymlink);
    QFETCH(bool, overSizeLimit);
    // Root may write into any folder: the writer runs as nobody then.
    const bool root = ::geteuid() == 0;
    const uid_t writer = root ? 65534 : ::geteuid();
    QTemporaryDir base;
    QVERIFY(base.isValid());
    // QTemporaryDir makes a folder that only its owner can enter. Without these permissions a
    // writer running as another user could not reach the file inside.
    QVERIFY(QFile::setPermissions(
        base.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther |
                         QFile::ExeOther | QFile::ReadGroup | QFile::ExeGroup));
    const QString locked = base.filePath(QStringLiteral("locked"));
    QVERIFY(QDir().mkpath(locked));
    const QString file = locked + QStringLiteral("/MERIDOLA.INI");
    const QByteArray old = "; mine\n[DIGITAL]\nShow=0\n";
    QVERIFY(putFile(file, old));
    QCOMPARE(::chmod(QFile::encodeName(file).constData(), 0644), 0);
    if (root)
        QCOMPARE(::chown(QFile::encodeName(file).constData(), writer, writer), 0);
    // Comes after the file is made and handed over: once the folder is read-only, an ordinary user
    // could no longer create the file in it.
    QCOMPARE(::chmod(QFile::encodeName(locked).constData(), 0555), 0);

    QString folder = locked;
    // The link lies in a writable folder and its target in the locked one. Renaming a new file
    // over the link would work, but would cut it off from the file it points to.
    if (throughSymlink) {
        folder = base.filePath(QStringLiteral("mine"));
        QVERIFY(QDir().mkpath(folder));
        if (root)
            QCOMPARE(::chown(QFile::encodeName(folder).constData(), writer, writer), 0);
        QVERIFY(QFile::link(file, folder + QStringLiteral("/MERIDOLA.INI")));
    }
    Writer child;
    if (root) {
        // The other user may be unable to run the program from where it was built, so a copy goes
        // under the opened base folder.
        copyWriterInto(base.filePath(QStringLiteral("bin")), child);
        // A failed check inside the helper returns from the helper only, so this function has to
        // notice the failure and stop by itself.
        if (QTest::currentTestFailed())
            return;
    }
    // The old file has 24 bytes. Over the limit, 100 digits replace one and the content would need
    // 123, so the write fails after it has begun on the only copy.
    const int exit = overSizeLimit ? runWriter(folder, QStringLiteral("Show"), QString(100, u'1'),
                                               writer, old.size(), child)
                                   : runWriter(folder, QStringLiteral("Show"), QStringLiteral("1"),
                                               writer, -1, child);
    // Restored before the checks below, because each of them can leave the function, and
    // QTemporaryDir must be able to delete the file from this folder.
    QCOMPARE(::chmod(QFile::encodeName(locked).constData(), 0755), 0);
    if (exit == 126)
        QSKIP("cannot run the writer as another user here");
    QCOMPARE(exit, 0);
    QCOMPARE(fileBytes(file), overSizeLimit ? old : QByteArray("; mine\n[DIGITAL]\nShow=1\n"));
    QCOMPARE(statOf(file).st_mode & 07777, mode_t(0644));
    QCOMPARE(entries(locked), QStringList{QStringLiteral("MERIDOLA.INI")});
    if (throughSymlink) {
        // The link must still be a link, and the folder holding it must have gained no other
        // entry.
        QVERIFY(S_ISLNK(statOf(folder + QStringLiteral("/MERIDOLA.INI")).st_mode));
        QCOMPARE(entries(folder), QStringList{QStringLiteral("MERIDOLA.INI")});
    }
}

void TestSettings::keepsModeAndOwner_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("otherOwner");
    QTest::newRow("0644") << 0644 << false;
    QTest::newRow("0640") << 0640 << false;
    QTest::newRow("0600") << 0600 << false;
    // The group's write bit is one that a usual umask of 022 removes from new files, so this mode
    // survives only if it is set on purpose.
    QTest::newRow("0664, owned by another user") << 0664 << true;
}

void TestSettings::keepsModeAndOwner() {
    QFETCH(int, mode);
    QFETCH(bool, otherOwner);
    if (otherOwner && ::geteuid() != 0)
        QSKIP("only root can make a file of another user's");
    const QByteArray path = QFile::encodeName(iniPath());
    QVERIFY(putFile(iniPath(), "[DIGITAL]\nShow=0\n"));
    QCOMPARE(::chmod(path.constData(), mode_t(mode)), 0);
    // The user and group numbers differ from each other, so mixing them up would show in the
    // checks at the end.
    const uid_t uid = otherOwner ? 4321 : ::geteuid();
    const gid_t gid = otherOwner ? 4322 : ::getegid();
    if (otherOwner)
        QCOMPARE(::chown(path.constData(), uid, gid), 0);
    const ino_t before = statOf(iniPath()).st_ino;

    WriteInt(keys::DigitalShow, 1);
    QCOMPARE(fileBytes(iniPath()), QByteArray("[DIGITAL]\nShow=1\n"));
    const struct stat st = statOf(iniPath());
    // The old and the new file exist at the same moment, so they cannot share an inode number. An
    // equal number would mean that the file was written in place.
    QVERIFY(st.st_ino != before); // a new file, renamed over the old one
    QCOMPARE(st.st_mode & 07777, mode_t(mode));
    QCOMPARE(st.st_uid, uid);
    QCOMPARE(st.st_gid, gid);
}

// Each row names one entry to put beside the settings file, says what it is, and whether the
// cleaning may take it. Most rows guard entries that must stay.
void TestSettings::leftoverTemporaries_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind"); // "file", "other owner's file", "folder" or "symlink"
    QTest::addColumn<bool>("removed");
    // What a killed QSaveFile leaves: six letters, of both cases.
    for (const char* name : {"MERIDOLA.INI.AbCdEf", "MERIDOLA.INI.zzzzzZ", "MERIDOLA.INI.Qxwvyz"})
        QTest::newRow(name) << QString::fromLatin1(name) << QStringLiteral("file") << true;
    // Near misses, and names a user gives a copy of the file: six letters of one case are no
    // temporary of ours.
    for (const char* name :
         {"MERIDOLA.INI", "MERIDOLA.INI.AbCdE", "MERIDOLA.INI.AbCdEfG", "MERIDOLA.INI.Ab1dEf",
          "MERIDOLA.INI.bak", "meridola.ini.AbCdEf", "MERIDOLA.INIxAbCdEf", "OTHER.INI.AbCdEf",
          "MERIDOLA.INI.backup", "MERIDOLA.INI.BACKUP", "MERIDOLA.INI.before",
          "MERIDOLA.INI.BEFORE", "MERIDOLA.INI.zzzzzz"})
        QTest::newRow(name) << QString::fromLatin1(name) << QStringLiteral("file") << false;
    // Of the temporaries' form, but not a regular file of this user's.
    QTest::newRow("another user's file")
        << QStringLiteral("MERIDOLA.INI.AbCdEf") << QStringLiteral("other owner's file") << false;
    // Folder and Linked are also six letters of both cases, so the name alone would match. Only
    // the type of the entry keeps these two from being removed.
    QTest::newRow("folder") << QStringLiteral("MERIDOLA.INI.Folder") << QStringLiteral("folder")
                            << false;
    QTest::newRow("symlink") << QStringLiteral("MERIDOLA.INI.Linked") << QStringLiteral("symlink")
                             << false;
}

void TestSettings::leftoverTemporaries() {
    QFETCH(QString, name);
    QFETCH(QString, kind);
    QFETCH(bool, removed);
    if (kind == u"other owner's file" && ::geteuid() != 0)
        QSKIP("only root can make a file of another user's");
    const QString dir = m_fakes->settingsDir.path;
    QVERIFY(putFile(iniPath(), "[DIGITAL]\nShow=1\n"));
    const QString path = dir + u'/' + name;
    if (kind == u"folder") {
        QVERIFY(QDir().mkpath(path));
    } else if (kind == u"symlink") {
        QVERIFY(QFile::link(iniPath(), path));
    } else if (name != u"MERIDOLA.INI") {
        QVERIFY(putFile(path, "x"));
        if (kind == u"other owner's file")
            QCOMPARE(::chown(QFile::encodeName(path).constData(), 4321, 4322), 0);
    }

    RemoveLeftoverTemporaries();
    QStringList expected{QStringLiteral("MERIDOLA.INI")};
    // The settings file is in the list from the start, so its own row must not add it a second
    // time.
    if (!removed && name != u"MERIDOLA.INI")
        expected << name;
    expected.sort();
    QStringList left = entries(dir);
    // QStringList sorts with regard to case and the folder listing does not, so both lists are
    // sorted the same way before they are compared.
    left.sort();
    QCOMPARE(left, expected);
    QCOMPARE(fileBytes(iniPath()), QByteArray("[DIGITAL]\nShow=1\n"));
}

// Follows one scope from its first read through a removed file, a nested scope and a write, then
// checks that reads after the scope are direct again.
void TestSettings::snapshotScope() {
    QVERIFY(putFile(iniPath(), "[CEDANT]\npre=1\n[EXCLAM]\n0=Crikey\n[Notes]\nk=kept\n"));
    {
        const SnapshotScope startUp;
        QCOMPARE(ReadInt(keys::CedantPre), 1);
        // A section that none of the program's keys is in is found all the same.
        QCOMPARE(ReadIniText(QStringLiteral(" NOTES "), QStringLiteral("K"), {}),
                 QStringLiteral("kept"));
        // Read once: what another program does now is not seen by the reads of this scope,
        // not even the file going away...
        QVERIFY(QFile::remove(iniPath()));
        // The file is gone from the disk by now, but the check goes by the snapshot and so gives
        // no warning.
        CheckIniFile(m_fakes->feedback);
        QCOMPARE(m_fakes->feedback.boxes.size(), 0);
        QCOMPARE(ReadText(keys::Greeting, 0), QStringLiteral("Crikey"));
        {
            // The inner scope must share the outer snapshot: a fresh read would find no file and
            // give 0. Its end must not drop the snapshot either, as the read after it shows.
            const SnapshotScope nested;
            QCOMPARE(ReadInt(keys::CedantPre), 1);
        }
        QCOMPARE(ReadInt(keys::CedantPre), 1);

        // ...but a write reads the file as it is, and the next read sees the file afresh.
        QVERIFY(putFile(iniPath(), "[CEDANT]\npre=0\n; theirs\n"));
        // Writing from the snapshot would bring back pre=1 and the greeting and lose the other
        // program's comment. The new key goes at the end of its section, after that comment.
        WriteInt(keys::CedantAnte, 1);
        QCOMPARE(fileBytes(iniPath()), QByteArray("[CEDANT]\npre=0\n; theirs\nante=1\n"));
        QCOMPARE(ReadInt(keys::CedantPre), 0);
        // The file as it now stands has no [EXCLAM] section, so the default returns even though
        // the scope is still open and its snapshot had Crikey.
        QCOMPARE(ReadText(keys::Greeting, 0), QStringLiteral("Struth"));
    }
    // Outside a scope, every read reads the file.
    QVERIFY(putFile(iniPath(), "[CEDANT]\npre=1\n"));
    QCOMPARE(ReadInt(keys::CedantPre), 1);
    QVERIFY(putFile(iniPath(), "[CEDANT]\npre=0\n"));
    QCOMPARE(ReadInt(keys::CedantPre), 0);
}

// Runs the tests with a QCoreApplication, so no display is needed. The moc output is included
// below because the class with Q_OBJECT is declared in a source file and not in a header.
QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
