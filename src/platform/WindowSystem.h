#pragma once

#include <QByteArray>
#include <QList>
#include <QMargins>
#include <QString>
#include <QtGlobal>

#include <optional>

namespace platform {

// An opaque handle of a top-level window of any program; 0 is no window.
using WindowHandle = quint64;

// What the window system lets the program do with windows. X11 allows all of it; a native
// Wayland client none of it.
struct WindowCapabilities {
    bool placement = true;    // put our windows at a position and read where they are
    bool keepOnTop = true;    // keep our windows always on top
    bool otherWindows = true; // read and set other programs' window titles
    bool minimise = true;     // the window manager has a minimised (iconic) state
    bool all() const { return placement && keepOnTop && otherWindows && minimise; }
};

// A window's title as it is stored: the text it reads as, and every title property with its
// type, byte for byte. The bytes are opaque outside the adaptor that made them; the same
// bytes at two moments mean nobody changed the title in between.
struct StoredTitle {
    QString text;
    QByteArray bytes;
};

// Other programs' windows. Every call on a window that has vanished is an ordinary
// outcome: it answers "no"/empty/0 and does nothing.
class WindowSystem {
public:
    virtual ~WindowSystem() = default;
    // What can be done at all; X11's "everything" unless an adaptor says less.
    virtual WindowCapabilities capabilities() const { return {}; }
    // Which display the windows are on (window handles mean something only there); empty
    // where there are no other windows.
    virtual QString displayName() const { return {}; }
    virtual WindowHandle activeWindow() = 0;
    // Empty for a window without a title, and for one whose title is too long to handle.
    virtual QString title(WindowHandle w) = 0;
    // Both empty where title() is empty.
    virtual StoredTitle storedTitle(WindowHandle w) = 0;
    virtual WindowHandle parent(WindowHandle w) = 0; // parent or owner (transient-for), or 0
    virtual bool exists(WindowHandle w) = 0;
    virtual bool isVisible(WindowHandle w) = 0;
    virtual bool isMinimised(WindowHandle w) = 0;
    virtual QList<WindowHandle> topLevelWindows() = 0; // in the platform's order
    // Writes the title; answers the title's bytes as they now are (storedTitle().bytes), or
    // empty when nothing was written (a vanished window, a title too long to write).
    virtual QByteArray setTitle(WindowHandle w, const QString& title) = 0;
    // Writes back title bytes that storedTitle() gave, exactly as they were.
    virtual void restoreTitle(WindowHandle w, const QByteArray& bytes) = 0;
    // The name shown for the window while it is minimised (WM_ICON_NAME on X11), for the
    // program's own main window: the toolkit keeps only the newer _NET_WM_ICON_NAME.
    virtual void setIconName(WindowHandle w, const QString& name) = 0;

    // The program's own windows, by their native handle; nothing where the window system has
    // no such thing. The frame the window manager gives `w` (asked before `w` is mapped where
    // the manager answers that), nullopt where it is not known.
    virtual std::optional<QMargins> frameExtents(WindowHandle /*w*/) { return std::nullopt; }
    // Before the map: `w` has a fixed size, to be moved, closed and (with `minimise`)
    // minimised, never resized or maximised, in every hint window managers read.
    virtual void offerNoResize(WindowHandle /*w*/, bool /*minimise*/) {}
    // `w` was maximised (or made full-screen) all the same: asks for its own size back.
    virtual void takeOffMaximised(WindowHandle /*w*/) {}
    // `w` in the topmost band or out of it: asked of the window manager where `w` is mapped,
    // else written where the manager reads it when `w` is mapped.
    virtual void setAbove(WindowHandle /*w*/, bool /*mapped*/, bool /*on*/) {}
};

} // namespace platform
