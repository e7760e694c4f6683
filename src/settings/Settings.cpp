#include "settings/Settings.h"

#include "platform/Feedback.h"
#include "platform/SettingsDir.h"
#include "settings/ProfileFile.h"
#include "settings/SectionFilter.h"
#include "settings/SettingsTable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace settings {

namespace {

// A settings file larger than this is not a settings file: reads take its beginning, and
// writes leave it alone rather than cut it short.
constexpr qint64 MaxFileSize = qint64(256) * 1024 * 1024;

struct FileRead {
    enum Status {
        Missing,    // no such file (or folder): a write creates it
        Unreadable, // not a regular file, no access, a read error
        Read,
    };
    Status status = Missing;
    QByteArray bytes;
    bool whole = true; // false when only the first MaxFileSize bytes were read
    struct stat st {};
};

// `path` opened for reading when it is a regular file: its descriptor, or -1 with r.status
// saying why not. Opened without blocking (a FIFO would wait for a writer).
int openIniFile(const QString& path, FileRead& r) {
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        r.status = (errno == ENOENT || errno == ENOTDIR) ? FileRead::Missing : FileRead::Unreadable;
        return -1;
    }
    r.status = FileRead::Unreadable;
    if (::fstat(fd, &r.st) != 0 || !S_ISREG(r.st.st_mode)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Reads `fd` to its end or to `limit` bytes, in pieces (one piece of the file's size for a small
// file, at most 64 KiB, which stays in the processor's cache), handing each to take(piece):
// false on a read error. What is read is counted as it arrives, not taken from the size the
// file claims (0 for a device).
template <typename Take> bool readPieces(int fd, qint64 limit, qint64 sizeHint, Take take) {
    QByteArray piece(qsizetype(std::clamp<qint64>(sizeHint + 1, 512, 64 * 1024)),
                     Qt::Uninitialized);
    qint64 total = 0;
    while (total < limit) {
        const ssize_t n =
            ::read(fd, piece.data(), size_t(std::min<qint64>(piece.size(), limit - total)));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            break;
        take(QByteArrayView(piece.constData(), n));
        total += n;
    }
    return true;
}

// The file at `path` when it is a regular file, whole up to the cap.
FileRead readIniFile(const QString& path) {
    FileRead r;
    const int fd = openIniFile(path, r);
    if (fd < 0)
        return r;
    QByteArray bytes;
    bytes.reserve(qsizetype(std::min<qint64>(r.st.st_size, MaxFileSize) + 1));
    if (readPieces(fd, MaxFileSize + 1, r.st.st_size,
                   [&bytes](QByteArrayView piece) { bytes.append(piece); })) {
        if (bytes.size() > MaxFileSize) {
            bytes.truncate(MaxFileSize);
            r.whole = false;
        }
        r.status = FileRead::Read;
        r.bytes = std::move(bytes);
    }
    ::close(fd);
    return r;
}

// The lines of `sections` in the file at `path` (see profile::SectionFilter), up to the cap,
// so that a large file costs no memory of its size to be read.
FileRead readIniSections(const QString& path, const QStringList& sections) {
    FileRead r;
    const int fd = openIniFile(path, r);
    if (fd < 0)
        return r;
    profile::SectionFilter filter(sections);
    if (readPieces(fd, MaxFileSize, r.st.st_size,
                   [&filter](QByteArrayView piece) { filter.feed(piece); })) {
        r.status = FileRead::Read;
        r.bytes = filter.finish();
    }
    ::close(fd);
    return r;
}

// The reading that the reads of a SnapshotScope share: the lines of some sections only.
struct Snapshot {
    QString path;
    FileRead::Status status = FileRead::Missing;
    profile::Profile file;
    QStringList sections; // folded
    bool holds(const QString& folded) const {
        return folded.isEmpty() || sections.contains(folded);
    }
};

int scopeDepth = 0;
std::optional<Snapshot> snapshot;

QString foldedSection(const QString& section) {
    return profile::foldName(profile::sanitize(section));
}

// The sections of the key table: all that the program looks for.
const QStringList& TableSections() {
    static const QStringList sections = [] {
        QStringList names;
        for (const Setting* s : Table) {
            const QString folded = foldedSection(SectionName(*s));
            if (!names.contains(folded))
                names << folded;
        }
        return names;
    }();
    return sections;
}

Snapshot readSnapshot(const QString& path, const QStringList& sections) {
    FileRead r = readIniSections(path, sections);
    return {path, r.status, profile::Profile(std::move(r.bytes)), sections};
}

// `f` of the file as the reads of `section` see it now: the scope's reading of the table's
// sections, or a fresh reading of that section alone (outside a scope, or for a section that
// the scope's reading does not hold, which it leaves as it is).
template <typename F> auto withReading(const QString& path, const QString& section, F f) {
    const QString folded = foldedSection(section);
    if (scopeDepth > 0) {
        if (!snapshot || snapshot->path != path)
            snapshot = readSnapshot(path, TableSections());
        if (snapshot->holds(folded))
            return f(*snapshot);
    }
    return f(readSnapshot(path, folded.isEmpty() ? QStringList() : QStringList{folded}));
}

// A write over the file-size limit then fails with EFBIG, which the write handles, instead of
// killing the program.
void ignoreFileSizeSignal() {
    static const bool done = [] {
        std::signal(SIGXFSZ, SIG_IGN);
        return true;
    }();
    Q_UNUSED(done);
}

// The folder and those above it that are missing, made as mkdir -p makes them: 0 when the
// folder is there, else the error that stopped it (a file in the way is ENOTDIR).
int makeFolders(const QString& folder) {
    QString at;
    for (const QString& part : folder.split(u'/', Qt::SkipEmptyParts)) {
        at += u'/' + part;
        const QByteArray name = QFile::encodeName(at);
        if (::mkdir(name.constData(), 0777) == 0)
            continue;
        const int error = errno;
        struct stat st {};
        if (::stat(name.constData(), &st) != 0)
            return error == EEXIST ? errno : error;
        if (!S_ISDIR(st.st_mode))
            return ENOTDIR;
    }
    return 0;
}

bool sameFile(int fd, const struct stat& st) {
    struct stat now {};
    return ::fstat(fd, &now) == 0 && now.st_dev == st.st_dev && now.st_ino == st.st_ino;
}

bool writeAll(int fd, const QByteArray& bytes) {
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::pwrite(fd, bytes.constData() + done, size_t(bytes.size() - done), done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

// The name QSaveFile (Qt 6) gives its temporary for MERIDOLA.INI: "MERIDOLA.INI." and six
// letters, each drawn from A-Z and a-z alike. A suffix of one case only, which 2 temporaries
// in 64 have, is far more likely a name the user gave ("backup", "BEFORE"): that file stays.
// (Compared by hand: a regular expression here would load and compile PCRE2 at every start,
// some 400 KiB of memory for one pattern.)
bool isSaveFileTemporaryName(const QString& name) {
    const QString prefix = QStringLiteral("MERIDOLA.INI.");
    if (name.size() != prefix.size() + 6 || !name.startsWith(prefix))
        return false;
    const QStringView letters = QStringView(name).right(6);
    const auto isUpper = [](QChar c) { return c >= u'A' && c <= u'Z'; };
    const auto isLower = [](QChar c) { return c >= u'a' && c <= u'z'; };
    if (!std::all_of(letters.begin(), letters.end(),
                     [&](QChar c) { return isUpper(c) || isLower(c); }))
        return false;
    return std::any_of(letters.begin(), letters.end(), isUpper) &&
           !std::all_of(letters.begin(), letters.end(), isUpper);
}

} // namespace

namespace {
const platform::SettingsDir* g_settingsDir = nullptr;
} // namespace

void UseSettingsDir(const platform::SettingsDir* dir) {
    g_settingsDir = dir;
}

QString WindowsDir() {
    Q_ASSERT(g_settingsDir);
    return g_settingsDir->windowsDir();
}

QString IniPath() {
    const QString dir = WindowsDir();
    if (dir.isEmpty())
        return {};
    return dir + QStringLiteral("/MERIDOLA.INI");
}

SnapshotScope::SnapshotScope() {
    ++scopeDepth;
}

SnapshotScope::~SnapshotScope() {
    if (--scopeDepth == 0)
        snapshot.reset();
}

int ReadIniInt(const QString& section, const QString& key) {
    const QString path = IniPath();
    if (path.isEmpty())
        return 0;
    return withReading(path, section,
                       [&](const Snapshot& s) { return profile::readInt(s.file, section, key); });
}

int ReadIniFlag(const QString& section, const QString& key) {
    const QString path = IniPath();
    if (path.isEmpty())
        return 0;
    return withReading(path, section,
                       [&](const Snapshot& s) { return profile::readFlag(s.file, section, key); });
}

QString ReadIniText(const QString& section, const QString& key, const QString& deflt) {
    const QString path = IniPath();
    if (path.isEmpty())
        return profile::readText(profile::Profile(), section, key, deflt);
    return withReading(path, section, [&](const Snapshot& s) {
        return profile::readText(s.file, section, key, deflt);
    });
}

WriteResult WriteIniText(const QString& section, const QString& key, const QString& value) {
    const QString path = IniPath();
    if (path.isEmpty())
        return {false, path, QStringLiteral("There is no folder for the settings.")};
    ignoreFileSizeSignal();
    // Whatever happens below, the next read looks at the file again.
    snapshot.reset();
    const auto failed = [&path](int error) {
        return WriteResult{false, path, QString::fromLocal8Bit(std::strerror(error))};
    };

    // Always the file as it is now: another program may have changed it since the last read.
    errno = 0;
    const FileRead old = readIniFile(path);
    if (old.status == FileRead::Unreadable || !old.whole) {
        // Never replaced by a file that lacks what could not be read.
        return failed(old.whole ? (errno ? errno : EINVAL) : EFBIG);
    }
    const bool existed = old.status == FileRead::Read;
    if (!existed) {
        if (const int error = makeFolders(QFileInfo(path).absolutePath()))
            return failed(error);
    }
    profile::Profile file(old.bytes);
    file.expectSections({section});
    const std::optional<profile::Profile::Edit> edit = file.edit(section, key, value);
    if (!edit)
        return {false, path, QStringLiteral("The name cannot be written.")};
    // The file itself must be writable, as QSaveFile would otherwise say in words of its own.
    if (existed && ::access(QFile::encodeName(path).constData(), W_OK) != 0)
        return failed(errno);

    // A new file beside the old one, then a rename: a crash at any moment leaves one or the
    // other, and a failed write leaves the old one. Where no new file can be made there, the
    // file is written in place. Written in three pieces (what stays before the change, the
    // change, what stays after it), so that no second copy of a large file is made.
    QSaveFile out(path);
    out.setDirectWriteFallback(true);
    errno = 0;
    if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return failed(errno ? errno : EACCES);
    const int fd = out.handle();
    const bool inPlace = existed && sameFile(fd, old.st);
    if (existed && !inPlace) {
        // The new file takes the old one's owner (which only root can give away) and mode.
        struct stat st {};
        if (::fstat(fd, &st) == 0) {
            // When the owner is not ours to give, the file stays ours, with the old mode.
            if (st.st_uid != old.st.st_uid || st.st_gid != old.st.st_gid) {
                [[maybe_unused]] const int chowned = ::fchown(fd, old.st.st_uid, old.st.st_gid);
            }
            if ((st.st_mode & 07777) != (old.st.st_mode & 07777)) {
                [[maybe_unused]] const int chmodded = ::fchmod(fd, old.st.st_mode & 07777);
            }
        }
    }
    const QByteArrayView bytes(old.bytes);
    const QByteArrayView pieces[] = {bytes.first(edit->from), QByteArrayView(edit->insert),
                                     bytes.sliced(edit->to)};
    int error = 0;
    for (const QByteArrayView piece : pieces) {
        errno = 0;
        if (out.write(piece.data(), piece.size()) != piece.size()) {
            error = errno ? errno : EIO;
            break;
        }
    }
    // QSaveFile::commit() does not look at the error of its own final flush and would rename
    // a cut-short file over the old one (Qt 6.4): flush here and give up on any error.
    if (!error && (!out.flush() || out.error() != QFileDevice::NoError))
        error = errno ? errno : EIO;
    if (error) {
        // Written in place, the old bytes are gone already: put them back (they fitted before).
        if (inPlace && writeAll(fd, old.bytes)) {
            [[maybe_unused]] const int truncated = ::ftruncate(fd, old.bytes.size());
        }
        out.cancelWriting();
        return failed(error);
    }
    errno = 0;
    if (!out.commit())
        return failed(errno ? errno : EIO);
    return {true, path, {}};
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

void CheckIniFile(platform::Feedback& feedback) {
    const QString path = IniPath();
    if (!path.isEmpty() &&
        withReading(path, QString(), [](const Snapshot& s) { return s.status == FileRead::Read; }))
        return;
    feedback.beep();
    feedback.messageBox(MissingIniCaption(), MissingIniText(), platform::MsgIcon::Exclamation,
                        platform::MsgButtons::Ok);
}

void RemoveLeftoverTemporaries() {
    const QString dir = WindowsDir();
    if (dir.isEmpty())
        return;
    const QFileInfoList entries =
        QDir(dir).entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    for (const QFileInfo& entry : entries) {
        if (!isSaveFileTemporaryName(entry.fileName()))
            continue;
        // Only a regular file of this user's: QSaveFile creates its temporary as the writer.
        struct stat st {};
        if (::lstat(QFile::encodeName(entry.filePath()).constData(), &st) == 0 &&
            S_ISREG(st.st_mode) && st.st_uid == ::geteuid())
            QFile::remove(entry.filePath());
    }
}

} // namespace settings
