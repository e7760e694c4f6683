// Refusing a second copy: a live copy (a child process holding the lock), a crashed one, a
// lock file that cannot be read, and where the lock lives when there is no runtime folder.
#include "support/FakeServices.h"
#include "widgets/core/SecondInstance.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QtTest>

#include <QStandardPaths>
#include <QSysInfo>
#include <QTemporaryDir>

#include <csignal>
#include <cstdio>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace {

// In the child: take the lock in the parent's runtime folder, say so, and hold it until
// stdin closes or the test kills us.
int HoldLock() {
    const QByteArray runtime = qgetenv("MERIDOLA_HOLD_LOCK");
    if (runtime.isEmpty())
        qunsetenv("XDG_RUNTIME_DIR");
    else
        qputenv("XDG_RUNTIME_DIR", runtime);
    if (qEnvironmentVariableIsSet("MERIDOLA_HOLD_CACHE"))
        qputenv("XDG_CACHE_HOME", qgetenv("MERIDOLA_HOLD_CACHE"));
    fakes::ScopedFakes f;
    bool refused = false;
    if (qEnvironmentVariableIsSet("MERIDOLA_FLOCK_ONLY")) {
        // A copy caught between creating its lock file and writing it: the file is empty,
        // its native lock held.
        const int fd = ::open(qgetenv("MERIDOLA_FLOCK_ONLY").constData(), O_RDWR | O_CREAT, 0644);
        refused = fd < 0 || ::flock(fd, LOCK_EX | LOCK_NB) != 0;
    } else {
        refused = widgets::RefuseSecondInstance(f.feedback);
    }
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

// The lock's name in the private cache folder.
QString CacheLockName() {
    return QStringLiteral("meridola-%1.lock").arg(QSysInfo::machineHostName());
}

bool WriteFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Moves the file's modification time a minute back: no longer a lock that a starting copy has
// only just created.
bool Age(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) && f.setFileTime(QDateTime::currentDateTime().addSecs(-60),
                                                        QFileDevice::FileModificationTime);
}

QByteArray ReadFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Owner and permission bits of a path (the link itself for a symbolic link).
struct Mode {
    uid_t owner = 0;
    mode_t bits = 0;
};
Mode ModeOf(const QString& path) {
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return {uid_t(-1), 0};
    return {st.st_uid, mode_t(st.st_mode & 07777)};
}

// Sets environment variables for one scope, and puts them back.
class ScopedEnv {
public:
    void set(const char* name, const QByteArray& value) {
        m_saved.append({name, qgetenv(name), qEnvironmentVariableIsSet(name)});
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    ~ScopedEnv() {
        for (auto it = m_saved.crbegin(); it != m_saved.crend(); ++it) {
            if (it->wasSet)
                qputenv(it->name, it->value);
            else
                qunsetenv(it->name);
        }
    }

private:
    struct Saved {
        const char* name;
        QByteArray value;
        bool wasSet;
    };
    QList<Saved> m_saved;
};

} // namespace

class TstSecondInstance : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { widgets::ReleaseSecondInstanceLock(); }
    void firstCopyRuns();
    void liveCopyRefusesAndCrashedCopyIsTakenOver();
    void unreadableLockWithoutOwnerIsTakenOver_data();
    void unreadableLockWithoutOwnerIsTakenOver();
    void unreadableLockWithLiveOwnerRefuses();
    void unreadableLockJustCreatedRefuses();
    void withoutRuntimeDirTheLockIsInAPrivateFolder();
    void foldersOthersCanWriteAreNeverUsed_data();
    void foldersOthersCanWriteAreNeverUsed();
    void leftoverTemporariesGoOnlyWithTheLock();

