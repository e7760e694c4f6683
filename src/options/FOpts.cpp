/*
 * Opens the options window on the values the program is running with and turns changes to its
 * setting controls into changes of shared state, saved only when they differ from the last known
 * value. Construction builds the controls, connects them and then loads them, so loading runs the
 * same handlers as a click. Those handlers share m_copy, which is filled before the first control
 * is set and gives them the value to compare with. Both ways of leaving end in finishSequence,
 * which brings back the main window and disposes of this one.
 */
#include "options/FOpts.h"

#include "app/core/AppState.h"
#include "datetime/DateTimeDialog.h"
#include "options/core/ElementEditor.h"
#include "options/core/LoadLine.h"
#include "options/core/OptionsState.h"
#include "phrase/Phrase.h"
#include "phrase/ProgramTitles.h"
#include "phrase/TimeFormats.h"
#include "platform/Clock.h"
#include "platform/Feedback.h"
#include "platform/Services.h"
#include "settings/SettingsTable.h"
#include "winsvc/Bevel.h"
#include "winsvc/Colours.h"
#include "winsvc/Placement.h"
#include "winsvc/Topmost.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>

namespace options {

namespace {

// The service must be registered before the dialog is used, because the pointer is dereferenced as
// it stands.
platform::Feedback& Feedback() {
    return *platform::services().feedback;
}

QString DigitalNow() {
    return phrase::DigitalTime(platform::services().clock->now().time());
}

// The nine settings as the rest of the program holds them now.
OptionValues SharedValues() {
    // Placement, application and phrase state each hold some of the nine, so the snapshot gathers
    // from all three. It is a separate object: later changes to the shared flags leave it as it
    // was.
    const app::AppState& a = app::State();
    const phrase::MessageElements& e = phrase::State().elements;
    OptionValues v;
    v.Centre = winsvc::PlacementState().Centre;
    v.Show = a.DigitalShow;
    v.Shade = a.DigitalShade;
    v.Float = a.Float;
    v.On = a.TitleBarOn;
    v.Style = a.TitleBarStyle;
    v.pre = e.pre;
    v.ante = e.ante;
    v.Mark = e.mark;
    return v;
}

} // namespace

FOpts::FOpts(QWidget* mainWindow, QLabel* digitalClock)
    : QWidget(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      m_mainWindow(mainWindow), m_digitalClock(digitalClock) {
    // The order is fixed. Connections need the controls to exist, and loading needs the
    // connections, since a handler such as ChkDigi_Click does part of the opening work by filling
    // in the clock text.
    buildControls();
    connectControls();
    openingSequence();
}

FOpts::~FOpts() = default;

void FOpts::openingSequence() {
    const app::AppState& a = app::State();
    const phrase::MessageElements& e = phrase::State().elements;

    // 1, 2: the load line, and the opening copies before any control is set.
    ReadLoadLineIntoState();
    m_copy = SharedValues();

    // 3: always centred, whatever "Centre" says.
    winsvc::SetClientSize(this, 8895, kClientHeight + (lblWindowSystem ? kNoteHeight + 60 : 0));
    // Fixed only after the height is settled, which depends on whether buildControls created
    // lblWindowSystem.
    setFixedSize(size());
    winsvc::CentreWindow(this);

    // 4, 5, 6
    fillLists();
    OptPRE[IsOn(e.pre) ? 1 : 0]->setChecked(true);
    OptAfter[IsOn(e.ante) ? 1 : 0]->setChecked(true);
    // click() and not setChecked(), because Groupy_Click hangs on the clicked signal, which
    // setChecked() does not emit.
    Groupy[Greeting]->click();

    // 7, 8
    ChkDigi->setChecked(IsOn(a.DigitalShow));
    // A new check box starts unchecked, so setting it to off changes nothing and ChkDigi_Click
    // does not run. The off case has to be handled here.
    for (QRadioButton* b : OptDigiCol)
        b->setVisible(IsOn(a.DigitalShow));
    // The same holds for ChkTitleBar, which emits nothing below when the flag is off.
    Label6[2]->setVisible(IsOn(a.TitleBarOn));
    for (QRadioButton* b : OptTimeType)
        b->setVisible(IsOn(a.TitleBarOn));

    // 9
    setWindowTitle(phrase::kProgramTitle);

    // 10, 11, 12
    OptDigiCol[IsOn(a.DigitalShade) ? 1 : 0]->setChecked(true);
    ChkFloat->setChecked(IsOn(a.Float));
    ChkCenta->setChecked(IsOn(winsvc::PlacementState().Centre));
    ChkINI->setChecked(CheckLoadLine());
    ChkTitleBar->setChecked(IsOn(a.TitleBarOn));
    OptTimeType[IsOn(a.TitleBarStyle) ? 1 : 0]->setChecked(true);

    // 13: anything but "!" (a damaged value too) selects the period.
    OptPunct[e.mark == QLatin1String("!") ? 0 : 1]->setChecked(true);

    // 14
    if (IsOn(a.Float))
        winsvc::MakeTopmost(this);
}

// The shared value changes at once, while the settings are written only when the value differs
// from the copy. With copy 0, a value of 1 is written and becomes the copy; a second 1 returns
// early.
void FOpts::storeFlag(int& shared, int& copy, int value, const settings::Setting& key) {
    shared = value;
    if (value == copy)
        return;
    settings::WriteInt(key, value);
    copy = value;
}

void FOpts::ChkCenta_Click() {
    int& centre = winsvc::PlacementState().Centre;
    // "1" when checked, as files written elsewhere hold it (Qt's own checked state is 2).
    storeFlag(centre, m_copy.Centre, FlagFromControl(ChkCenta->isChecked(), centre),
              settings::keys::PositionCentre);
}

void FOpts::ChkDigi_Click() {
    const bool on = ChkDigi->isChecked();
    // Switching off empties the label and does not hide it. The clock label is optional, and
    // without it the setting is still stored.
    if (m_digitalClock)
        m_digitalClock->setText(on ? DigitalNow() : QString());
    for (QRadioButton* b : OptDigiCol)
        b->setVisible(on);
    int& show = app::State().DigitalShow;
    storeFlag(show, m_copy.Show, FlagFromControl(on, show), settings::keys::DigitalShow);
}

void FOpts::OptDigiCol_Click() {
    // Qt unchecks the other button of the pair before it reports the new one as checked, so
    // looking at button 0 alone is enough.
    const bool black = !OptDigiCol[0]->isChecked();
    if (m_digitalClock) {
        winsvc::SetTextColour(m_digitalClock, winsvc::DigitalClockColour(black ? 1 : 0));
    }
    int& shade = app::State().DigitalShade;
    storeFlag(shade, m_copy.Shade, FlagFromControl(black, shade), settings::keys::DigitalShade);
}

void FOpts::ChkFloat_Click() {
    // Applied to the main window when the dialog finishes.
    int& flt = app::State().Float;
    storeFlag(flt, m_copy.Float, FlagFromControl(ChkFloat->isChecked(), flt),
              settings::keys::OnTopFloat);
}

void FOpts::ChkTitleBar_Click() {
    const bool on = ChkTitleBar->isChecked();
    Label6[2]->setVisible(on);
    for (QRadioButton* b : OptTimeType)
        b->setVisible(on);
    int& titleBarOn = app::State().TitleBarOn;
    storeFlag(titleBarOn, m_copy.On, FlagFromControl(on, titleBarOn), settings::keys::TitleBarOn);
}

void FOpts::OptTimeType_Click() {
    int& style = app::State().TitleBarStyle;
    storeFlag(style, m_copy.Style, FlagFromControl(!OptTimeType[0]->isChecked(), style),
              settings::keys::TitleBarStyle);
}

void FOpts::OptPRE_Click() {
    int& pre = phrase::State().elements.pre;
    storeFlag(pre, m_copy.pre, FlagFromControl(!OptPRE[0]->isChecked(), pre),
              settings::keys::CedantPre);
}

void FOpts::OptAfter_Click() {
    int& ante = phrase::State().elements.ante;
    storeFlag(ante, m_copy.ante, FlagFromControl(!OptAfter[0]->isChecked(), ante),
              settings::keys::CedantAnte);
}

void FOpts::OptPunct_Click(int index) {
    QString& mark = phrase::State().elements.mark;
    // At opening, a damaged mark such as "?" selects the period, which runs this with index 1. The
    // shared mark becomes ".", differs from the copied "?", and is written to the settings.
    mark = index == 0 ? QStringLiteral("!") : QStringLiteral(".");
    if (mark == m_copy.Mark)
        return;
    settings::WriteText(settings::keys::PunctuationMark, mark);
    m_copy.Mark = mark;
}

void FOpts::cmdTT_Click() {
    // paintEvent looks for this exact name before it raises the window again, so the two strings
    // must stay equal.
    app::State().CallerForm = QStringLiteral("fOpts");
    datetime::ShowDateTimeDialog(this);
    // The repaint gives this window its always-on-top state back; a compositing window
    // manager may send none when the dialog closes, so ask for one.
    update();
}

void FOpts::cmdINI_Click() {
    Feedback().messageBox(phrase::kVersionedTitle,
                          AdviceText(IsOn(State().InLoadLine), State().LoadLine),
                          platform::MsgIcon::None, platform::MsgButtons::Ok);
}

void FOpts::cmdAbout_Click() {
    Feedback().messageBox(AboutCaption(), AboutText(), platform::MsgIcon::None,
                          platform::MsgButtons::Ok);
}

void FOpts::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    QPainter p(this);
    // The bevels come before the early return below, so an open date and time dialog holds back
    // only the raising, not the drawing.
    winsvc::DrawWindowBevel(this, p);
    winsvc::DrawControlBevel(this, p, Shape1);
    // Back on top after a date and time dialog opened from here has closed, never above
    // one that is still open.
    if (datetime::IsDateTimeDialogVisible())
        return;
    if (IsOn(app::State().Float) && app::State().CallerForm == QLatin1String("fOpts"))
        winsvc::MakeTopmost(this);
}

void FOpts::closeEvent(QCloseEvent* event) {
    finishSequence();
    event->accept();
}

void FOpts::finishSequence() {
    // Runs once, whether Finished was pressed or the window closed.
    if (m_finished)
        return;
    m_finished = true;
    Feedback().setWaitCursor(true);
    hide();
    if (m_mainWindow)
        m_mainWindow->show();
    // Deletion waits for the event loop, so the members are still valid in the lines that follow,
    // and closeEvent can still accept its event.
    deleteLater();
    if (IsOn(app::State().Float) && m_mainWindow)
        winsvc::MakeTopmost(m_mainWindow);
    Feedback().setWaitCursor(false);
}

} // namespace options
