// The message-element editor inside the options dialog.
#include "options/FOpts.h"

#include "options/core/ElementEditor.h"
#include "platform/Feedback.h"
#include "platform/ProgramTitles.h"
#include "platform/Services.h"
#include "settings/Options.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace options {

namespace {

// Goes by the selection and not the current row, because a list can have a current row with
// nothing selected. The result is -1 when there is no selection.
int SelectedRow(const QListWidget* list) {
    const QList<QListWidgetItem*> selected = list->selectedItems();
    return selected.isEmpty() ? -1 : list->row(selected.first());
}

} // namespace

// Stops at About, because the Cedant page holds option buttons and has no list. Clearing first
// lets a repeated call refill the lists without doubling them.
void FOpts::fillLists() {
    CurList = Greeting;
    for (int k = Greeting; k <= About; ++k) {
        List[k]->clear();
        List[k]->addItems(m_options.list(*ListInfo(k).setting));
    }
}

void FOpts::Groupy_Click(int index) {
    // Set before Text1 is cleared: clearing typed text runs Text1_Change, which takes its limit
    // from CurList.
    CurList = index;
    cmdX->setEnabled(index != Cedant);
    for (int k = 0; k < kListCount; ++k)
        Frame1[k]->setVisible(k == index);
    Frame1[index]->raise();
    Text1->clear();
}

void FOpts::Text1_Change() {
    // Governs what can be typed or pasted from now on; the text already there stays whole.
    Text1->setMaxLength(TextLimit(CurList, Text1->maxLength(), int(Text1->text().size())));
}

void FOpts::cmdX_Click() {
    // Keeps Cedant, which has no entry in List, from being used as an index below.
    if (CurList < Greeting || CurList > About)
        return;
    QListWidget* list = List[CurList];
    const int idx = SelectedRow(list);
    const QString typed = Text1->text();
    platform::Feedback& fb = m_services.ui();

    switch (ReplaceCheck(idx, typed)) {
    case ReplaceStep::NothingSelected:
        fb.beep();
        fb.messageBox(platform::kVersionedTitle, NothingSelectedText(), platform::MsgIcon::None,
                      platform::MsgButtons::Ok);
        Text1->setFocus();
        return;
    case ReplaceStep::Refused:
        fb.beep();
        fb.messageBox(platform::kVersionedTitle, RefusalText(), platform::MsgIcon::None,
                      platform::MsgButtons::Ok);
        Text1->setFocus();
        return;
    case ReplaceStep::Confirm:
        break;
    }

    const QString question = ConfirmationText(list->item(idx)->text(), typed);
    // Any answer but Ok leaves the setting, the row and the typed text as they were.
    if (fb.messageBox(platform::kVersionedTitle, question, platform::MsgIcon::Question,
                      platform::MsgButtons::OkCancel) != platform::MsgAnswer::Ok)
        return;

    // The row number doubles as the element's position in the setting, so the lists must keep the
    // stored order and must not be sorted.
    m_options.replaceElement(*ListInfo(CurList).setting, idx, StoredElement(CurList, typed));

    // The row shows the text as typed; no row stays selected.
    delete list->takeItem(idx);
    // Going back in at the same row keeps the later rows in step with the setting.
    list->insertItem(idx, typed);
    list->clearSelection();
    list->setCurrentItem(nullptr);
    Text1->clear();
}

} // namespace options
