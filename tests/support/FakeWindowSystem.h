#pragma once

#include "platform/WindowSystem.h"

#include <QMap>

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
    int titleWrites = 0;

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
    QString title(platform::WindowHandle w) override { return windows.value(w).title; }
    platform::WindowHandle parent(platform::WindowHandle w) override {
        return windows.value(w).parent;
    }
    bool exists(platform::WindowHandle w) override { return windows.contains(w); }
    bool isVisible(platform::WindowHandle w) override {
        return windows.contains(w) && windows[w].visible;
    }
    bool isMinimised(platform::WindowHandle w) override {
        return windows.contains(w) && windows[w].minimised;
    }
    QList<platform::WindowHandle> topLevelWindows() override { return order; }
    void setTitle(platform::WindowHandle w, const QString& t) override {
        if (!windows.contains(w))
            return;
        ++titleWrites;
        windows[w].title = t;
    }

private:
    platform::WindowHandle nextHandle = 0x400001;
};

} // namespace fakes
