#include "datetime/FDT.h"

#include "app/core/AppState.h"
#include "datetime/SpinButton.h"
#include "phrase/ProgramTitles.h"
#include "platform/Clock.h"
#include "platform/ClockSetter.h"
#include "platform/Feedback.h"
#include "platform/Services.h"
#include "platform/SystemProfile.h"
#include "winsvc/Bevel.h"
#include "winsvc/Colours.h"
#include "winsvc/Fonts.h"
#include "winsvc/Topmost.h"
#include "winsvc/Twips.h"

#include <QEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

namespace datetime {

namespace {

const QString kInvalidDate = QStringLiteral("Invalid date: resetting to todays date.");
const QString kInvalidTime = QStringLiteral("Invalid time: restoring current system time.");
const QString kNotSaved = QStringLiteral("Invalid time or date; not saved.");

QDateTime Now() {
    return platform::services().clock->now();
}

void Place(QWidget* w, int left, int top, int width, int height) {
    w->setGeometry(winsvc::TwipsRect(left, top, width, height));
}

QLineEdit* MakeField(QWidget* parent, const QString& array, int index) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(QStringLiteral("%1_%2").arg(array).arg(index));
    field->setProperty("index", index);
    field->setFrame(false);
    field->setAlignment(Qt::AlignCenter);
    field->setTextMargins(0, 0, 0, 0);
    field->setMaxLength(2); // every field holds two characters
    return field;
}

QLabel* MakeSeparator(QWidget* parent, const QString& array, int index, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QStringLiteral("%1_%2").arg(array).arg(index));
    label->setProperty("index", index);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

// The bordered box behind a group's fields, white like an entry field.
QLabel* MakeHolder(QWidget* parent, const QString& name) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setFrameStyle(QFrame::Box | QFrame::Plain);
    label->setLineWidth(1);
    label->setAutoFillBackground(true);
    label->setBackgroundRole(QPalette::Base);
    return label;
}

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
void Tell(const QString& text, const QString& details = QString()) {
    platform::services().feedback->messageBox(phrase::kApplicationTitle, text,
                                              platform::MsgIcon::None, platform::MsgButtons::Ok,
                                              details);
}

} // namespace

FDT::FDT(QWidget* parent) : QDialog(parent) {
    buildControls();

    // Load.
    const QString pattern = platform::services().systemProfile
                                ? platform::services().systemProfile->shortDatePattern()
                                : QString();
    if (MonthFirstFromPattern(pattern))
        MonthFirst = true;
    NameFields(txtD, txtT, MonthFirst);
    const QDateTime now = Now();
    writeDate(now.date());
    writeTime(WholeSeconds(now.time()));
    writeAmPm(AmPmText(now.time()));
    DialogDate = now.date();
    m_clockDate = DialogDate;
    m_timeOffset = 0;
    if (app::State().Float != 0)
        winsvc::MakeTopmost(this);

    armTimer();
    txtD[0]->setFocus();
}

FDT::~FDT() {
    stopWaiting();
}

