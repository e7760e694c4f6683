// The message-element editor inside the options dialog.
#include "options/OptionsDialog.h"

#include "options/core/ElementEditor.h"
#include "platform/Feedback.h"
#include "platform/ProgramTitles.h"
#include "platform/Services.h"
#include "settings/Options.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QValidator>

#include <functional>

namespace options {

namespace {

int SelectedRow(const QListWidget* list) {
    const QList<QListWidgetItem*> selected = list->selectedItems();
    return selected.isEmpty() ? -1 : list->row(selected.first());
}

// Every edit of the text box passes here, whatever its way in (keys, paste, drop, the
// selection's middle click): the edit as the decision of LimitTextBoxEdit leaves it.
class TextBoxGuard final : public QValidator {
public:
    using Edit = std::function<TextBoxEdit(const QString& after, qsizetype cursor)>;
    TextBoxGuard(QObject* parent, Edit edit) : QValidator(parent), m_edit(std::move(edit)) {}
    State validate(QString& input, int& pos) const override {
        const TextBoxEdit e = m_edit(input, pos);
        input = e.text;
        pos = int(e.cursor);
        return Acceptable;
    }

private:
    Edit m_edit;
};

} // namespace

void OptionsDialog::fillLists() {
    CurList = Greeting;
    for (int k = Greeting; k <= About; ++k) {
        ui.List[k]->clear();
        ui.List[k]->addItems(m_options.list(*ListInfo(k).setting));
    }
}

void OptionsDialog::guardText1() {
    // The limit counts characters, not the UTF-16 units QLineEdit::setMaxLength counts.
    m_textLimit = TextLimit(CurList, ListInfo(Greeting).limit);
    ui.Text1->setValidator(
        new TextBoxGuard(ui.Text1, [this](const QString& after, qsizetype cursor) {
            return LimitTextBoxEdit(m_text1Before, after, cursor, m_textLimit);
        }));
    // Return in the box does what the button beside it does, while the button may.
    connect(ui.Text1, &QLineEdit::returnPressed, this, [this] {
        if (ui.cmdX->isEnabled())
            cmdX_Click();
    });
}

void OptionsDialog::Groupy_Click(int index) {
    CurList = index;
    // The list's limit holds at once, for the first thing typed or pasted too.
    m_textLimit = TextLimit(index, m_textLimit);
    ui.cmdX->setEnabled(index != Cedant);
    for (int k = 0; k < kListCount; ++k)
        ui.Frame1[k]->setVisible(k == index);
    ui.Frame1[index]->raise();
    ui.Text1->clear();
}

void OptionsDialog::Text1_Change() {
    // What the next edit starts from; the limit itself follows the list shown.
    m_text1Before = ui.Text1->text();
}

void OptionsDialog::cmdX_Click() {
    if (CurList < Greeting || CurList > About)
        return;
    QListWidget* list = ui.List[CurList];
    const int idx = SelectedRow(list);
    const QString typed = ui.Text1->text();
    platform::Feedback& fb = m_services.ui();

    switch (ReplaceCheck(idx, typed)) {
    case ReplaceStep::NothingSelected:
        fb.beep();
        fb.messageBox(platform::kVersionedTitle, NothingSelectedText(), platform::MsgIcon::None,
                      platform::MsgButtons::Ok);
        ui.Text1->setFocus();
        return;
    case ReplaceStep::Refused:
        fb.beep();
        fb.messageBox(platform::kVersionedTitle, RefusalText(), platform::MsgIcon::None,
                      platform::MsgButtons::Ok);
        ui.Text1->setFocus();
        return;
    case ReplaceStep::Confirm:
        break;
    }

    const QString question = ConfirmationText(list->item(idx)->text(), typed);
    if (fb.messageBox(platform::kVersionedTitle, question, platform::MsgIcon::Question,
                      platform::MsgButtons::OkCancel) != platform::MsgAnswer::Ok)
        return;

    // A failed write has put the row back to what the file holds; the box tells why.
    if (!m_options.replaceElement(*ListInfo(CurList).setting, idx, StoredElement(CurList, typed)))
        return;

    // The row shows the text as typed; no row stays selected.
    delete list->takeItem(idx);
    list->insertItem(idx, typed);
    list->clearSelection();
    list->setCurrentItem(nullptr);
    ui.Text1->clear();
}

} // namespace options
