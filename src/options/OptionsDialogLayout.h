#pragma once

#include "widgets/Layout.h"

#include <array>
#include <span>

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace options {

// The options dialog's controls, each under its name in the layout, filled by
// widgets::BuildLayout from OptionsDialogLayout().
struct OptionsDialogUi {
    QFrame* Shape1 = nullptr;
    QLabel* Label1 = nullptr;
    std::array<QGroupBox*, 4> Frame1{};
    std::array<QLabel*, 5> Label2{};
    std::array<QListWidget*, 3> List{};
    QGroupBox* Frame2 = nullptr;
    std::array<QPushButton*, 4> Groupy{};
    std::array<QLabel*, 4> Label3{};
    QPushButton* cmdX = nullptr;
    QLineEdit* Text1 = nullptr;
    QGroupBox* Frame3D4 = nullptr;
    std::array<QRadioButton*, 2> OptPRE{};
    QGroupBox* Frame3D5 = nullptr;
    std::array<QRadioButton*, 2> OptAfter{};
    QGroupBox* Frame5 = nullptr;
    QCheckBox* ChkDigi = nullptr;
    std::array<QRadioButton*, 2> OptDigiCol{};
    QGroupBox* Frame4 = nullptr;
    QLabel* Label5 = nullptr;
    std::array<QRadioButton*, 2> OptPunct{};
    QGroupBox* frDT = nullptr;
    std::array<QLabel*, 6> Label6{};
    QPushButton* cmdTT = nullptr;
    QGroupBox* Frame3 = nullptr;
    std::array<QLabel*, 2> Label4{};
    QCheckBox* ChkFloat = nullptr;
    QGroupBox* Frame3D2 = nullptr;
    QCheckBox* ChkINI = nullptr;
    QPushButton* cmdINI = nullptr;
    QGroupBox* Frame3D3 = nullptr;
    QCheckBox* ChkCenta = nullptr;
    QGroupBox* Frame3D1 = nullptr;
    QCheckBox* ChkTitleBar = nullptr;
    std::array<QRadioButton*, 2> OptTimeType{};
    QPushButton* cmdAbout = nullptr;
    QPushButton* cmndQuit = nullptr;
    // Under the layout's controls, only where the window system cannot do what some options
    // ask (null elsewhere): which of them cannot work; they are disabled.
    QLabel* lblWindowSystem = nullptr;
};

// The client area.
inline constexpr int kOptionsDialogWidth = 8895;
inline constexpr int kOptionsDialogHeight = 6330;
// The line below the client area that says which options the window system cannot serve
// (only where it cannot).
inline constexpr int kNoteHeight = 255;

// The dialog's controls as the design gives them, in twips.
std::span<const widgets::Control<OptionsDialogUi>> OptionsDialogLayout();

} // namespace options
