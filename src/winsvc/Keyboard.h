#pragma once

class QAbstractButton;
class QWidget;

namespace winsvc {

// Return and Enter press the focused push button of `window`, as Space does and as they do
// in every dialog of the desktop. Qt gives push buttons this only inside a QDialog.
void PressButtonsOnReturn(QWidget* window);

// Escape anywhere in the window of `button` presses `button` (a dialog's "close" button).
void PressOnEscape(QAbstractButton* button);

} // namespace winsvc
