#pragma once

#include "widgets/Layout.h"

#include <array>
#include <span>

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace datetime {

class SpinButton;

// The date and time dialog's controls, each under its name in the layout, filled by
// widgets::BuildLayout from DateTimeDialogLayout().
struct DateTimeDialogUi {
    QFrame* pnl1 = nullptr;
    QLabel* Label1 = nullptr;
    QGroupBox* frameD = nullptr;
    QLabel* lblHold = nullptr;
    std::array<QLineEdit*, 3> txtD{};
    std::array<QLabel*, 2> lblD{};
    SpinButton* spinD = nullptr;
    QGroupBox* frameT = nullptr;
    QLabel* lblT = nullptr;
    std::array<QLineEdit*, 4> txtT{};
    std::array<QLabel*, 2> lblColon{};
    SpinButton* spinT = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdNo = nullptr;
};

// The dialog's controls as the design gives them, in twips, and its client area. The design's
// 2655 twips (177 pixels) leave the window manager too little room for the caption "Date &
// Time" beside its buttons (openbox cut it to "Date… ime"): the client is 240 twips wider.
std::span<const widgets::Control<DateTimeDialogUi>> DateTimeDialogLayout();
inline constexpr int kDateTimeDialogWidth = 2655 + 240;
inline constexpr int kDateTimeDialogHeight = 3480;

} // namespace datetime
