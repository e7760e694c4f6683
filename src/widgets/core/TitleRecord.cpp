/*
 * Turns the list of marked windows into compact JSON on disk and back into a list. Saving encodes
 * every entry and swaps the file in whole, while loading passes through three gates in order: the
 * file's owner, mode and size, then the format and display, then each entry. A failure at any gate
 * yields no list at all, so a caller never acts on half a record.
 */
#include "widgets/core/TitleRecord.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace widgets {

namespace {

// Compared exactly on loading, so changing this text makes records already on disk unreadable.
const QString kFormat = QStringLiteral("meridola-marked-titles/1");

void Warn(const QString& path, const char* why) {
    std::fprintf(stderr, "meridola: ignoring the record of marked titles %s: %s\n",
                 QFile::encodeName(path).constData(), why);
}

QJsonArray Strings(const QStringList& list) {
    QJsonArray a;
    for (const QString& s : list)
        a.append(s);
    return a;
}

// An empty array gives an empty list, which is valid; one element that is not a string rejects the
// whole array.
std::optional<QStringList> StringsOf(const QJsonValue& v) {
    if (!v.isArray())
        return std::nullopt;
    QStringList list;
    for (const QJsonValue& s : v.toArray()) {
        if (!s.isString())
            return std::nullopt;
        list.append(s.toString());
    }
    return list;
}

// Looking up keys in something that is not an object just gives undefined values, so the fields
// can be read first and judged together in one condition.
std::optional<RecordedTitle> EntryOf(const QJsonValue& v) {
    const QJsonObject o = v.toObject();
    const QString id = o.value(QStringLiteral("window")).toString();
    bool ok = false;
    RecordedTitle t;
    // Base 16 mirrors save(): window 255 is stored as "ff". A missing or empty id leaves ok false.
    t.window = id.toULongLong(&ok, 16);
    const auto titles = StringsOf(o.value(QStringLiteral("titles")));
    const auto markers = StringsOf(o.value(QStringLiteral("markers")));
    const QJsonValue before = o.value(QStringLiteral("before"));
    if (!v.isObject() || !ok || t.window == 0 || !titles || !markers || !before.isString())
        return std::nullopt;
    // Strict decoding, because the lenient form skips bad characters and would return different
    // title bytes. An empty string decodes to empty bytes, which is allowed.
    const auto decoded = QByteArray::fromBase64Encoding(before.toString().toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    t.before = *decoded;
    t.titles = *titles;
    t.markers = *markers;
    return t;
}

// The bytes of the file at `path` when it is a regular file of this user's that nobody else
// can read or write, and small; else nothing, with the reason. Never follows a symbolic link.
std::optional<QByteArray> ReadOwnFile(const QString& path, const char** why) {
    // The checks below use this descriptor rather than the path, so the file examined is the file
    // read even if the path is replaced meanwhile.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    // A missing file is the normal case after an orderly end, so it leaves the reason null and
    // load() prints nothing.
    if (fd < 0) {
        *why = errno == ENOENT ? nullptr : "cannot be opened (a symbolic link?)";
        return std::nullopt;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        *why = "not a regular file";
    } else if (st.st_uid != ::geteuid()) {
        *why = "owned by another user";
    } else if ((st.st_mode & 077) != 0) {
        *why = "others may read or write it";
    } else if (st.st_size > TitleRecord::kMaxBytes) {
        *why = "too large";
    } else {
        // QFile closes the descriptor once opened on it, so this branch returns without reaching
        // the close below.
        QFile file;
        if (file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
            // Asking for one byte over the limit reveals a file that has grown since fstat:
            // 1048577 bytes read means refusal.
            const QByteArray bytes = file.read(TitleRecord::kMaxBytes + 1);
            if (bytes.size() <= TitleRecord::kMaxBytes)
                return bytes;
        }
        *why = "cannot be read";
        return std::nullopt;
    }
    ::close(fd);
    return std::nullopt;
}

} // namespace

bool TitleRecord::save(const QString& display, const QList<RecordedTitle>& windows) const {
    if (m_path.isEmpty())
        return false;
    if (windows.isEmpty()) {
        remove();
        return true;
    }
    QJsonArray list;
    for (const RecordedTitle& t : windows) {
        QJsonObject o;
        o.insert(QStringLiteral("window"), QString::number(t.window, 16));
        // Base64 keeps title bytes that are not valid Unicode intact, which a plain JSON string
        // could not.
        o.insert(QStringLiteral("before"), QString::fromLatin1(t.before.toBase64()));
        o.insert(QStringLiteral("titles"), Strings(t.titles));
        o.insert(QStringLiteral("markers"), Strings(t.markers));
        list.append(o);
    }
    QJsonObject root;
    root.insert(QStringLiteral("format"), kFormat);
    root.insert(QStringLiteral("display"), display);
    root.insert(QStringLiteral("windows"), list);

    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // Set before the content is written; ReadOwnFile refuses a file with any group or other
    // permission bit.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // A failed write needs no check here, since commit() then returns false and leaves the old
    // record in place.
    file.write(QJsonDocument(root).toJson(QJsonDocument::Compact));
    return file.commit();
}

void TitleRecord::remove() const {
    if (!m_path.isEmpty())
        ::unlink(QFile::encodeName(m_path).constData());
}

std::optional<QList<RecordedTitle>> TitleRecord::load(const QString& display) const {
    if (m_path.isEmpty())
        return std::nullopt;
    const char* why = nullptr;
    const std::optional<QByteArray> bytes = ReadOwnFile(m_path, &why);
    if (!bytes) {
        if (why)
            Warn(m_path, why);
        return std::nullopt;
    }
    const QJsonDocument doc = QJsonDocument::fromJson(*bytes);
    const QJsonObject root = doc.object();
    const QJsonValue windows = root.value(QStringLiteral("windows"));
    if (!doc.isObject() || root.value(QStringLiteral("format")).toString() != kFormat ||
        !windows.isArray()) {
        Warn(m_path, "not a record of this program's");
        return std::nullopt;
    }
    // Window ids have meaning only on the display that issued them.
    if (root.value(QStringLiteral("display")).toString() != display) {
        Warn(m_path, "made on another display");
        return std::nullopt;
    }
    QList<RecordedTitle> list;
    for (const QJsonValue& v : windows.toArray()) {
        std::optional<RecordedTitle> t = EntryOf(v);
        if (!t) {
            Warn(m_path, "damaged");
            return std::nullopt;
        }
        list.append(*t);
    }
    return list;
}

} // namespace widgets
