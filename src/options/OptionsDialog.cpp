#include "options/OptionsDialog.h"

#include "datetime/ShowDateTimeDialog.h"
#include "options/core/ElementEditor.h"
#include "options/core/LoadLine.h"
#include "phrase/TimeFormats.h"
#include "platform/Feedback.h"
#include "platform/Process.h"
#include "platform/ProgramTitles.h"
#include "platform/Services.h"
#include "platform/Topmost.h"
#include "settings/Options.h"
#include "widgets/Accessible.h"
#include "widgets/Bevel.h"
#include "widgets/Keyboard.h"
#include "widgets/Placement.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>

namespace options {

namespace k = settings::keys;

OptionsDialog::OptionsDialog(const platform::Services& services, settings::Options& options)
    : QWidget(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      m_services(services), m_options(options) {
    // Built and set before it shows, and nothing of that told to a screen reader: what it
    // hears is the dialog as it opens.
    const widgets::QuietChanges quiet{this};
    widgets::ReadAsDialog(this);
    setAccessibleName(QStringLiteral("Options"));
    buildControls();
    connectControls();
    // From the keyboard: Return presses the focused button, Escape does what Finished does.
    widgets::PressButtonsOnReturn(this);
    widgets::PressOnEscape(ui.cmndQuit);
    openingSequence();
    connect(&m_options, &settings::Options::writeFailed, this,
            [this](const settings::Setting* key) { showStored(key); });
}

OptionsDialog::~OptionsDialog() = default;

// Every control is set from the options; a handler writes only what differs from them, so
// that setting the controls here writes nothing.
void OptionsDialog::openingSequence() {
    const settings::Options& o = m_options;
    Q_ASSERT(m_services.systemProfile);
    m_loadLine = ReadLoadLine(*m_services.systemProfile);

    // Always centred, whatever "Centre" says.
    widgets::SetClientSize(this, kOptionsDialogWidth,
                           kOptionsDialogHeight + (ui.lblWindowSystem ? kNoteHeight + 60 : 0));
    widgets::KeepFixedSize(this, m_services.windowSystem());
    widgets::CentreWindow(this, m_services.windowSystem());

    fillLists();
    showStored(&k::CedantPre);
    showStored(&k::CedantAnte);
    ui.Groupy[Greeting]->click();

    const bool show = o.isOn(k::DigitalShow);
    const bool titleBar = o.isOn(k::TitleBarOn);
    showStored(&k::DigitalShow);
    // Shown or hidden here too: a box that is in its stored state already runs no handler.
    for (QRadioButton* b : ui.OptDigiCol)
        b->setVisible(show);
    ui.Label6[2]->setVisible(titleBar);
    for (QRadioButton* b : ui.OptTimeType)
        b->setVisible(titleBar);

    setWindowTitle(platform::kProgramTitle);

    showStored(&k::DigitalShade);
    showStored(&k::OnTopFloat);
    showStored(&k::PositionCentre);
    ui.ChkINI->setChecked(IsInLoadLine(m_loadLine, platform::ExecutableName()));
    showStored(&k::TitleBarOn);
    showStored(&k::TitleBarStyle);
    showStored(&k::PunctuationMark);

    if (o.isOn(k::OnTopFloat))
        m_services.onTop().setTopmost(this, true);
}

// Setting a control runs its handler, which writes nothing, since the options already hold
// the value it then has.
void OptionsDialog::showStored(const settings::Setting* key) {
    const settings::Options& o = m_options;
    if (key == &k::PositionCentre)
        ui.ChkCenta->setChecked(o.isOn(*key));
    else if (key == &k::DigitalShow)
        ui.ChkDigi->setChecked(o.isOn(*key));
    else if (key == &k::DigitalShade)
        ui.OptDigiCol[o.isOn(*key) ? 1 : 0]->setChecked(true);
    else if (key == &k::OnTopFloat)
        ui.ChkFloat->setChecked(o.isOn(*key));
    else if (key == &k::TitleBarOn)
        ui.ChkTitleBar->setChecked(o.isOn(*key));
    else if (key == &k::TitleBarStyle)
        ui.OptTimeType[o.isOn(*key) ? 1 : 0]->setChecked(true);
    else if (key == &k::CedantPre)
        ui.OptPRE[o.isOn(*key) ? 1 : 0]->setChecked(true);
    else if (key == &k::CedantAnte)
        ui.OptAfter[o.isOn(*key) ? 1 : 0]->setChecked(true);
    else if (key == &k::PunctuationMark) // anything but "!" (a damaged value too): the period
        ui.OptPunct[o.text(*key) == QLatin1String("!") ? 0 : 1]->setChecked(true);
    for (int list = Greeting; list <= About; ++list) {
        if (key != ListInfo(list).setting)
            continue;
        const QStringList elements = o.list(*key);
        for (int row = 0; row < elements.size() && row < ui.List[list]->count(); ++row)
            ui.List[list]->item(row)->setText(elements[row]);
    }
}

void OptionsDialog::storeFlag(const settings::Setting& key, bool on) {
    m_options.setValue(key, FlagFromControl(on, m_options.value(key)));
}

void OptionsDialog::ChkCenta_Click() {
    // "1" when checked, as files written elsewhere hold it (Qt's own checked state is 2).
    storeFlag(k::PositionCentre, ui.ChkCenta->isChecked());
}

void OptionsDialog::ChkDigi_Click() {
    // The main window shows or blanks its clock as the setting changes.
    const bool on = ui.ChkDigi->isChecked();
    for (QRadioButton* b : ui.OptDigiCol)
        b->setVisible(on);
    storeFlag(k::DigitalShow, on);
}

void OptionsDialog::OptDigiCol_Click() {
    storeFlag(k::DigitalShade, !ui.OptDigiCol[0]->isChecked());
}

void OptionsDialog::ChkFloat_Click() {
    // Applied to the main window when the dialog finishes.
    storeFlag(k::OnTopFloat, ui.ChkFloat->isChecked());
}

void OptionsDialog::ChkTitleBar_Click() {
    const bool on = ui.ChkTitleBar->isChecked();
    ui.Label6[2]->setVisible(on);
    for (QRadioButton* b : ui.OptTimeType)
        b->setVisible(on);
    storeFlag(k::TitleBarOn, on);
}

void OptionsDialog::OptTimeType_Click() {
    storeFlag(k::TitleBarStyle, !ui.OptTimeType[0]->isChecked());
}

void OptionsDialog::OptPRE_Click() {
    storeFlag(k::CedantPre, !ui.OptPRE[0]->isChecked());
}

void OptionsDialog::OptAfter_Click() {
    storeFlag(k::CedantAnte, !ui.OptAfter[0]->isChecked());
}

void OptionsDialog::OptPunct_Click(int index) {
    m_options.setText(k::PunctuationMark, index == 0 ? QStringLiteral("!") : QStringLiteral("."));
}

void OptionsDialog::cmdTT_Click() {
    datetime::ShowDateTimeDialog(this, m_services, m_options);
}

void OptionsDialog::cmdINI_Click() {
    m_services.ui().messageBox(
        platform::kVersionedTitle,
        AdviceText(IsInLoadLine(m_loadLine, platform::ExecutableName()), m_loadLine.text),
        platform::MsgIcon::None, platform::MsgButtons::Ok);
}

void OptionsDialog::cmdAbout_Click() {
    m_services.ui().messageBox(AboutCaption(), AboutText(), platform::MsgIcon::None,
                               platform::MsgButtons::Ok);
}

void OptionsDialog::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    QPainter p(this);
    widgets::DrawWindowBevel(this, p);
    widgets::DrawControlBevel(this, p, ui.Shape1);
}

void OptionsDialog::closeEvent(QCloseEvent* event) {
    finishSequence();
    event->accept();
}

void OptionsDialog::finishSequence() {
    // Runs once, whether Finished was pressed or the window closed.
    if (m_finished)
        return;
    m_finished = true;
    platform::Feedback& fb = m_services.ui();
    fb.setWaitCursor(true);
    hide();
    emit finished();
    deleteLater();
    fb.setWaitCursor(false);
}

} // namespace options
