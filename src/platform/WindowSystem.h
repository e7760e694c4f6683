#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

namespace platform {

// An opaque handle of a top-level window of any program; 0 is no window.
using WindowHandle = quint64;

// What the window system lets the program do with windows. X11 allows all of it; a native
// Wayland client none of it.
struct WindowCapabilities {
    bool placement = true;    // put our windows at a position and read where they are
    bool keepOnTop = true;    // keep our windows always on top
    bool otherWindows = true; // read and set other programs' window titles
    bool all() const { return placement && keepOnTop && otherWindows; }
};

// Other programs' windows. Every call on a window that has vanished is an ordinary
// outcome: it answers "no"/empty/0 and does nothing.
class WindowSystem {
public:
    virtual ~WindowSystem() = default;
    // What can be done at all; X11's "everything" unless an adaptor says less.
    virtual WindowCapabilities capabilities() const { return {}; }
    virtual WindowHandle activeWindow() = 0;
    virtual QString title(WindowHandle w) = 0;
    virtual WindowHandle parent(WindowHandle w) = 0; // parent or owner (transient-for), or 0
    virtual bool exists(WindowHandle w) = 0;
    virtual bool isVisible(WindowHandle w) = 0;
    virtual bool isMinimised(WindowHandle w) = 0;
    virtual QList<WindowHandle> topLevelWindows() = 0; // in the platform's order
    virtual void setTitle(WindowHandle w, const QString& title) = 0;
};

} // namespace platform
