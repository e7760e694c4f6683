#include "widgets/core/SecondInstance.h"

#include "platform/Feedback.h"
#include "platform/Process.h"
#include "platform/ProgramTitles.h"
#include "platform/Services.h"
#include "settings/Settings.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>
#include <QSysInfo>

#include <memory>

#include <sys/stat.h>
#include <unistd.h>

namespace widgets {

namespace {

// Held until the process ends; its destructor removes the lock file.
std::unique_ptr<QLockFile>& HeldLock() {
    static std::unique_ptr<QLockFile> lock;
    return lock;
}
QString& HeldLockPath() {
    static QString path;
    return path;
}

// A folder that only this user can write into: a directory (not a symbolic link when
// `noLink`), owned by this user, mode 0700. Anywhere else another user could put a lock
// first (a file, a symbolic link, a lock naming a live process) and keep every start out.
bool IsPrivateFolder(const QString& path, bool noLink) {
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    if ((noLink ? ::lstat(name.constData(), &st) : ::stat(name.constData(), &st)) != 0)
        return false;
    return S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 07777) == 0700;
}

// Without a runtime folder: "meridola" in the user's cache folder ($XDG_CACHE_HOME or
// ~/.cache), made 0700 when missing. A home is the user's own, where no other user can
// make the name first; the fallback Qt itself offers (QStandardPaths::RuntimeLocation) is
// a name in /tmp, which any user can make first. Empty when there is no such folder.
QString PrivateCacheFolder() {
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (cache.isEmpty() || !QDir::isAbsolutePath(cache) || !QDir().mkpath(cache))
        return {};
    const QString folder = QDir(cache).filePath(QStringLiteral("meridola"));
    const QByteArray name = QFile::encodeName(folder);
    if (::mkdir(name.constData(), 0700) == 0)
        ::chmod(name.constData(), 0700); // whatever the umask took away
    return IsPrivateFolder(folder, true) ? folder : QString();
}

// Empty when there is nowhere safe to put the lock.
QString LockPath() {
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (QDir::isAbsolutePath(runtime) && IsPrivateFolder(runtime, false))
        return QDir(runtime).filePath(QStringLiteral("meridola.lock"));
    const QString folder = PrivateCacheFolder();
    if (folder.isEmpty())
        return {};
    // A home may be shared by several machines: one lock for each, as one per desktop.
    QString host = QSysInfo::machineHostName();
    host.replace(u'/', u'_');
    return QDir(folder).filePath(host.isEmpty() ? QStringLiteral("meridola.lock")
                                                : QStringLiteral("meridola-%1.lock").arg(host));
}

// A copy that is starting creates its lock file empty, then takes the file's native lock,
// then writes it, all within moments: an unreadable lock file younger than this may be such a
// copy's, between creating the file and locking it.
constexpr qint64 StartingLockAgeMs = 2000;

// A lock file that QLockFile cannot read (empty, or not what it writes) is never stale to
// it, so a copy that died while writing it, or anything else that left such a file, would
// keep every later start out. A live owner holds the file's native lock (flock) from just
// after creating it, so such a file that is not brand new and whose native lock is free has
// no owner: it is removed, as QLockFile removes a dead owner's lock, under a second lock that
// keeps two starting copies from doing it at once.
bool RemoveUnreadableLock(QLockFile& lock, const QString& path) {
    qint64 pid = 0;
    QString host;
    QString app;
    if (lock.getLockInfo(&pid, &host, &app))
        return false; // readable: QLockFile has judged it already
    // Either way round: the clock may have been set back since the file was made.
    const QDateTime made = QFileInfo(path).lastModified();
    if (!made.isValid() || qAbs(made.msecsTo(QDateTime::currentDateTime())) < StartingLockAgeMs)
        return false;
    QLockFile removing(path + QStringLiteral(".rmlock"));
    removing.setStaleLockTime(0);
    if (!removing.tryLock(0) || lock.getLockInfo(&pid, &host, &app))
        return false;
    return lock.removeStaleLockFile();
}

} // namespace

bool RefuseSecondInstance(platform::Feedback& feedback) {
    if (HeldLock())
        return false; // this process holds the lock already

    const QString path = LockPath();
    if (path.isEmpty())
        return false; // nowhere safe for a lock: no sign of another copy either
    auto lock = std::make_unique<QLockFile>(path);
    // Only a dead owner makes a lock stale, never its age: the first copy may run for days.
    lock->setStaleLockTime(0);

    // QLockFile takes a lock for stale when the name of the process with the recorded pid
    // differs from the application name recorded with it. Record the executable's own name,
    // whatever name the application gives itself, so that a live copy is always recognised.
    const QString appName = QCoreApplication::applicationName();
    const QString exeName = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    const bool rename = !exeName.isEmpty() && appName != exeName;
    if (rename)
        QCoreApplication::setApplicationName(exeName);
    bool locked = lock->tryLock(0);
    if (!locked && lock->error() == QLockFile::LockFailedError && RemoveUnreadableLock(*lock, path))
        locked = lock->tryLock(0);
    if (rename)
        QCoreApplication::setApplicationName(appName);

    if (locked) {
        HeldLock() = std::move(lock);
        HeldLockPath() = path;
        // No other copy runs now: what a killed one left of a write can go.
        settings::RemoveLeftoverTemporaries();
        return false;
    }
    // A lock we cannot even create (no such folder, no right) is no sign of another copy.
    if (lock->error() != QLockFile::LockFailedError)
        return false;

    feedback.beep();
    feedback.messageBox(platform::kVersionedTitle,
                        platform::ExecutableName() + QStringLiteral(".EXE is already running."),
                        platform::MsgIcon::Exclamation, platform::MsgButtons::Ok);
    return true;
}

void ReleaseSecondInstanceLock() {
    HeldLock().reset();
    HeldLockPath().clear();
}

QString MarkedTitlesRecordPath() {
    QString path = HeldLockPath();
    if (path.isEmpty())
        return {};
    if (path.endsWith(QLatin1String(".lock")))
        path.chop(5);
    return path + QStringLiteral(".titles");
}

} // namespace widgets
