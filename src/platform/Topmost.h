#pragma once

class QWidget;

namespace platform {

// Always-on-top for the program's own windows.
class Topmost {
public:
    virtual ~Topmost() = default;
    // Idempotent and cheap when the state is already right; never hides, re-creates or
    // repaints the window, and works before the window is first shown.
    virtual void setTopmost(QWidget* window, bool on) = 0;
};

} // namespace platform
