#pragma once

#include "platform/WindowSystem.h"

namespace platform {

// Where other programs' windows cannot be reached (Wayland, offscreen): no windows, and
// the title-bar message does nothing.
class NoopWindowSystem final : public WindowSystem {
public:
    // No other windows and no always-on-top; the window system places windows as asked unless
    // `capabilities` says otherwise (Wayland).
    NoopWindowSystem() : m_capabilities{true, false, false} {}
    explicit NoopWindowSystem(WindowCapabilities capabilities) : m_capabilities(capabilities) {}
    WindowCapabilities capabilities() const override { return m_capabilities; }
    WindowHandle activeWindow() override { return 0; }
    QString title(WindowHandle) override { return {}; }
    StoredTitle storedTitle(WindowHandle) override { return {}; }
    WindowHandle parent(WindowHandle) override { return 0; }
    bool exists(WindowHandle) override { return false; }
    bool isVisible(WindowHandle) override { return false; }
    bool isMinimised(WindowHandle) override { return false; }
    QList<WindowHandle> topLevelWindows() override { return {}; }
    QByteArray setTitle(WindowHandle, const QString&) override { return {}; }
    void restoreTitle(WindowHandle, const QByteArray&) override {}
    void setIconName(WindowHandle, const QString&) override {}

private:
    WindowCapabilities m_capabilities;
};

} // namespace platform
