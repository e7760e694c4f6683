#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

namespace platform {

// An opaque handle of a top-level window of any program; 0 is no window.
using WindowHandle = quint64;

// Other programs' windows. Every call on a window that has vanished is an ordinary
// outcome: it answers "no"/empty/0 and does nothing.
class WindowSystem {
public:
    virtual ~WindowSystem() = default;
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
