#include "winsvc/core/TitleMessage.h"

#include "platform/Services.h"
#include "winsvc/core/TitleText.h"

#include <QDateTime>
#include <QHash>

namespace winsvc {

namespace {

// The windows that carry our message: each one's title as it was before the first mark, to
// give it back byte for byte, and as it was last written here, to tell whether its program
// has changed it since.
struct KeptTitle {
    QByteArray before;
    QByteArray written;
};

QHash<platform::WindowHandle, KeptTitle>& KeptTitles() {
    static QHash<platform::WindowHandle, KeptTitle> kept;
    return kept;
}

} // namespace

// No pending events are processed before the windows are looked at. This runs inside the
// tick's timer slot and the resize and close handlers; re-entering the event loop there
// could run another tick or close the window in the middle of the call. The window system
// adaptor asks the window server directly, so what it answers is already current.
platform::WindowHandle PutTitleMessage(platform::WindowHandle h, bool put, int style,
                                       const QString& timePhrase) {
    platform::WindowSystem* ws = &platform::services().windowSystem();
    if (h == 0)
        return 0;

    // A dialog or child window with a visible, titled parent or owner passes the message on.
    const platform::WindowHandle p = ws->parent(h);
    if (p != 0 && p != h && !ws->title(p).isEmpty() && ws->isVisible(p))
        h = p;

    // The whole title: a window without one (or a vanished window) is never given one.
    QHash<platform::WindowHandle, KeptTitle>& kept = KeptTitles();
    const platform::StoredTitle stored = ws->storedTitle(h);
    if (stored.text.isEmpty()) {
        kept.remove(h);
        return 0;
    }
    const auto found = kept.constFind(h);
    // The title is still the one written here: nobody has changed it since.
    const bool ours = found != kept.cend() && found->written == stored.bytes;
    const QString base = TitleBase(stored.text);

    if (!put) {
        if (base == stored.text) {
            kept.remove(h); // no marker: its program has retitled it
            return h;
        }
        if (!ws->exists(h) || !ws->isVisible(h))
            return h;
        // As it was before the mark, byte for byte; where its program has retitled it
        // meanwhile, its new title with only our marker taken off.
        if (ours)
            ws->restoreTitle(h, found->before);
        else
            ws->setTitle(h, base);
        kept.remove(h);
        return h;
    }

    const QString wanted =
        MarkedTitle(base, TitleMessageText(style, platform::services().now().time(), timePhrase));
    // At most one write, and none when the title would not change.
    if (wanted == stored.text || !ws->exists(h) || !ws->isVisible(h))
        return h;
    // A title with a marker that was not written here (left by a run that could not clean
    // it, or the program's own text) is not kept: its removal takes off only the marker.
    QByteArray before;
    if (ours)
        before = found->before;
    else if (!IsMarkedTitle(stored.text))
        before = stored.bytes;
    const QByteArray written = ws->setTitle(h, wanted);
    if (written.isEmpty() || before.isEmpty())
        kept.remove(h);
    else
        kept.insert(h, KeptTitle{before, written});
    return h;
}

platform::WindowHandle FindWindowByTitle(const QString& text) {
    platform::WindowSystem* ws = &platform::services().windowSystem();
    const QString key = text.toUpper();
    const QList<platform::WindowHandle> windows = ws->topLevelWindows();
    for (const platform::WindowHandle h : windows) {
        const QString title = ws->title(h);
        if (!title.isEmpty() && title.toUpper().contains(key))
            return h;
    }
    return 0;
}

platform::WindowHandle FindMarkedWindow() {
    platform::WindowSystem* ws = &platform::services().windowSystem();
    const QList<platform::WindowHandle> windows = ws->topLevelWindows();
    for (const platform::WindowHandle h : windows) {
        if (IsMarkedTitle(ws->title(h)))
            return h;
    }
    return 0;
}

} // namespace winsvc
