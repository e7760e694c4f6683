#pragma once

class QLabel;
class QWidget;

namespace options {

// Shows fOpts modeless and returns at once. Its finish sequence shows mainWindow again and
// makes it topmost when Float is 1. digitalClock is the main window's Label1(1).
void ShowOptionsDialog(QWidget* mainWindow, QLabel* digitalClock);

} // namespace options
