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
        // How the title is stored, beyond its text (think of a property type): the fake's
        // own writes store it plainly (empty); restoreTitle() brings back what was there.
        QByteArray form;
        QString iconName;
        platform::WindowHandle parent = 0;
        bool visible = true;
        bool minimised = false;
    };
    QMap<platform::WindowHandle, Window> windows;
    QList<platform::WindowHandle> order; // top-level order
    platform::WindowHandle active = 0;
    platform::WindowCapabilities caps; // X11's: everything
    int titleWrites = 0;
    int activeQueries = 0; // calls of activeWindow(): one per run of the tick that follows windows
    // Called at the start of every call that names a window, with the call's name
    // ("title", "storedTitle", "parent", "exists", "isVisible", "isMinimised", "setTitle",
    // "restoreTitle", "setIconName"): a test can
    // make the window vanish or change in the middle of an operation.
    std::function<void(const char* call, platform::WindowHandle w)> onCall;

    platform::WindowCapabilities capabilities() const override { return caps; }
    QString displayName() const override { return QStringLiteral(":fake"); }

    platform::WindowHandle add(const QString& title, platform::WindowHandle parent = 0) {
        const platform::WindowHandle h = nextHandle++;
        windows.insert(h, Window{title, {}, {}, parent, true, false});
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

    platform::WindowHandle activeWindow() override {
        ++activeQueries;
        return active;
    }
    QString title(platform::WindowHandle w) override {
        called("title", w);
        return windows.value(w).title;
    }
    platform::StoredTitle storedTitle(platform::WindowHandle w) override {
        called("storedTitle", w);
        if (!windows.contains(w) || windows[w].title.isEmpty())
            return {};
        return {windows[w].title, bytes(windows[w])};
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
    QByteArray setTitle(platform::WindowHandle w, const QString& t) override {
        called("setTitle", w);
        if (!windows.contains(w))
            return {};
        ++titleWrites;
        windows[w].title = t;
        windows[w].form.clear();
        return bytes(windows[w]);
    }
    void restoreTitle(platform::WindowHandle w, const QByteArray& stored) override {
        called("restoreTitle", w);
        const qsizetype split = stored.indexOf('\0');
        if (!windows.contains(w) || split < 0)
            return;
        ++titleWrites;
        windows[w].form = stored.left(split);
        windows[w].title = QString::fromUtf8(stored.mid(split + 1));
    }

    void setIconName(platform::WindowHandle w, const QString& name) override {
        called("setIconName", w);
        if (windows.contains(w))
            windows[w].iconName = name;
    }

private:
    static QByteArray bytes(const Window& window) {
        return window.form + '\0' + window.title.toUtf8();
    }
    void called(const char* call, platform::WindowHandle w) {
        if (onCall)
            onCall(call, w);
    }
    // Never the same handle twice in a test process, as a window server does not soon reuse
    // a window's id: nothing kept for a window of one test can meet a window of the next.
    static inline platform::WindowHandle nextHandle = 0x400001;
};

} // namespace fakes
