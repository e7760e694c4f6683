#pragma once

#include "platform/WindowSystem.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace widgets {

// One window that carries the title-bar message, as the record keeps it.
struct RecordedTitle {
    platform::WindowHandle window = 0;
    // Its title as it was before the first mark, as the window system stores it
    // (StoredTitle::bytes); empty when only the marker may be taken off.
    QByteArray before;
    // The marked titles written, and about to be written, newest first (at most two), and
    // the markers they end with.
    QStringList titles;
    QStringList markers;
};

// The record of the windows this program has marked, in its runtime folder, so that a start
// after a crash can give them back their titles: a small JSON file, owner-only, replaced
// atomically at each change and removed when nothing is marked. A record of another display,
// or one that is damaged or foreign (not a regular file, another owner, readable by others,
// unparsable), is never trusted.
class TitleRecord {
public:
    // `path` empty: nothing is recorded.
    explicit TitleRecord(QString path = {}) : m_path(std::move(path)) {}

    const QString& path() const { return m_path; }
    // Replaces the record by `windows` for display `display`; no windows: removes it.
    bool save(const QString& display, const QList<RecordedTitle>& windows) const;
    void remove() const;
    // What a run on `display` left. Nothing when there is no record; nothing, after one line
    // on standard error, when it cannot be trusted or was made on another display.
    std::optional<QList<RecordedTitle>> load(const QString& display) const;

    static constexpr qint64 kMaxBytes = 1024 * 1024;

private:
    QString m_path;
};

} // namespace widgets
