// The message-element editor inside the options dialog.
#include "options/FOpts.h"

#include "options/core/ElementEditor.h"
#include "options/core/LoadLine.h"
#include "phrase/Phrase.h"
#include "platform/Feedback.h"
#include "platform/Services.h"
#include "settings/SettingsTable.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace options {

namespace {

QStringList& Elements(int curList) {
    phrase::MessageElements& e = phrase::State().elements;
    switch (curList) {
    case SmallInterval:
        return e.smallIntervals;
    case About:
        return e.abouts;
    default:
        return e.greetings;
    }
}

int SelectedRow(const QListWidget* list) {
    const QList<QListWidgetItem*> selected = list->selectedItems();
    return selected.isEmpty() ? -1 : list->row(selected.first());
}

} // namespace

void FOpts::fillLists() {
    CurList = Greeting;
    for (int k = Greeting; k <= About; ++k) {
        List[k]->clear();
        List[k]->addItems(Elements(k));
    }
}

void FOpts::Groupy_Click(int index) {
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
    if (CurList < Greeting || CurList > About)
        return;
    QListWidget* list = List[CurList];
    const int idx = SelectedRow(list);
    const QString typed = Text1->text();
    platform::Feedback& fb = *platform::services().feedback;

    switch (ReplaceCheck(idx, typed)) {
    case ReplaceStep::NothingSelected:
        fb.beep();
        fb.messageBox(phrase::kVersionedTitle, NothingSelectedText(), platform::MsgIcon::None,
                      platform::MsgButtons::Ok);
        Text1->setFocus();
        return;
    case ReplaceStep::Refused:
        fb.beep();
        fb.messageBox(phrase::kVersionedTitle, RefusalText(), platform::MsgIcon::None,
                      platform::MsgButtons::Ok);
        Text1->setFocus();
        return;
    case ReplaceStep::Confirm:
        break;
    }

    const QString question = ConfirmationText(list->item(idx)->text(), typed);
    if (fb.messageBox(phrase::kVersionedTitle, question, platform::MsgIcon::Question,
                      platform::MsgButtons::OkCancel) != platform::MsgAnswer::Ok)
        return;

    const QString stored = StoredElement(CurList, typed);
    QStringList& elements = Elements(CurList);
    if (idx < elements.size())
        elements[idx] = stored;
    if (const settings::Setting* key = ListInfo(CurList).setting)
        settings::WriteText(*key, idx, stored);

    // The row shows the text as typed; no row stays selected.
    delete list->takeItem(idx);
    list->insertItem(idx, typed);
    list->clearSelection();
    list->setCurrentItem(nullptr);
    Text1->clear();
}

} // namespace options