private:
    // Starts another copy of this program, with this process's runtime and cache folders;
    // its first word: "holding" or "refused". `flockOnly`: the copy only creates and
    // natively locks that file.
    static QByteArray startCopy(QProcess& child, QString* folder = nullptr,
                                const QString& flockOnly = QString()) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("MERIDOLA_HOLD_LOCK"), qEnvironmentVariable("XDG_RUNTIME_DIR"));
        env.insert(QStringLiteral("MERIDOLA_HOLD_CACHE"), qEnvironmentVariable("XDG_CACHE_HOME"));
        if (!flockOnly.isEmpty())
            env.insert(QStringLiteral("MERIDOLA_FLOCK_ONLY"), flockOnly);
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
    QVERIFY(!widgets::RefuseSecondInstance(f.feedback));
    QVERIFY(f.feedback.boxes.isEmpty());
    QVERIFY(QFileInfo::exists(LockFile()));
    // Asking again in the same process changes nothing.
    QVERIFY(!widgets::RefuseSecondInstance(f.feedback));
    widgets::ReleaseSecondInstanceLock();
    QVERIFY(!QFileInfo::exists(LockFile()));
}

void TstSecondInstance::liveCopyRefusesAndCrashedCopyIsTakenOver() {
    QProcess child;
    QString childFolder;
    QCOMPARE(startCopy(child, &childFolder), QByteArray("holding"));

    {
        fakes::ScopedFakes f;
        QVERIFY(widgets::RefuseSecondInstance(f.feedback));
        QCOMPARE(f.feedback.boxes.size(), 1);
        const fakes::FakeFeedback::Box& box = f.feedback.boxes.first();
        QCOMPARE(box.caption, QStringLiteral("Meridola!  1.2"));
        QCOMPARE(box.text, QStringLiteral("TST_SECONDINSTANCE.EXE is already running."));
        QCOMPARE(box.icon, platform::MsgIcon::Exclamation);
        QCOMPARE(box.buttons, platform::MsgButtons::Ok);
        QCOMPARE(box.beepsBefore, 1);
        // Refused again while the first copy runs, however long it has been running.
        QVERIFY(widgets::RefuseSecondInstance(f.feedback));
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
        QVERIFY(!widgets::RefuseSecondInstance(f.feedback));
        QVERIFY(f.feedback.boxes.isEmpty());
        QCOMPARE(f.feedback.beeps, 0);
    }

    // And now a newcomer is the second copy.
    QProcess late;
    QCOMPARE(startCopy(late), QByteArray("refused"));
    late.closeWriteChannel();
    QVERIFY(late.waitForFinished(5000));
}

// What a copy that died while writing its lock leaves, and anything else QLockFile cannot
// read: with no live owner, the next start takes it over as a dead owner's lock.
void TstSecondInstance::unreadableLockWithoutOwnerIsTakenOver_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("a blank line") << QByteArray("\n");
    QTest::newRow("garbage") << QByteArray("not a lock at all\n\x01\x02");
    QTest::newRow("NUL bytes") << QByteArray(64, '\0');
    QTest::newRow("no pid") << QByteArray("meridola\nhost\n");
    QTest::newRow("negative pid") << QByteArray("-1\nmeridola\n\n");
}

void TstSecondInstance::unreadableLockWithoutOwnerIsTakenOver() {
    QFETCH(QByteArray, content);
    QVERIFY(WriteFile(LockFile(), content));
    QVERIFY(Age(LockFile()));
    {
        fakes::ScopedFakes f;
        QVERIFY(!widgets::RefuseSecondInstance(f.feedback));
        QVERIFY(f.feedback.boxes.isEmpty());
        QCOMPARE(f.feedback.beeps, 0);
    }
    // The lock is ours now: it names this process, and another copy is refused.
    QCOMPARE(ReadFile(LockFile()).split('\n').value(0),
             QByteArray::number(QCoreApplication::applicationPid()));
    QVERIFY(!QFileInfo::exists(LockFile() + QStringLiteral(".rmlock")));
    QProcess late;
    QCOMPARE(startCopy(late), QByteArray("refused"));
    late.closeWriteChannel();
    QVERIFY(late.waitForFinished(5000));
}

// A copy between creating its lock file and writing it holds the file's native lock: the
// empty file is its, and this start is the second copy.
void TstSecondInstance::unreadableLockWithLiveOwnerRefuses() {
    QProcess child;
    QCOMPARE(startCopy(child, nullptr, LockFile()), QByteArray("holding"));
    QCOMPARE(QFileInfo(LockFile()).size(), 0);
    QVERIFY(Age(LockFile())); // refused for its owner, not for its age
    {
        fakes::ScopedFakes f;
        QVERIFY(widgets::RefuseSecondInstance(f.feedback));
        QCOMPARE(f.feedback.boxes.size(), 1);
    }
    QVERIFY(QFileInfo::exists(LockFile()));
    child.closeWriteChannel();
    QVERIFY(child.waitForFinished(5000));
    // Gone with its owner's native lock: taken over.
    fakes::ScopedFakes f;
    QVERIFY(!widgets::RefuseSecondInstance(f.feedback));
    QVERIFY(f.feedback.boxes.isEmpty());
}

