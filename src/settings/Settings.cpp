#include "settings/Settings.h"

#include "platform/Feedback.h"
#include "platform/Services.h"
#include "platform/SettingsDir.h"
#include "settings/ProfileFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <optional>

namespace settings {

namespace {

// A settings file larger than this is not a settings file: reads take its beginning, and
// writes leave it alone rather than cut it short.
constexpr qint64 MaxFileSize = qint64(256) * 1024 * 1024;

// The whole file, or nothing when it cannot be read (missing, a folder, no access, too big
// to be rewritten when `forWriting`).
std::optional<QByteArray> readFile(const QString& path, bool forWriting) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    const bool tooBig = f.size() > MaxFileSize;
    if (forWriting && tooBig)
        return std::nullopt;
    QByteArray bytes = tooBig ? f.read(MaxFileSize) : f.readAll();
    if (f.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

} // namespace

QString WindowsDir() {
    const platform::SettingsDir* dir = platform::services().settingsDir;
    Q_ASSERT(dir);
    return dir->windowsDir();
}

QString IniPath() {
    const QString dir = WindowsDir();
    if (dir.isEmpty())
        return {};
    return dir + QStringLiteral("/MERIDOLA.INI");
}

int ReadIniInt(const QString& section, const QString& key) {
    const QString path = IniPath();
    if (path.isEmpty())
        return 0;
    const std::optional<QByteArray> bytes = readFile(path, false);
    return bytes ? profile::readInt(*bytes, section, key) : 0;
}

QString ReadIniText(const QString& section, const QString& key, const QString& deflt) {
    const QString path = IniPath();
    const std::optional<QByteArray> bytes = path.isEmpty() ? std::nullopt : readFile(path, false);
    return profile::readText(bytes ? *bytes : QByteArray(), section, key, deflt);
}

void WriteIniText(const QString& section, const QString& key, const QString& value) {
    const QString path = IniPath();
    if (path.isEmpty())
        return;
    QByteArray old;
    const QFileInfo info(path);
    if (info.exists()) {
        // A file that cannot be read whole is never replaced by one that lacks its keys.
        const std::optional<QByteArray> bytes = readFile(path, true);
        if (!bytes)
            return;
        old = *bytes;
    } else if (!QDir().mkpath(info.absolutePath())) {
        return;
    }
    const std::optional<QByteArray> updated = profile::writeValue(old, section, key, value);
    if (!updated)
        return;
    // A new file beside the old one, then a rename: a crash at any moment leaves one or the
    // other, and a failed write leaves the old one.
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return;
    // QSaveFile::commit() does not look at the error of its own final flush and would rename
    // a cut-short file over the old one (Qt 6.4): flush here and give up on any error.
    if (out.write(*updated) != updated->size() || !out.flush() ||
        out.error() != QFileDevice::NoError) {
        out.cancelWriting();
        return;
    }
    out.commit();
}

QString MissingIniCaption() {
    return QStringLiteral("Meridola! \u00A9: WARNING! WARNING!");
}

QString MissingIniText() {
    const QString& lb = platform::LineBreak;
    return QStringLiteral("Can't find the MERIDOLA.INI file. Without it,") + lb +
           QStringLiteral("MERIDOLA! \u00A9 will not run properly.") + lb + lb +
           QStringLiteral("Please leave the programme, find the .INI file,") + lb +
           QStringLiteral("put it in the WINDOWS (eg C:\\WIN or C:\\WIN31") + lb +
           QStringLiteral("or whatever) directory, then restart Plannova.") + lb + lb +
           QStringLiteral("You may have to reload MERIDOLA! \u00A9.");
}

void CheckIniFile() {
    const QString path = IniPath();
    QFile f(path);
    if (!path.isEmpty() && f.open(QIODevice::ReadOnly)) {
        f.close();
        return;
    }
    platform::Feedback& feedback = platform::services().ui();
    feedback.beep();
    feedback.messageBox(MissingIniCaption(), MissingIniText(), platform::MsgIcon::Exclamation,
                        platform::MsgButtons::Ok);
}

} // namespace settings
