// A write of MERIDOLA.INI that fails, on real files: the file keeps every byte, the write says
// why in the system's words, the options go back to what the file holds, and one box tells
// the user of a whole burst of failures.
#include "platform/ProgramTitles.h"
#include "settings/Options.h"
#include "settings/Settings.h"
#include "settings/SettingsTable.h"
#include "support/FakeServices.h"
#include "support/FileSizeLimit.h"
#include "WriterChild.h"

#include <QSignalSpy>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>
#include <memory>
#include <sys/stat.h>

using namespace settings;

namespace {

QString systemText(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

const uid_t Nobody = 65534;

} // namespace

class TestWriteFailure : public QObject {
    Q_OBJECT

private slots:
    void init() { m_fakes = std::make_unique<fakes::ScopedFakes>(); }
    void cleanup() { m_fakes.reset(); }

    void failedWriteKeepsTheFileAndSaysWhy_data();
    void failedWriteKeepsTheFileAndSaysWhy();
    void fullFileSystem();
    void optionsGoBackAndOneBoxTellsABurst();
    void boxBeforeTheEnd();

private:
    std::unique_ptr<fakes::ScopedFakes> m_fakes;
    QString folder() const { return m_fakes->settingsDir.path; }
    QString iniPath() const { return m_fakes->settingsDir.iniPath(); }
};

void TestWriteFailure::failedWriteKeepsTheFileAndSaysWhy_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("error");
    QTest::newRow("over the file-size limit") << "limit" << EFBIG;
    QTest::newRow("read-only file") << "read-only file" << EACCES;
    QTest::newRow("file of another user") << "other owner" << EACCES;
    QTest::newRow("read-only folder, no file yet") << "read-only folder" << EACCES;
    QTest::newRow("folder is a file") << "not a folder" << ENOTDIR;
}

void TestWriteFailure::failedWriteKeepsTheFileAndSaysWhy() {
    QFETCH(QString, how);
    QFETCH(int, error);
    const bool root = ::geteuid() == 0;
    if (how == u"other owner" && !root)
        QSKIP("only root can make a file of another user's");
    // Root may write anything: the writer runs as nobody where rights are what fails.
    const bool asNobody =
        root && (how == u"read-only file" || how == u"other owner" || how == u"read-only folder");
    const QByteArray old = "[EXCLAM]\r\n0=Cr\xE8me\r\n; mine\r\n[DIGITAL]\r\nShow=0\r\n";
    QString dir = folder() + QStringLiteral("/settings");
    QVERIFY(QDir().mkpath(dir));
    Writer writer;
    if (asNobody)
        copyWriterInto(folder() + QStringLiteral("/bin"), writer);
    QVERIFY(::chmod(QFile::encodeName(folder()).constData(), 0755) == 0);
    const QByteArray d = QFile::encodeName(dir);
    const QByteArray ini = QFile::encodeName(dir + QStringLiteral("/MERIDOLA.INI"));
    qint64 limit = -1;
    bool hasFile = true;
    if (how == u"limit") {
        QVERIFY(putFile(dir + QStringLiteral("/MERIDOLA.INI"), old));
        limit = old.size();
    } else if (how == u"read-only file" || how == u"other owner") {
        QVERIFY(putFile(dir + QStringLiteral("/MERIDOLA.INI"), old));
        QVERIFY(::chmod(d.constData(), 0777) == 0); // a new file could be made beside it
        QVERIFY(::chmod(ini.constData(), how == u"other owner" ? 0644 : 0444) == 0);
        if (asNobody && how == u"read-only file")
            QVERIFY(::chown(ini.constData(), Nobody, Nobody) == 0);
    } else if (how == u"read-only folder") {
        hasFile = false;
        QVERIFY(::chmod(d.constData(), 0555) == 0);
        if (asNobody)
            QVERIFY(::chown(d.constData(), Nobody, Nobody) == 0);
    } else {
        hasFile = false;
        QVERIFY(putFile(dir + QStringLiteral("/x"), "not a folder"));
        dir += QStringLiteral("/x");
    }

    QByteArray output;
    QCOMPARE(runWriter(dir, QStringLiteral("Shade"), QString(100, u'1'),
                       asNobody ? Nobody : ::geteuid(), limit, writer, &output),
             0);
    const QList<QByteArray> lines = output.split('\n');
    QCOMPARE(QString::fromUtf8(lines.value(0)), QStringLiteral("not written: ") + dir +
                                                    QStringLiteral("/MERIDOLA.INI: ") +
                                                    systemText(error));
    if (hasFile) {
        QCOMPARE(fileBytes(dir + QStringLiteral("/MERIDOLA.INI")), old);
        QCOMPARE(QDir(dir).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden),
                 QStringList{QStringLiteral("MERIDOLA.INI")});
    } else {
        QVERIFY(!QFile::exists(dir + QStringLiteral("/MERIDOLA.INI")));
    }
    ::chmod(d.constData(), 0755);
}