// A copy that is starting creates its lock file before it takes the file's native lock and
// writes it: a lock file that is only just made, unreadable and not natively locked may be such
// a copy's, and this start is the second copy. Once it is older, it is taken over.
void TstSecondInstance::unreadableLockJustCreatedRefuses() {
    QVERIFY(WriteFile(LockFile(), QByteArray()));
    {
        fakes::ScopedFakes f;
        QVERIFY(widgets::RefuseSecondInstance(f.feedback));
        QCOMPARE(f.feedback.boxes.size(), 1);
    }
    QVERIFY(QFileInfo::exists(LockFile()));
    QCOMPARE(QFileInfo(LockFile()).size(), 0);
    QVERIFY(Age(LockFile()));
    fakes::ScopedFakes f;
    QVERIFY(!widgets::RefuseSecondInstance(f.feedback));
    QVERIFY(f.feedback.boxes.isEmpty());
}

// No XDG_RUNTIME_DIR: the lock goes into "meridola" in the user's cache folder, made 0700,
// never into the temporary folder that every user shares.
void TstSecondInstance::withoutRuntimeDirTheLockIsInAPrivateFolder() {
    QTemporaryDir tmp;
    QTemporaryDir cache;
    QVERIFY(tmp.isValid() && cache.isValid());
    ScopedEnv env;
    env.set("XDG_RUNTIME_DIR", QByteArray());
    env.set("TMPDIR", tmp.path().toLocal8Bit());
    env.set("XDG_CACHE_HOME", (cache.path() + "/not-yet").toLocal8Bit());
    const QString folder = cache.path() + QStringLiteral("/not-yet/meridola");
    {
        fakes::ScopedFakes f;
        QVERIFY(!widgets::RefuseSecondInstance(f.feedback));
        QVERIFY(QFileInfo::exists(QDir(folder).filePath(CacheLockName())));
        const Mode mode = ModeOf(folder);
        QCOMPARE(mode.owner, ::geteuid());
        QCOMPARE(mode.bits, mode_t(0700));
        // (the fakes' own temporary folder is there, nothing of the lock)
        QVERIFY(QDir(tmp.path()).entryList({QStringLiteral("meridola*")}).isEmpty());
        QVERIFY(QDir(QDir::tempPath()).entryList({QStringLiteral("meridola-*.lock")}).isEmpty());

        // Another copy in the same session finds the same lock.
        QProcess late;
        QCOMPARE(startCopy(late), QByteArray("refused"));
        late.closeWriteChannel();
        QVERIFY(late.waitForFinished(5000));
        widgets::ReleaseSecondInstanceLock();
    }
    // Made once, used again.
    fakes::ScopedFakes f;
    QVERIFY(!widgets::RefuseSecondInstance(f.feedback));
    QVERIFY(QFileInfo::exists(QDir(folder).filePath(CacheLockName())));
    widgets::ReleaseSecondInstanceLock();
}

// A folder that another user owns or may write into, or a symbolic link, is never used for
// the lock: a lock planted there (naming this very process, which is alive and runs this
// executable) neither refuses the start nor is touched. With no safe folder at all the
// program runs without a lock rather than not at all.
void TstSecondInstance::foldersOthersCanWriteAreNeverUsed_data() {
    QTest::addColumn<QString>("runtime");     // "" unset, "private", "shared", "foreign"
    QTest::addColumn<QString>("cacheFolder"); // "", "foreign", "shared", "link"
    QTest::addColumn<bool>("lockInCache");
    QTest::newRow("runtime folder writable by all") << "shared"
                                                    << "" << true;
    QTest::newRow("runtime folder of another user") << "foreign"
                                                    << "" << true;
    QTest::newRow("cache folder of another user") << ""
                                                  << "foreign" << false;
    QTest::newRow("cache folder writable by all") << ""
                                                  << "shared" << false;
    QTest::newRow("cache folder a symbolic link") << ""
                                                  << "link" << false;
}

