#pragma once

class QWidget;

namespace datetime {

// Takes always-on-top from the caller, loads fDT, centres it, shows it modally; returns when
// it has closed. The caller records itself in app::State().CallerForm first.
void ShowDateTimeDialog(QWidget* caller);
// Whether fDT is loaded and visible (the callers' repaints skip their topmost refresh then).
bool IsDateTimeDialogVisible();

} // namespace datetime
