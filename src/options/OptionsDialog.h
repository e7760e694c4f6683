#pragma once

#include "options/core/OptionValues.h"
#include "options/OptionsDialogLayout.h"
#include "platform/SystemProfile.h"

#include <QString>
#include <QWidget>

namespace platform {
struct Services;
}
namespace settings {
class Options;
struct Setting;
} // namespace settings

namespace options {

// The options dialog: every setting, the message-element editor, the start-up line advisor
// and the About box. Construction runs the opening sequence; finishing (Finished, or closing
// the window) hides the dialog, signals finished() (the window that opened it comes back then)
// and unloads it.
//
// Array elements are named "<name>_<index>" (e.g. "OptPunct_1") and carry the dynamic
// property "index".
class OptionsDialog final : public QWidget {
    Q_OBJECT

public:
    OptionsDialog(const platform::Services& services, settings::Options& options);
    ~OptionsDialog() override;

    // The list being edited (0 greeting, 1 small interval, 2 about, 3 -cedant).
    int CurList = 0;

    // The controls, named as in the layout.
    OptionsDialogUi ui;

signals:
    // Once, when the dialog has been hidden for good (with the wait cursor on).
    void finished();

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // OptionsDialogLayout.cpp
    void buildControls();
    void limitToWindowSystem();
    void connectControls();

    // OptionsDialog.cpp
    void openingSequence();
    void finishSequence();
    void storeFlag(const settings::Setting& key, bool on);
    // After a write that failed: the control of `key` shows what the file holds again.
    void showStored(const settings::Setting* key);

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

    const platform::Services& m_services;
    settings::Options& m_options;
    platform::LoadLine m_loadLine; // the start-up line as read at opening
    int m_textLimit = 0;           // Text1's limit in characters, from the list shown
    QString m_text1Before;         // Text1's text before the edit being checked
    bool m_finished = false;
};

} // namespace options
