#pragma once

class QWidget;

namespace widgets {

// Through platform::services().topmost; cheap when the state is already right.
void MakeTopmost(QWidget* w);
void MakeNotTopmost(QWidget* w);

} // namespace widgets
