#pragma once

#include "platform/WindowSystem.h"

namespace platform {

// Where other programs' windows cannot be reached (Wayland, offscreen): no windows, and
// the title-bar message does nothing.
class NoopWindowSystem final : public WindowSystem {
public:
    explicit NoopWindowSystem(WindowCapabilities capabilities) : m_capabilities(capabilities) {}
    WindowCapabilities capabilities() const override { return m_capabilities; }
    WindowHandle activeWindow() override { return 0; }
    QString title(WindowHandle) override { return {}; }
    WindowHandle parent(WindowHandle) override { return 0; }
    bool exists(WindowHandle) override { return false; }
    bool isVisible(WindowHandle) override { return false; }
    bool isMinimised(WindowHandle) override { return false; }
    QList<WindowHandle> topLevelWindows() override { return {}; }
    void setTitle(WindowHandle, const QString&) override {}

private:
    WindowCapabilities m_capabilities;
};

} // namespace platform
