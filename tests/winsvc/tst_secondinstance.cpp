// Refusing a second copy: a live copy (a child process holding the lock) and a crashed one.
#include "support/FakeServices.h"
#include "winsvc/SecondInstance.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QtTest>

#include <csignal>
#include <cstdio>
#include <sys/types.h>

namespace {

// In the child: take the lock in the parent's runtime folder, say so, and hold it until
// stdin closes or the test kills us.
int HoldLock() {
    qputenv("XDG_RUNTIME_DIR", qgetenv("MERIDOLA_HOLD_LOCK"));
    fakes::ScopedFakes f;
    const bool refused = winsvc::RefuseSecondInstance();
    // Our own test folder, for the parent to remove should we be killed.
    std::printf("%s %s\n", refused ? "refused" : "holding",
                qgetenv("MERIDOLA_TEST_ROOT").constData());
    std::fflush(stdout);
    char c;
    while (std::fread(&c, 1, 1, stdin) == 1) {
    }
    return 0;
}

QString LockFile() {
    return QDir(qEnvironmentVariable("XDG_RUNTIME_DIR")).filePath(QStringLiteral("meridola.lock"));
}

} // namespace

class TstSecondInstance : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { winsvc::ReleaseSecondInstanceLock(); }
    void firstCopyRuns();
    void liveCopyRefusesAndCrashedCopyIsTakenOver();
    void runtimeDirMissingFallsBackToTemp();
    void leftoverTemporariesGoOnlyWithTheLock();

private:
    // Starts another copy of this program; its first word: "holding" or "refused".
    static QByteArray startCopy(QProcess& child, QString* folder = nullptr) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("MERIDOLA_HOLD_LOCK"), qEnvironmentVariable("XDG_RUNTIME_DIR"));
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), {});
        if (!child.waitForStarted(5000) || !child.waitForReadyRead(10000))
            return {};
        const QList<QByteArray> words = child.readLine().trimmed().split(' ');
        if (folder && words.size() > 1)
            *folder = QString::fromLocal8Bit(words[1]);
        return words.value(0);
    }
};

void TstSecondInstance::firstCopyRuns() {
    fakes::ScopedFakes f;
    QVERIFY(!winsvc::RefuseSecondInstance());
    QVERIFY(f.feedback.boxes.isEmpty());
    QVERIFY(QFileInfo::exists(LockFile()));
    // Asking again in the same process changes nothing.
    QVERIFY(!winsvc::RefuseSecondInstance());
    winsvc::ReleaseSecondInstanceLock();
    QVERIFY(!QFileInfo::exists(LockFile()));
}

void TstSecondInstance::liveCopyRefusesAndCrashedCopyIsTakenOver() {
    QProcess child;
    QString childFolder;
    QCOMPARE(startCopy(child, &childFolder), QByteArray("holding"));

    {
        fakes::ScopedFakes f;
        QVERIFY(winsvc::RefuseSecondInstance());
        QCOMPARE(f.feedback.boxes.size(), 1);
        const fakes::FakeFeedback::Box& box = f.feedback.boxes.first();
        QCOMPARE(box.caption, QStringLiteral("Meridola!  1.2"));
        QCOMPARE(box.text, QStringLiteral("TST_SECONDINSTANCE.EXE is already running."));
        QCOMPARE(box.icon, platform::MsgIcon::Exclamation);
        QCOMPARE(box.buttons, platform::MsgButtons::Ok);
        QCOMPARE(box.beepsBefore, 1);
        // Refused again while the first copy runs, however long it has been running.
        QVERIFY(winsvc::RefuseSecondInstance());
    }
    QCOMPARE(child.state(), QProcess::Running); // the first copy is untouched

    // The first copy crashes: its lock stays behind and is taken over.
    ::kill(pid_t(child.processId()), SIGKILL);
    QVERIFY(child.waitForFinished(5000));
    if (childFolder.startsWith(QDir::tempPath()) &&
        childFolder.contains(QLatin1String("meridola-test-")))
        QDir(childFolder).removeRecursively();
    QVERIFY(QFileInfo::exists(LockFile()));
    {
        fakes::ScopedFakes f;
        QVERIFY(!winsvc::RefuseSecondInstance());
        QVERIFY(f.feedback.boxes.isEmpty());
        QCOMPARE(f.feedback.beeps, 0);
    }

    // And now a newcomer is the second copy.
    QProcess late;
    QCOMPARE(startCopy(late), QByteArray("refused"));
    late.closeWriteChannel();
    QVERIFY(late.waitForFinished(5000));
}

void TstSecondInstance::runtimeDirMissingFallsBackToTemp() {
    const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    const QByteArray savedTmp = qgetenv("TMPDIR");
    qunsetenv("XDG_RUNTIME_DIR");
    qputenv("TMPDIR", tmp.path().toLocal8Bit());
    {
        fakes::ScopedFakes f;
        QVERIFY(!winsvc::RefuseSecondInstance());
        QCOMPARE(QDir(tmp.path()).entryList({QStringLiteral("meridola-*.lock")}).size(), 1);
        winsvc::ReleaseSecondInstanceLock();
    }
    qputenv("XDG_RUNTIME_DIR", saved);
    if (savedTmp.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", savedTmp);
}

void TstSecondInstance::leftoverTemporariesGoOnlyWithTheLock() {
    fakes::ScopedFakes f;
    const QString ini = f.settingsDir.iniPath();
    const QString leftover = ini + QStringLiteral(".AbCdEf");
    for (const QString& path : {ini, leftover}) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[DIGITAL]\nShow=1\n");
    }

    // While another copy runs, what may be its write in progress stays.
    QProcess child;
    QCOMPARE(startCopy(child), QByteArray("holding"));
    QVERIFY(winsvc::RefuseSecondInstance());
    QVERIFY(QFileInfo::exists(leftover));
    child.closeWriteChannel();
    QVERIFY(child.waitForFinished(5000));

    // The copy that takes the lock removes it, and only it.
    QVERIFY(!winsvc::RefuseSecondInstance());
    QVERIFY(!QFileInfo::exists(leftover));
    QVERIFY(QFileInfo::exists(ini));
}

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (qEnvironmentVariableIsSet("MERIDOLA_HOLD_LOCK"))
        return HoldLock();
    TstSecondInstance t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_secondinstance.moc"
