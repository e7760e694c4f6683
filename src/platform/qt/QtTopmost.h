#pragma once

#include "platform/Topmost.h"

namespace platform {

// Always-on-top through the widget's QWindow. Unlike QWidget::setWindowFlag, this neither
// hides nor re-creates a shown window; before the window is mapped, the state goes with
// it when it is shown (on X11 as _NET_WM_STATE_ABOVE).
class QtTopmost final : public Topmost {
public:
    void setTopmost(QWidget* window, bool on) override;
};

} // namespace platform