void FDT::buildControls() {
    setObjectName(QStringLiteral("fDT"));
    setWindowTitle(QStringLiteral("Date & Time"));
    setModal(true);
    // A fixed dialog frame: caption and close button, nothing to minimise or maximise.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(winsvc::TwipsToPixels(2655), winsvc::TwipsToPixels(3480));
    // The layout's face whatever the desktop's font; its colours at the end.
    setFont(winsvc::DefaultFace());

    pnl1 = new QFrame(this);
    pnl1->setObjectName(QStringLiteral("pnl1"));
    pnl1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    pnl1->setLineWidth(2);
    Place(pnl1, 120, 180, 2415, 1035);
    Label1 =
        new QLabel(QStringLiteral("Sets the system date and time, in the format specified in your "
                                  "WIN.INI file."),
                   pnl1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setWordWrap(true);
    winsvc::SetTextColour(Label1, winsvc::kBlue);
    Place(Label1, 240, 120, 1935, 810);
    setAccessibleDescription(Label1->text());

    frameD = new QGroupBox(QStringLiteral("Date"), this);
    frameD->setObjectName(QStringLiteral("frameD"));
    Place(frameD, 120, 1200, 2415, 855);
    lblHold = MakeHolder(frameD, QStringLiteral("lblHold"));
    Place(lblHold, 480, 360, 1575, 375);
    const int dateLeft[] = {840, 1200, 1560};
    for (int i = 0; i < 3; ++i) {
        txtD[i] = MakeField(frameD, QStringLiteral("txtD"), i);
        Place(txtD[i], dateLeft[i], 435, 255, 255);
    }
    const int slashLeft[] = {1080, 1440};
    for (int i = 0; i < 2; ++i) {
        lblD[i] = MakeSeparator(frameD, QStringLiteral("lblD"), i, QStringLiteral("/"));
        Place(lblD[i], slashLeft[i], 435, 135, 255);
    }
    spinD = new SpinButton(frameD);
    spinD->setObjectName(QStringLiteral("spinD"));
    Place(spinD, 2040, 360, 255, 375);

    frameT = new QGroupBox(QStringLiteral("Time"), this);
    frameT->setObjectName(QStringLiteral("frameT"));
    Place(frameT, 120, 2070, 2415, 855);
    lblT = MakeHolder(frameT, QStringLiteral("lblT"));
    Place(lblT, 480, 360, 1575, 375);
    const int timeLeft[] = {600, 945, 1290, 1590};
    for (int i = 0; i < 4; ++i) {
        txtT[i] = MakeField(frameT, QStringLiteral("txtT"), i);
        Place(txtT[i], timeLeft[i], 440, i == 3 ? 375 : 255, 255);
    }
    const int colonLeft[] = {840, 1200};
    for (int i = 0; i < 2; ++i) {
        lblColon[i] = MakeSeparator(frameT, QStringLiteral("lblColon"), i, QStringLiteral(":"));
        Place(lblColon[i], colonLeft[i], 440, 105, 255);
    }
    spinT = new SpinButton(frameT);
    spinT->setObjectName(QStringLiteral("spinT"));
    Place(spinT, 2040, 360, 255, 375);

    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    Place(cmdOK, 1320, 3000, 1215, 375);
    cmdNo = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdNo->setObjectName(QStringLiteral("cmdNo"));
    Place(cmdNo, 120, 3000, 1215, 375);

    // Tab order 1 to 9; nothing else takes the focus.
    for (QWidget* w : {static_cast<QWidget*>(pnl1), static_cast<QWidget*>(frameD),
                       static_cast<QWidget*>(frameT)})
        w->setFocusPolicy(Qt::NoFocus);
    const QList<QWidget*> order = {txtD[0], txtD[1], txtD[2], txtT[0], txtT[1],
                                   txtT[2], txtT[3], cmdOK,   cmdNo};
    for (qsizetype i = 0; i + 1 < order.size(); ++i)
        setTabOrder(order[i], order[i + 1]);
    for (QLineEdit* field : txtD)
        field->installEventFilter(this);
    for (QLineEdit* field : txtT)
        field->installEventFilter(this);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setSingleShot(true);
    Timer1->setTimerType(Qt::PreciseTimer);

    winsvc::UseClassicPalette(this);

    connect(spinD, &SpinButton::up, this, [this] { stepDate(+1); });
    connect(spinD, &SpinButton::down, this, [this] { stepDate(-1); });
    connect(spinT, &SpinButton::up, this, [this] { stepTime(+1); });
    connect(spinT, &SpinButton::down, this, [this] { stepTime(-1); });
    connect(cmdOK, &QPushButton::clicked, this, &FDT::cmdOK_Click);
    connect(cmdNo, &QPushButton::clicked, this, &FDT::cmdNo_Click);
    connect(Timer1, &QTimer::timeout, this, &FDT::tick);
}

QTime FDT::dialogTime() const {
    return RunningTime(Now(), m_timeOffset);
}

void FDT::armTimer() {
    // Just after the next second of the clock, so that the seconds change with it.
    const int msec = Now().time().msec();
    Timer1->start(1000 - qBound(0, msec, 999) + 5);
}

void FDT::tick() {
    const QDateTime now = Now();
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

void FDT::writeDate(const QDate& date) {
    m_written.date = WriteDateFields(date, MonthFirst);
    m_writtenYear = date.year();
    for (int i = 0; i < 3; ++i)
        Rewrite(txtD[i], m_written.date[i]);
}

void FDT::writeTime(const QTime& time) {
    m_written.time = WriteTimeFields(time);
    for (int i = 0; i < 3; ++i)
        Rewrite(txtT[i], m_written.time[i]);
}

void FDT::writeAmPm(const QString& text) {
    m_written.amPm = text;
    Rewrite(txtT[3], text);
}

DateTexts FDT::dateTexts() const {
    return {txtD[0]->text(), txtD[1]->text(), txtD[2]->text()};
}

TimeTexts FDT::timeTexts() const {
    return {txtT[0]->text(), txtT[1]->text(), txtT[2]->text()};
}

DialogFields FDT::shownFields() const {
    return {dateTexts(), timeTexts(), txtT[3]->text()};
}

bool FDT::timeFieldsAsWritten() const {
    return timeTexts() == m_written.time;
}

bool FDT::dateUntouched() const {
    return DateUntouched(shownFields(), m_written, DialogDate != m_clockDate);
}

bool FDT::timeUntouched() const {
    return TimeUntouched(shownFields(), m_written, m_timeOffset != 0);
}

bool FDT::eventFilter(QObject* watched, QEvent* event) {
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
    case QEvent::FocusOut:
        field->deselect();
        m_mouseFocus = nullptr;
        break;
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

void FDT::fieldGainsFocus(QLineEdit* field) {
    const int index = field->property("index").toInt();
    const bool dateGroup = field->parentWidget() == frameD;
    if (dateGroup)
        ActiveDateField = index;
    else
        ActiveTimeField = index;
    if (dateGroup) {
        for (QLineEdit* f : txtD)
            f->deselect();
    } else {
        for (QLineEdit* f : txtT)
            f->deselect();
    }
    field->setSelection(0, 2);
}

void FDT::stepDate(int direction) {
    // The year is read near the date the fields were last written from: DialogDate, or today
    // after a failed step put today into them.
    const std::optional<QDate> read = ReadDateFields(dateTexts(), MonthFirst, m_writtenYear);
    const std::optional<QDate> stepped =
        read ? StepDate(*read, DateFieldUnit(ActiveDateField, MonthFirst), direction)
             : std::nullopt;
    if (!stepped) {
        platform::services().feedback->beep();
        Tell(kInvalidDate);
        writeDate(Now().date()); // DialogDate stays as it was
        return;
    }
    DialogDate = *stepped;
    writeDate(DialogDate);
}

void FDT::stepTime(int direction) {
    if (ActiveTimeField == 3) {
        txtT[3]->setText(ToggleAmPm(txtT[3]->text()));
        return;
    }
    const std::optional<QTime> read = ReadTimeFields(timeTexts());
    if (!read) {
        platform::services().feedback->beep();
        Tell(kInvalidTime);
        // The clock as it is once the box is closed; DialogTime stays as it was.
        writeTime(WholeSeconds(Now().time()));
        return;
    }
    const QTime stepped = StepTime(*read, TimeFieldUnit(ActiveTimeField), direction);
    m_timeOffset = OffsetFor(Now(), stepped);
    writeTime(stepped);
}

void FDT::cmdOK_Click() {
    // A second OK while the system still answers the first is refused.
    if (m_settingClock)
        return;
    const QDateTime now = Now();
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
                                          : ReadTimeText(timeTexts(), txtT[3]->text());
    if (!date || !time) {
        Tell(kNotSaved);
        return;
    }
    if (!DiffersFromClock(*date, *time, now)) {
        winsvc::MakeNotTopmost(this);
        accept();
        return;
    }
    platform::ClockSetter* setter = platform::services().clockSetter;
    if (!setter) {
        Tell(kNotSaved);
        return;
    }
    // The system may take long to answer (polkit asks the user): the dialog waits under the
    // busy pointer, its seconds and the main window's tick running on.
    m_settingClock = true;
    const int request = ++m_clockRequest;
    platform::services().feedback->setWaitCursor(true);
    // The date the fields show, not DialogDate: a typed date is what the user meant.
    setter->setLocalDateTime(
        QDateTime(*date, *time), this,
        [this, request](bool ok, const QString& reason) { clockSetAnswered(request, ok, reason); });
}

void FDT::clockSetAnswered(int request, bool ok, const QString& reason) {
    if (!m_settingClock || request != m_clockRequest)
        return; // closed meanwhile
    stopWaiting();
    if (!ok) {
        Tell(kNotSaved, reason);
        return;
    }
    winsvc::MakeNotTopmost(this);
    accept();
}

void FDT::stopWaiting() {
    if (!m_settingClock)
        return;
    m_settingClock = false;
    platform::services().feedback->setWaitCursor(false);
}

void FDT::done(int result) {
    // Closed while the system is still answering: the answer is no longer shown.
    stopWaiting();
    QDialog::done(result);
}

void FDT::cmdNo_Click() {
    winsvc::MakeNotTopmost(this);
    reject();
}

void FDT::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    {
        QPainter painter(this);
        winsvc::DrawWindowBevel(this, painter);
    }
    if (app::State().Float != 0)
        winsvc::MakeTopmost(this);
}

} // namespace datetime
