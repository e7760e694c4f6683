#include "datetime/DateTimeDialog.h"

#include "datetime/SpinButton.h"
#include "platform/ClockSetter.h"
#include "platform/Feedback.h"
#include "platform/ProgramTitles.h"
#include "platform/Services.h"
#include "platform/SystemProfile.h"
#include "platform/Topmost.h"
#include "settings/Options.h"
#include "widgets/Accessible.h"
#include "widgets/Bevel.h"
#include "widgets/Colours.h"
#include "widgets/core/Twips.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QWindow>

namespace datetime {

namespace {

const QString kInvalidDate = QStringLiteral("Invalid date: resetting to todays date.");
const QString kInvalidTime = QStringLiteral("Invalid time: restoring current system time.");
const QString kNotSaved = QStringLiteral("Invalid time or date; not saved.");
// While the system is asked to set the clock, in place of the explanation.
const QString kWaiting =
    QStringLiteral("Waiting for the system to set the date and time (it may ask you first).");
// The answer to a request that the dialog, closed meanwhile, let run.
const QString kSetAfterClose = QStringLiteral("The system date and time have been set.");

QString DateUnitName(DateUnit unit) {
    switch (unit) {
    case DateUnit::Day:
        return QStringLiteral("Day");
    case DateUnit::Month:
        return QStringLiteral("Month");
    case DateUnit::Year:
        break;
    }
    return QStringLiteral("Year");
}

// Every field sits in one group box, whose caption alone would name them all alike: each
// is named by what it holds, in the order of this opening.
void NameFields(const std::array<QLineEdit*, 3>& date, const std::array<QLineEdit*, 4>& time,
                bool monthFirst) {
    for (int i = 0; i < 3; ++i)
        date[i]->setAccessibleName(DateUnitName(DateFieldUnit(i, monthFirst)));
    static const char* const kTimeNames[4] = {"Hour", "Minute", "Second", "AM/PM"};
    for (int i = 0; i < 4; ++i)
        time[i]->setAccessibleName(QString::fromLatin1(kTimeNames[i]));
}

// The plain box of this dialog: no icon, one OK button; `details`, the reason the system
// gave, as its detailed text.
void Tell(platform::Feedback& feedback, const QString& text, const QString& details = QString()) {
    feedback.messageBox(platform::kApplicationTitle, text, platform::MsgIcon::None,
                        platform::MsgButtons::Ok, details);
}

// A child widget takes the style sheets of all its ancestors (the options dialog's frames and
// ribbon buttons), and with them fonts and colours of theirs: the dialog is a window of its
// own, kept above its opener by the window system alone.
void StandOver(QDialog* dialog, QWidget* opener) {
    if (!opener)
        return;
    QWidget* over = opener->window();
    dialog->winId(); // the native window, to give it its transient parent
    if (dialog->windowHandle() && over->windowHandle())
        dialog->windowHandle()->setTransientParent(over->windowHandle());
}

} // namespace

DateTimeDialog::DateTimeDialog(const platform::Services& services, const settings::Options& options,
                               QWidget* opener)
    : QDialog(nullptr), m_services(services), m_options(options) {
    // Built and filled before it shows, and nothing of that told to a screen reader.
    const widgets::QuietChanges quiet{this};
    buildControls();
    StandOver(this, opener);

    // Load.
    Q_ASSERT(m_services.systemProfile);
    const QString pattern = m_services.systemProfile->shortDatePattern();
    if (MonthFirstFromPattern(pattern))
        MonthFirst = true;
    NameFields(ui.txtD, ui.txtT, MonthFirst);
    const QDateTime now = m_services.now();
    writeDate(now.date());
    writeTime(WholeSeconds(now.time()));
    writeAmPm(AmPmText(now.time()));
    DialogDate = now.date();
    m_clockDate = DialogDate;
    m_timeOffset = 0;
    if (m_options.isOn(settings::keys::OnTopFloat))
        m_services.onTop().setTopmost(this, true);

    armTimer();
    ui.txtD[0]->setFocus();
}

DateTimeDialog::~DateTimeDialog() {
    stopWaiting();
}

QTime DateTimeDialog::dialogTime() const {
    return RunningTime(m_services.now(), m_timeOffset);
}

void DateTimeDialog::armTimer() {
    // Just after the next second of the clock, so that the seconds change with it.
    const int msec = m_services.now().time().msec();
    Timer1->start(1000 - qBound(0, msec, 999) + 5);
}

void DateTimeDialog::tick() {
    // The running fields change by themselves: a screen reader is not told each second.
    const widgets::QuietChanges quiet{ui.txtT[0], ui.txtT[1], ui.txtT[2], ui.txtT[3],
                                      ui.txtD[0], ui.txtD[1], ui.txtD[2]};
    const QDateTime now = m_services.now();
    const TickWrites writes =
        FieldsTheTickWrites(shownFields(), m_written, DialogDate != m_clockDate, m_timeOffset != 0);
    if (writes.time)
        writeTime(RunningTime(now, m_timeOffset));
    if (writes.amPm)
        writeAmPm(AmPmText(now.time()));
    if (writes.date && now.date() != DialogDate) {
        DialogDate = now.date();
        m_clockDate = DialogDate;
        writeDate(DialogDate);
    }
    armTimer();
}

namespace {

// A running field must not take away the selection of the field being worked in (the next
// keystroke would add to the digits instead of replacing them), and a field that keeps its
// text is left as it is.
void Rewrite(QLineEdit* field, const QString& text) {
    if (field->text() == text)
        return;
    const bool wholeSelected =
        field->hasSelectedText() && field->selectedText().size() == field->text().size();
    field->setText(text);
    if (wholeSelected)
        field->selectAll();
}

} // namespace

void DateTimeDialog::writeDate(const QDate& date) {
    m_written.date = WriteDateFields(date, MonthFirst);
    m_writtenYear = date.year();
    for (int i = 0; i < 3; ++i)
        Rewrite(ui.txtD[i], m_written.date[i]);
}

void DateTimeDialog::writeTime(const QTime& time) {
    m_written.time = WriteTimeFields(time);
    for (int i = 0; i < 3; ++i)
        Rewrite(ui.txtT[i], m_written.time[i]);
}

void DateTimeDialog::writeAmPm(const QString& text) {
    m_written.amPm = text;
    Rewrite(ui.txtT[3], text);
}

DateTexts DateTimeDialog::dateTexts() const {
    return {ui.txtD[0]->text(), ui.txtD[1]->text(), ui.txtD[2]->text()};
}

TimeTexts DateTimeDialog::timeTexts() const {
    return {ui.txtT[0]->text(), ui.txtT[1]->text(), ui.txtT[2]->text()};
}

DialogFields DateTimeDialog::shownFields() const {
    return {dateTexts(), timeTexts(), ui.txtT[3]->text()};
}

bool DateTimeDialog::timeFieldsAsWritten() const {
    return timeTexts() == m_written.time;
}

bool DateTimeDialog::dateUntouched() const {
    return DateUntouched(shownFields(), m_written, DialogDate != m_clockDate);
}

bool DateTimeDialog::timeUntouched() const {
    return TimeUntouched(shownFields(), m_written, m_timeOffset != 0);
}

bool DateTimeDialog::eventFilter(QObject* watched, QEvent* event) {
    auto* field = qobject_cast<QLineEdit*>(watched);
    if (!field)
        return QDialog::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::FocusIn:
        fieldGainsFocus(field);
        // A click gives the focus before the field sees the press, which would then put the
        // caret where it landed: the click that focused the field is kept from it, so the
        // mouse selects both characters as Tab does.
        m_mouseFocus =
            static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason ? field : nullptr;
        break;
    case QEvent::KeyPress: {
        // Up and Down step the field as the arrows beside it do.
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() & ~Qt::KeypadModifier)
            break;
        if (key->key() != Qt::Key_Up && key->key() != Qt::Key_Down)
            break;
        const int direction = key->key() == Qt::Key_Up ? +1 : -1;
        if (field->parentWidget() == ui.frameD)
            stepDate(direction);
        else
            stepTime(direction);
        return true;
    }
    case QEvent::FocusOut: {
        const widgets::QuietChanges quiet{field};
        field->deselect();
        m_mouseFocus = nullptr;
        break;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
        if (field == m_mouseFocus)
            return true; // nor may the held button drag a selection from it
        break;
    case QEvent::MouseButtonRelease:
        if (field == m_mouseFocus) {
            m_mouseFocus = nullptr;
            return true;
        }
        break;
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

void DateTimeDialog::fieldGainsFocus(QLineEdit* field) {
    // The selection a field is given as it takes the focus is read with the field, once.
    const widgets::QuietChanges quiet{ui.txtT[0], ui.txtT[1], ui.txtT[2], ui.txtT[3],
                                      ui.txtD[0], ui.txtD[1], ui.txtD[2]};
    const int index = field->property("index").toInt();
    const bool dateGroup = field->parentWidget() == ui.frameD;
    if (dateGroup)
        ActiveDateField = index;
    else
        ActiveTimeField = index;
    if (dateGroup) {
        for (QLineEdit* f : ui.txtD)
            f->deselect();
    } else {
        for (QLineEdit* f : ui.txtT)
            f->deselect();
    }
    field->setSelection(0, 2);
}

void DateTimeDialog::stepDate(int direction) {
    // The year is read near the date the fields were last written from: DialogDate, or today
    // after a failed step put today into them.
    const std::optional<QDate> read = ReadDateFields(dateTexts(), MonthFirst, m_writtenYear);
    const std::optional<QDate> stepped =
        read ? StepDate(*read, DateFieldUnit(ActiveDateField, MonthFirst), direction)
             : std::nullopt;
    if (!stepped) {
        m_services.ui().beep();
        Tell(m_services.ui(), kInvalidDate);
        writeDate(m_services.now().date()); // DialogDate stays as it was
        return;
    }
    DialogDate = *stepped;
    writeDate(DialogDate);
}

void DateTimeDialog::stepTime(int direction) {
    if (ActiveTimeField == 3) {
        ui.txtT[3]->setText(ToggleAmPm(ui.txtT[3]->text()));
        return;
    }
    // Read with its AM/PM, as a clock reads: crossing 12 turns AM into PM and back, and
    // crossing midnight moves the date.
    const std::optional<QTime> read = ReadTimeText(timeTexts(), ui.txtT[3]->text());
    if (!read) {
        m_services.ui().beep();
        Tell(m_services.ui(), kInvalidTime);
        // The clock as it is once the box is closed; DialogTime stays as it was.
        const QTime clock = WholeSeconds(m_services.now().time());
        writeTime(clock);
        if (!IsAmPm(ui.txtT[3]->text()))
            writeAmPm(AmPmText(clock));
        return;
    }
    const QDate day = ReadDateFields(dateTexts(), MonthFirst, m_writtenYear).value_or(DialogDate);
    const QDateTime stepped =
        StepClock(QDateTime(day, *read, Qt::UTC), TimeFieldUnit(ActiveTimeField), direction);
    m_timeOffset = OffsetFor(m_services.now(), stepped.time());
    writeTime(stepped.time());
    writeAmPm(AmPmText(stepped.time()));
    if (stepped.date() != day && stepped.date().year() >= 100 && stepped.date().year() <= 9999) {
        DialogDate = stepped.date();
        writeDate(DialogDate);
    }
}

void DateTimeDialog::cmdOK_Click() {
    // A second OK while the system still answers the first is refused.
    if (m_settingClock)
        return;
    const QDateTime now = m_services.now();
    // Untouched fields show the running time as of now, not as of the last tick.
    if (timeFieldsAsWritten())
        writeTime(RunningTime(now, m_timeOffset));

    // A group the user has not changed stands for the clock itself: fields written at load
    // go stale across noon (the AM/PM field does not run) and across midnight (the date
    // does not run), and must not set the clock back.
    const std::optional<QDate> date = dateUntouched()
                                          ? std::optional<QDate>(now.date())
                                          : ReadDateFields(dateTexts(), MonthFirst, m_writtenYear);
    const std::optional<QTime> time = timeUntouched()
                                          ? std::optional<QTime>(WholeSeconds(now.time()))
                                          : ReadTimeText(timeTexts(), ui.txtT[3]->text());
    if (!date || !time) {
        Tell(m_services.ui(), kNotSaved);
        return;
    }
    if (!DiffersFromClock(*date, *time, now)) {
        m_services.onTop().setTopmost(this, false);
        accept();
        return;
    }
    platform::ClockSetter* setter = m_services.clockSetter;
    Q_ASSERT(setter); // installed like every service
    // The system may take long to answer (polkit asks the user): the dialog waits under the
    // busy pointer and says so, its seconds and the main window's tick running on.
    m_settingClock = true;
    const int request = ++m_clockRequest;
    m_services.ui().setWaitCursor(true);
    ui.Label1->setText(kWaiting);
    // The answer outlives the dialog: closed before it comes, the dialog has let the request
    // run, and the answer is told in a box of its own.
    auto* receiver = new QObject(QCoreApplication::instance());
    platform::Feedback* feedback = &m_services.ui();
    const QPointer<DateTimeDialog> dialog(this);
    // The date the fields show, not DialogDate: a typed date is what the user meant.
    setter->setLocalDateTime(
        QDateTime(*date, *time), receiver,
        [dialog, request, feedback, receiver](bool ok, const QString& reason) {
            receiver->deleteLater();
            if (dialog && dialog->m_settingClock && request == dialog->m_clockRequest) {
                dialog->clockSetAnswered(ok, reason);
                return;
            }
            Tell(*feedback, ok ? kSetAfterClose : kNotSaved, ok ? QString() : reason);
        });
}

void DateTimeDialog::clockSetAnswered(bool ok, const QString& reason) {
    stopWaiting();
    if (!ok) {
        Tell(m_services.ui(), kNotSaved, reason);
        return;
    }
    m_services.onTop().setTopmost(this, false);
    accept();
}

void DateTimeDialog::stopWaiting() {
    if (!m_settingClock)
        return;
    m_settingClock = false;
    m_services.ui().setWaitCursor(false);
    ui.Label1->setText(m_explanation);
}

void DateTimeDialog::done(int result) {
    // Closed while the system is still answering: the request runs on, and its answer comes
    // in a box of its own.
    stopWaiting();
    QDialog::done(result);
}

void DateTimeDialog::cmdNo_Click() {
    m_services.onTop().setTopmost(this, false);
    reject();
}

void DateTimeDialog::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    {
        QPainter painter(this);
        widgets::DrawWindowBevel(this, painter);
    }
    if (m_options.isOn(settings::keys::OnTopFloat))
        m_services.onTop().setTopmost(this, true);
}

} // namespace datetime
