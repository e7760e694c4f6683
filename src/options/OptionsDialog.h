#pragma once

#include "options/core/OptionValues.h"

#include <QString>

#include "widgets/Layout.h"
#include "widgets/Topmost.h"

#include <QHash>
#include <QPoint>
#include <QPointer>
#include <QWidget>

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

namespace platform {
struct Services;
}
namespace settings {
class Options;
struct Setting;
} // namespace settings

namespace options {

// The client area.
inline constexpr int kOptionsDialogWidth = 8895;
inline constexpr int kOptionsDialogHeight = 6330;
// The line below the client area that says which options the window system cannot serve
// (only where it cannot).
inline constexpr int kNoteHeight = 255;

// The dialog's controls as the design gives them, in twips.
std::span<const widgets::Control> OptionsDialogLayout();

// The options dialog: every setting, the message-element editor, the start-up line advisor
// and the About box. Construction runs the opening sequence; finishing (Finished, or closing
// the window) shows the main window again and unloads the dialog.
//
// Array elements are named "<name>_<index>" (e.g. "OptPunct_1") and carry the dynamic
// property "index".
class OptionsDialog final : public QWidget {
    Q_OBJECT

public:
    OptionsDialog(QWidget* mainWindow, const platform::Services& services,
                  settings::Options& options);
    ~OptionsDialog() override;

    // The list being edited (0 greeting, 1 small interval, 2 about, 3 -cedant).
    int CurList = 0;

    // Controls, named as in the layout.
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

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // OptionsDialogLayout.cpp
    void buildControls();
    void limitToWindowSystem();
    void takeControls(const QHash<QString, QWidget*>& controls);
    void connectControls();

    // OptionsDialog.cpp
    void openingSequence();
    void finishSequence();
    void storeFlag(const settings::Setting& key, bool on);

    void ChkCenta_Click();
    void ChkDigi_Click();
    void OptDigiCol_Click();
    void ChkFloat_Click();
    void ChkTitleBar_Click();
    void OptTimeType_Click();
    void OptPRE_Click();
    void OptAfter_Click();
    void OptPunct_Click(int index);
    void cmdTT_Click();
    void cmdINI_Click();
    void cmdAbout_Click();

    // OptionsDialogEditor.cpp
    void fillLists();
    void Groupy_Click(int index);
    void Text1_Change();
    void cmdX_Click();
    void guardText1();

    QPointer<QWidget> m_mainWindow;
    const platform::Services& m_services;
    settings::Options& m_options;
    QString m_loadLine;    // the start-up line as read at opening (at most 127 characters)
    int m_textLimit = 0;   // Text1's limit in characters, from the list shown
    QString m_text1Before; // Text1's text before the edit being checked
    bool m_finished = false;
    // The main window is out of the topmost band while this dialog is open.
    widgets::TopmostStepAside m_mainStandsAside;
    QPoint m_mainFramePosition; // where it is shown again
};

} // namespace options
