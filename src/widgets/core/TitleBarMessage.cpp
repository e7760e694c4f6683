#include "widgets/core/TitleBarMessage.h"

#include "platform/Services.h"
#include "widgets/core/TitleText.h"

#include <algorithm>

namespace widgets {

using platform::WakeSources;
using platform::WindowHandle;

TitleBarMessage::TitleBarMessage(const platform::Services& services, TitleRecord record,
                                 QObject* parent)
    : TitleBarMessage(services, std::move(record), Timing{}, parent) {}

TitleBarMessage::TitleBarMessage(const platform::Services& services, TitleRecord record,
                                 Timing timing, QObject* parent)
    : QObject(parent), m_services(services), m_record(std::move(record)), m_timing(timing) {
    m_again.setSingleShot(true);
    m_again.setTimerType(Qt::PreciseTimer); // never before the gap is over
    connect(&m_again, &QTimer::timeout, this, [this] {
        m_services.wake().watchRenames(true); // before the look, so that no rename is missed
        mark(true);
    });
    WakeSources& wake = m_services.wake();
    connect(&wake, &WakeSources::watchedWindowChanged, this, &TitleBarMessage::watchedChanged);
    connect(&wake, &WakeSources::titleTokenChanged, this, &TitleBarMessage::tokenChanged);
    // Read before anything of this run can replace it.
    if (!m_record.path().isEmpty()) {
        m_display = m_services.windowSystem().displayName();
        m_leftOver = m_record.load(m_display).value_or(QList<RecordedTitle>{});
    }
}

TitleBarMessage::~TitleBarMessage() {
    giveBack();
    saveRecord(std::nullopt); // gone, unless a killed run's windows are still to be cleaned
}

void TitleBarMessage::follow(WindowHandle active, bool show, TitleStyle style,
                             const QString& timePhrase) {
    m_show = show;
    m_style = style;
    m_timePhrase = timePhrase;
    if (active != m_active) {
        giveBack();
        m_active = active;
        if (m_backedOff != 0) { // another window has been active
            m_backedOff = 0;
            m_services.wake().watchTitle(0);
        }
    }
    if (show)
        mark();
}

void TitleBarMessage::takeOff() {
    m_show = false; // until the tick says otherwise
    giveBack();
}

// The window the message goes on: the active window, or its parent or owner when that is
// titled and visible (a dialog passes the message to its main window).
WindowHandle TitleBarMessage::target() const {
    platform::WindowSystem& ws = m_services.windowSystem();
    const WindowHandle h = m_active;
    const WindowHandle p = ws.parent(h);
    if (p != 0 && p != h && !ws.title(p).isEmpty() && ws.isVisible(p))
        return p;
    return h;
}

void TitleBarMessage::mark(bool waited) {
    if (!m_show || m_active == 0)
        return;
    if (!m_services.wake().holdsTitleToken()) {
        giveBack();
        return;
    }
    platform::WindowSystem& ws = m_services.windowSystem();
    const WindowHandle h = target();
    if (h == m_backedOff)
        return;
    if (m_mark && m_mark->window != h)
        giveBack();

    // A window without a title (or a vanished one) is never given one.
    const platform::StoredTitle stored = ws.storedTitle(h);
    if (stored.text.isEmpty()) {
        forget();
        return;
    }
    QString base = stored.text;
    QByteArray before = stored.bytes;
    if (m_mark) {
        if (stored.bytes == m_mark->written) {
            base = m_mark->base; // as we left it
            before = m_mark->before;
        } else if (stored.text.endsWith(m_mark->marker)) {
            base = WithoutMarker(stored.text, m_mark->marker); // retitled, our marker kept
            before.clear();
        } else if (!m_mark->takenOff) {
            // Its program has taken our marker off: a program that puts its own title back
            // every time is not fought.
            m_mark->takenOff = true;
            if (stored.text == m_mark->base && backOff())
                return;
        }
    }

    const QString marker =
        TitleMarker(TitleMessageText(m_style, m_services.now().time(), m_timePhrase));
    const QString wanted = base + marker;
    if (wanted == stored.text)
        return;             // carries the message already
    if (!ws.isVisible(h)) { // a hidden window is never marked
        giveBack();
        return;
    }
    if (const qint64 wait = waited ? 0 : msUntilWriteAllowed(h); wait > 0) {
        if (!m_again.isActive())
            m_again.start(int(wait));
        return;
    }

    // Recorded first, the write about to be made beside the last one: a crash in between
    // leaves either on the window.
    RecordedTitle pending{h, before, {wanted}, {marker}};
    if (const std::optional<RecordedTitle> last = recorded()) {
        pending.titles += last->titles;
        pending.markers += last->markers;
    }
    saveRecord(pending);
    const QByteArray written = ws.setTitle(h, wanted);
    m_lastWrite.insert(h, nowMs());
    if (written.isEmpty()) { // vanished, or a title too long to write
        forget();
        return;
    }
    const bool sameWindow = m_mark && m_mark->window == h;
    m_mark = Mark{h, before, base, marker, written, false};
    if (!sameWindow)
        m_services.wake().watchTitle(h);
}

// Three take-offs within the time: the window is left alone, with its own title, until
// another window has been active, or until it is destroyed (a new window may get its id): it
// stays watched for that alone.
bool TitleBarMessage::backOff() {
    const qint64 now = nowMs();
    m_takeOffTimes.append(now);
    m_takeOffTimes.erase(
        std::remove_if(m_takeOffTimes.begin(), m_takeOffTimes.end(),
                       [&](qint64 t) { return t > now || now - t > m_timing.takeOffsWithinMs; }),
        m_takeOffTimes.end());
    if (m_takeOffTimes.size() < m_timing.takeOffs)
        return false;
    m_backedOff = m_mark->window;
    forget(true);
    return true;
}

// On the program's clock, which tests can set; a clock set back or on does not stop the
// writes, it only ends the wait. The timer that waits for the rest of a gap runs on the
// monotonic clock, and its firing is the permission: a clock that stands still (a frozen
// test clock) cannot hold a write back for good.
qint64 TitleBarMessage::nowMs() const {
    return m_services.now().toMSecsSinceEpoch();
}

qint64 TitleBarMessage::msUntilWriteAllowed(WindowHandle w) const {
    const auto last = m_lastWrite.constFind(w);
    if (last == m_lastWrite.cend())
        return 0;
    const qint64 since = nowMs() - *last;
    if (since < 0 || since >= m_timing.writeGapMs)
        return 0;
    return m_timing.writeGapMs - since;
}

// As the program stored it before the first mark where it still carries what we wrote;
// else its present title with only our marker taken off. Hidden or not.
void TitleBarMessage::giveBack() {
    if (!m_mark) {
        m_again.stop();
        return;
    }
    const Mark mark = *m_mark;
    forget();
    platform::WindowSystem& ws = m_services.windowSystem();
    const platform::StoredTitle stored = ws.storedTitle(mark.window);
    if (stored.text.isEmpty())
        return;
    if (stored.bytes == mark.written && !mark.before.isEmpty())
        ws.restoreTitle(mark.window, mark.before);
    else if (stored.text.endsWith(mark.marker))
        ws.setTitle(mark.window, WithoutMarker(stored.text, mark.marker));
}

// Nothing is marked any more (the window has its title back, is gone, or is left alone).
void TitleBarMessage::forget(bool keepWatching) {
    m_again.stop();
    m_takeOffTimes.clear();
    if (!m_mark)
        return;
    m_mark.reset();
    if (!keepWatching)
        m_services.wake().watchTitle(0);
    saveRecord(std::nullopt);
    // Only the writes of the last gap matter.
    for (auto it = m_lastWrite.begin(); it != m_lastWrite.end();)
        it = msUntilWriteAllowed(it.key()) == 0 ? m_lastWrite.erase(it) : std::next(it);
}

// The marked window as the record keeps it.
std::optional<RecordedTitle> TitleBarMessage::recorded() const {
    if (!m_mark)
        return std::nullopt;
    return RecordedTitle{
        m_mark->window, m_mark->before, {m_mark->base + m_mark->marker}, {m_mark->marker}};
}

void TitleBarMessage::saveRecord(const std::optional<RecordedTitle>& entry) {
    if (m_record.path().isEmpty())
        return;
    QList<RecordedTitle> all = m_leftOver;
    if (entry)
        all.append(*entry);
    m_record.save(m_display, all);
}

void TitleBarMessage::watchedChanged(WindowHandle w, WakeSources::WatchedChange change) {
    if (w != 0 && w == m_backedOff) {
        if (change == WakeSources::WatchedChange::Destroyed) {
            m_backedOff = 0;
            m_services.wake().watchTitle(0);
        }
        return;
    }
    if (!m_mark || w != m_mark->window)
        return;
    switch (change) {
    case WakeSources::WatchedChange::Renamed:
        // One look at the title, at once or once the gap since our last write has passed;
        // the renames that come meanwhile (our own write's echo among them) join it.
        if (!m_again.isActive()) {
            if (const qint64 wait = msUntilWriteAllowed(w); wait > 0) {
                m_again.start(int(wait));
                m_services.wake().watchRenames(false); // the look then sees them all
            } else {
                mark();
            }
        }
        break;
    case WakeSources::WatchedChange::Hidden:
        giveBack();
        break;
    case WakeSources::WatchedChange::Destroyed:
        forget();
        break;
    }
}

void TitleBarMessage::tokenChanged() {
    if (m_services.wake().holdsTitleToken())
        mark();
    else
        giveBack();
}

void TitleBarMessage::cleanUpAfterCrash() {
    platform::WindowSystem& ws = m_services.windowSystem();
    const QList<RecordedTitle> leftOver = m_leftOver;
    m_leftOver.clear();
    for (const RecordedTitle& t : leftOver) {
        const platform::StoredTitle stored = ws.storedTitle(t.window);
        if (stored.text.isEmpty())
            continue;
        if (t.titles.contains(stored.text) && !t.before.isEmpty()) {
            ws.restoreTitle(t.window, t.before);
            continue;
        }
        for (const QString& marker : t.markers) {
            if (stored.text.endsWith(marker)) {
                ws.setTitle(t.window, WithoutMarker(stored.text, marker));
                break;
            }
        }
    }
    saveRecord(recorded()); // and a record that could not be trusted goes too
}

} // namespace widgets