void TstSecondInstance::foldersOthersCanWriteAreNeverUsed() {
    QFETCH(QString, runtime);
    QFETCH(QString, cacheFolder);
    QFETCH(bool, lockInCache);
    const bool root = ::geteuid() == 0;
    if ((runtime == "foreign" || cacheFolder == "foreign") && !root)
        QSKIP("making a folder of another user needs root");
    QTemporaryDir base;
    QVERIFY(base.isValid());
    const QString runtimeDir = base.path() + QStringLiteral("/runtime");
    const QString cacheHome = base.path() + QStringLiteral("/cache");
    const QString folder = cacheHome + QStringLiteral("/meridola");
    QVERIFY(QDir().mkpath(runtimeDir) && QDir().mkpath(cacheHome));
    const QByteArray planted =
        QByteArray::number(QCoreApplication::applicationPid()) + '\n' +
        QFileInfo(QCoreApplication::applicationFilePath()).fileName().toUtf8() + '\n' +
        QSysInfo::machineHostName().toUtf8() + '\n';
    auto plant = [&](const QString& dir, const QString& name, mode_t mode, bool foreign) {
        QVERIFY(WriteFile(QDir(dir).filePath(name), planted));
        QCOMPARE(::chmod(QFile::encodeName(dir).constData(), mode), 0);
        if (foreign) {
            QCOMPARE(::chown(QFile::encodeName(QDir(dir).filePath(name)).constData(), 65534, 65534),
                     0);
            QCOMPARE(::chown(QFile::encodeName(dir).constData(), 65534, 65534), 0);
        }
    };
    if (runtime == "shared")
        plant(runtimeDir, QStringLiteral("meridola.lock"), 01777, false);
    else if (runtime == "foreign")
        plant(runtimeDir, QStringLiteral("meridola.lock"), 0700, true);
    if (cacheFolder == "link") {
        const QString target = base.path() + QStringLiteral("/elsewhere");
        QVERIFY(QDir().mkpath(target));
        plant(target, CacheLockName(), 0700, false);
        QVERIFY(QFile::link(target, folder));
    } else if (!cacheFolder.isEmpty()) {
        QVERIFY(QDir().mkpath(folder));
        plant(folder, CacheLockName(), cacheFolder == "shared" ? 0777 : 0700,
              cacheFolder == "foreign");
    }
    ScopedEnv env;
    env.set("XDG_RUNTIME_DIR", runtime.isEmpty() ? QByteArray() : runtimeDir.toLocal8Bit());
    env.set("XDG_CACHE_HOME", cacheHome.toLocal8Bit());

    {
        fakes::ScopedFakes f;
        QVERIFY(!widgets::RefuseSecondInstance(f.feedback));
        QVERIFY(f.feedback.boxes.isEmpty());
        const QString cacheLock = QDir(folder).filePath(CacheLockName());
        if (lockInCache) {
            QCOMPARE(ReadFile(cacheLock).split('\n').value(0),
                     QByteArray::number(QCoreApplication::applicationPid()));
            QCOMPARE(ModeOf(folder).bits, mode_t(0700));
        }
        widgets::ReleaseSecondInstanceLock();
    }
    // What was planted is as it was.
    if (!runtime.isEmpty())
        QCOMPARE(ReadFile(runtimeDir + QStringLiteral("/meridola.lock")), planted);
    if (!cacheFolder.isEmpty()) {
        QCOMPARE(ReadFile(QDir(folder).filePath(CacheLockName())), planted);
        QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList{CacheLockName()});
    }
    // Root can remove what it gave away; put the modes back so the folder can be removed.
    ::chmod(QFile::encodeName(runtimeDir).constData(), 0700);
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
    QVERIFY(widgets::RefuseSecondInstance(f.feedback));
    QVERIFY(QFileInfo::exists(leftover));
    child.closeWriteChannel();
    QVERIFY(child.waitForFinished(5000));

    // The copy that takes the lock removes it, and only it.
    QVERIFY(!widgets::RefuseSecondInstance(f.feedback));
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
