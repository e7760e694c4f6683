#pragma once

#include "platform/Topmost.h"

class QWidget;

namespace widgets {

// What the window asks for, through platform::services().topmost, which owns the state;
// cheap when the state is already right.
void MakeTopmost(QWidget* w);
void MakeNotTopmost(QWidget* w);
void SetTopmost(QWidget* w, bool on);

// For as long as the returned object lives, `w` is not on top, whatever it asks for
// meanwhile, so that a dialog can stand above it; then it has what it asked for again.
using TopmostStepAside = platform::Topmost::StepAside;
[[nodiscard]] TopmostStepAside StepAsideFromTop(QWidget* w);

} // namespace widgets