// A file system with no room left: a small tmpfs mounted in a mount namespace of the writer's
// own, which no other process sees and which goes with it.
void TestWriteFailure::fullFileSystem() {
    QTemporaryDir mountPoint;
    QVERIFY(mountPoint.isValid());
    QByteArray old = "[DIGITAL]\nShow=0\n; ";
    old += QByteArray(3000, 'n') + '\n';
    const QString oldFile = folder() + QStringLiteral("/old.ini");
    QVERIFY(putFile(oldFile, old));
    // An ordinary user gets the right to mount in a user namespace of the writer's own.
    QStringList namespaces{QStringLiteral("--mount")};
    if (::geteuid() != 0)
        namespaces << QStringLiteral("--user") << QStringLiteral("--map-root-user");
    QProcess child;
    child.start(QStringLiteral("unshare"),
                namespaces +
                    QStringList{QStringLiteral("sh"), QStringLiteral("-c"),
                                QStringLiteral(
                                    "mount -t tmpfs -o size=4k tmpfs \"$0\" || exit 77; "
                                    "cp \"$1\" \"$0/MERIDOLA.INI\" && exec \"$2\" \"$0\" DIGITAL "
                                    "Shade \"$3\""),
                                mountPoint.path(), oldFile, QStringLiteral(WRITE_ONCE),
                                QString(2000, u'1')});
    QVERIFY(child.waitForFinished(30000));
    if (child.exitStatus() != QProcess::NormalExit || child.exitCode() == 77 ||
        (child.exitCode() != 0 && child.readAllStandardError().contains("unshare")))
        QSKIP("no mount namespace of our own here");
    QCOMPARE(child.exitCode(), 0);
    const QList<QByteArray> lines = child.readAllStandardOutput().split('\n');
    QCOMPARE(QString::fromUtf8(lines.value(0)),
             QStringLiteral("not written: ") + mountPoint.path() +
                 QStringLiteral("/MERIDOLA.INI: ") + systemText(ENOSPC));
    QCOMPARE(QByteArray::fromHex(lines.value(1)), old);
}

void TestWriteFailure::optionsGoBackAndOneBoxTellsABurst() {
    const QByteArray old = "[DIGITAL]\nShade=1\n[EXCLAM]\n3=Crikey\n";
    QVERIFY(putFile(iniPath(), old));
    Options options(m_fakes->feedback);
    options.load();
    QSignalSpy changed(&options, &Options::changed);
    QSignalSpy failed(&options, &Options::writeFailed);
    fakes::FakeFeedback& ui = m_fakes->feedback;
    {
        // Every one of these makes the file longer than it may grow.
        const FileSizeLimit limit(old.size());
        QVERIFY(limit.ok());
        QVERIFY(!options.setValue(keys::DigitalShow, 1));
        QVERIFY(!options.setValue(keys::CedantPre, 1));
        QVERIFY(!options.setText(keys::PunctuationMark, QStringLiteral("!")));
        QVERIFY(!options.replaceElement(keys::Greeting, 3, QStringLiteral("Bonzer mate")));
    }
    // What is held is what the file holds, and the windows were told.
    QCOMPARE(options.value(keys::DigitalShow), 0);
    QCOMPARE(options.value(keys::CedantPre), 0);
    QCOMPARE(options.text(keys::PunctuationMark), QStringLiteral("."));
    QCOMPARE(options.text(keys::Greeting, 3), QStringLiteral("Crikey"));
    QCOMPARE(failed.size(), 4);
    QCOMPARE(failed.at(0).at(0).value<const Setting*>(), &keys::DigitalShow);
    QCOMPARE(changed.size(), 4);
    QCOMPARE(fileBytes(iniPath()), old);

    // One box for the burst, once the program is back in its event loop.
    QVERIFY(ui.boxes.isEmpty());
    QCoreApplication::processEvents();
    QCOMPARE(ui.boxes.size(), 1);
    QCOMPARE(ui.boxes[0].caption, platform::kVersionedTitle);
    QCOMPARE(ui.boxes[0].icon, platform::MsgIcon::Exclamation);
    QCOMPARE(ui.boxes[0].beepsBefore, 1);
    QVERIFY(ui.boxes[0].text.contains(iniPath()));
    QVERIFY(ui.boxes[0].text.contains(systemText(EFBIG)));
    QCoreApplication::processEvents();
    QCOMPARE(ui.boxes.size(), 1);

    // A write that goes through afterwards is not told; the next failure is, in a box of its own.
    QVERIFY(options.setValue(keys::DigitalShow, 1));
    QCOMPARE(fileBytes(iniPath()), QByteArray("[DIGITAL]\nShade=1\nShow=1\n[EXCLAM]\n3=Crikey\n"));
    {
        const FileSizeLimit limit(8);
        QVERIFY(limit.ok());
        QVERIFY(!options.setValue(keys::OnTopFloat, 1));
    }
    QCoreApplication::processEvents();
    QCOMPARE(ui.boxes.size(), 2);
}

// Where no event loop follows (the program ends), the box is shown when asked for.
void TestWriteFailure::boxBeforeTheEnd() {
    QVERIFY(putFile(iniPath(), "[POSITION]\nLeft= 15\n"));
    Options options(m_fakes->feedback);
    options.load();
    {
        const FileSizeLimit limit(4);
        QVERIFY(limit.ok());
        QVERIFY(!options.setValue(keys::PositionTop, 300, Options::Write::Always));
    }
    options.reportWriteFailures();
    QCOMPARE(m_fakes->feedback.boxes.size(), 1);
    QCoreApplication::processEvents();
    QCOMPARE(m_fakes->feedback.boxes.size(), 1);
}

QTEST_GUILESS_MAIN(TestWriteFailure)
#include "tst_writefailure.moc"
