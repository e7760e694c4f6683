#pragma once

#include "platform/WindowSystem.h"

#include <QMap>

#include <functional>

namespace fakes {

// An in-memory desktop: windows in stacking order with titles, parents and state.
class FakeWindowSystem final : public platform::WindowSystem {
public:
    struct Window {
        QString title;
        platform::WindowHandle parent = 0;
        bool visible = true;
        bool minimised = false;
    };
    QMap<platform::WindowHandle, Window> windows;
    QList<platform::WindowHandle> order; // top-level order
    platform::WindowHandle active = 0;
    platform::WindowCapabilities caps; // X11's: everything
    int titleWrites = 0;
    // Called at the start of every call that names a window, with the call's name
    // ("title", "parent", "exists", "isVisible", "isMinimised", "setTitle"): a test can
    // make the window vanish or change in the middle of an operation.
    std::function<void(const char* call, platform::WindowHandle w)> onCall;

    platform::WindowCapabilities capabilities() const override { return caps; }

    platform::WindowHandle add(const QString& title, platform::WindowHandle parent = 0) {
        const platform::WindowHandle h = nextHandle++;
        windows.insert(h, Window{title, parent, true, false});
        if (parent == 0)
            order.append(h);
        return h;
    }
    void remove(platform::WindowHandle h) {
        windows.remove(h);
        order.removeAll(h);
        if (active == h)
            active = 0;
    }

    platform::WindowHandle activeWindow() override { return active; }
    QString title(platform::WindowHandle w) override {
        called("title", w);
        return windows.value(w).title;
    }
    platform::WindowHandle parent(platform::WindowHandle w) override {
        called("parent", w);
        return windows.value(w).parent;
    }
    bool exists(platform::WindowHandle w) override {
        called("exists", w);
        return windows.contains(w);
    }
    bool isVisible(platform::WindowHandle w) override {
        called("isVisible", w);
        return windows.contains(w) && windows[w].visible;
    }
    bool isMinimised(platform::WindowHandle w) override {
        called("isMinimised", w);
        return windows.contains(w) && windows[w].minimised;
    }
    QList<platform::WindowHandle> topLevelWindows() override { return order; }
    void setTitle(platform::WindowHandle w, const QString& t) override {
        called("setTitle", w);
        if (!windows.contains(w))
            return;
        ++titleWrites;
        windows[w].title = t;
    }

private:
    void called(const char* call, platform::WindowHandle w) {
        if (onCall)
            onCall(call, w);
    }
    platform::WindowHandle nextHandle = 0x400001;
};

} // namespace fakes
