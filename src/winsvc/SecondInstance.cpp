#include "winsvc/SecondInstance.h"

#include "phrase/ProgramTitles.h"
#include "platform/Feedback.h"
#include "platform/Services.h"
#include "settings/Settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>

#include <memory>
#include <unistd.h>

namespace winsvc {

namespace {

// Held until the process ends; its destructor removes the lock file.
std::unique_ptr<QLockFile>& HeldLock() {
    static std::unique_ptr<QLockFile> lock;
    return lock;
}

QString LockPath() {
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QFileInfo(runtime).isDir())
        return QDir(runtime).filePath(QStringLiteral("meridola.lock"));
    // The temporary folder is shared by every user: one lock per user.
    return QDir(QDir::tempPath())
        .filePath(QStringLiteral("meridola-%1.lock").arg(static_cast<qulonglong>(getuid())));
}

// The executable's file name as a Windows file name would show it: "meridola" ->
// "MERIDOLA".
QString ExecutableName() {
    QString path = QCoreApplication::applicationFilePath();
    if (path.isEmpty() && !QCoreApplication::arguments().isEmpty())
        path = QCoreApplication::arguments().constFirst();
    return QFileInfo(path).completeBaseName().toUpper();
}

} // namespace

bool RefuseSecondInstance() {
    if (HeldLock())
        return false; // this process holds the lock already

    auto lock = std::make_unique<QLockFile>(LockPath());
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
    const bool locked = lock->tryLock(0);
    if (rename)
        QCoreApplication::setApplicationName(appName);

    if (locked) {
        HeldLock() = std::move(lock);
        // No other copy runs now: what a killed one left of a write can go.
        settings::RemoveLeftoverTemporaries();
        return false;
    }
    // A lock we cannot even create (no such folder, no right) is no sign of another copy.
    if (lock->error() != QLockFile::LockFailedError)
        return false;

    if (platform::Feedback* feedback = platform::services().feedback) {
        feedback->beep();
        feedback->messageBox(phrase::kVersionedTitle,
                             ExecutableName() + QStringLiteral(".EXE is already running."),
                             platform::MsgIcon::Exclamation, platform::MsgButtons::Ok);
    }
    return true;
}

void ReleaseSecondInstanceLock() {
    HeldLock().reset();
}

} // namespace winsvc
