#include "winsvc/core/TitleMessage.h"

#include "platform/Services.h"
#include "winsvc/core/TitleText.h"

#include <QDateTime>

namespace winsvc {

// No pending events are processed before the windows are looked at. This runs inside the
// tick's timer slot and the resize and close handlers; re-entering the event loop there
// could run another tick or close the window in the middle of the call. The window system
// adaptor asks the window server directly, so what it answers is already current.
void PutTitleMessage(platform::WindowHandle h, bool put, int style, const QString& timePhrase) {
    platform::WindowSystem* ws = &platform::services().windowSystem();
    if (h == 0)
        return;

    // A dialog or child window with a visible, titled parent or owner passes the message on.
    const platform::WindowHandle p = ws->parent(h);
    if (p != 0 && p != h && !ws->title(p).isEmpty() && ws->isVisible(p))
        h = p;

    // The whole title: a window without one (or a vanished window) is never given one.
    const QString title = ws->title(h);
    if (title.isEmpty())
        return;

    const QString base = TitleBase(title);
    const QString wanted =
        put ? MarkedTitle(base,
                          TitleMessageText(style, platform::services().now().time(), timePhrase))
            : base;
    // At most one write, and none when the title would not change.
    if (wanted == title)
        return;
    if (ws->exists(h) && ws->isVisible(h))
        ws->setTitle(h, wanted);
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
