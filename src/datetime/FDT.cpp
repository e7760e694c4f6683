#include "datetime/FDT.h"

#include "datetime/SpinButton.h"
#include "platform/ClockSetter.h"
#include "platform/Feedback.h"
#include "platform/ProgramTitles.h"
#include "platform/Services.h"
#include "platform/SystemProfile.h"
#include "settings/Options.h"
#include "winsvc/Bevel.h"
#include "winsvc/Colours.h"
#include "winsvc/core/Twips.h"
#include "winsvc/Topmost.h"

#include <QEvent>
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

using winsvc::Control;
using K = winsvc::ControlKind;

// The explanation wraps into four lines of its panel only in a small, narrow face (the usual
// default faces are too wide for it, and its last line was cut off).
constexpr winsvc::FontSpec kSmallFont{"MS Sans Serif", 8, QFont::SansSerif, true};

// In the order they are made: each field lies above the bordered box behind its group. The
// spin buttons are SpinButtons, made by the dialog's factory.
constexpr Control kLayout[] = {
    {"pnl1", nullptr, K::Frame, 120, 180, 2415, 1035},
    {"Label1", "pnl1", K::Label, 240, 120, 1935, 810,
     "Sets the system date and time, in the format specified in your WIN.INI file.", &kSmallFont},
    {"frameD", nullptr, K::Group, 120, 1200, 2415, 855, "Date"},
    {"lblHold", "frameD", K::Label, 480, 360, 1575, 375},
    {"txtD_0", "frameD", K::Field, 840, 435, 255, 255},
    {"txtD_1", "frameD", K::Field, 1200, 435, 255, 255},
    {"txtD_2", "frameD", K::Field, 1560, 435, 255, 255},
    {"lblD_0", "frameD", K::Label, 1080, 435, 135, 255, "/"},
    {"lblD_1", "frameD", K::Label, 1440, 435, 135, 255, "/"},
    {"spinD", "frameD", K::Custom, 2040, 360, 255, 375},
    {"frameT", nullptr, K::Group, 120, 2070, 2415, 855, "Time"},
    {"lblT", "frameT", K::Label, 480, 360, 1575, 375},
    {"txtT_0", "frameT", K::Field, 600, 440, 255, 255},
    {"txtT_1", "frameT", K::Field, 945, 440, 255, 255},
    {"txtT_2", "frameT", K::Field, 1290, 440, 255, 255},
    {"txtT_3", "frameT", K::Field, 1590, 440, 375, 255},
    {"lblColon_0", "frameT", K::Label, 840, 440, 105, 255, ":"},
    {"lblColon_1", "frameT", K::Label, 1200, 440, 105, 255, ":"},
    {"spinT", "frameT", K::Custom, 2040, 360, 255, 375},
    {"cmdOK", nullptr, K::Button, 1320, 3000, 1215, 375, "&OK"},
    {"cmdNo", nullptr, K::Button, 120, 3000, 1215, 375, "&Cancel"},
};

// The fields have no border of their own: they sit in the bordered box of their group.
void StyleField(QLineEdit* field) {
    field->setFrame(false);
    field->setAlignment(Qt::AlignCenter);
    field->setTextMargins(0, 0, 0, 0);
}

// The bordered box behind a group's fields, white like an entry field.
void StyleHolder(QLabel* label) {
    label->setFrameStyle(QFrame::Box | QFrame::Plain);
    label->setLineWidth(1);
    label->setAutoFillBackground(true);
    label->setBackgroundRole(QPalette::Base);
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

// The plain box of this dialog: no icon, one OK button.
void Tell(platform::Feedback& feedback, const QString& text) {
    feedback.messageBox(platform::kApplicationTitle, text, platform::MsgIcon::None,
                        platform::MsgButtons::Ok);
}

} // namespace

std::span<const winsvc::Control> FDTLayout() {
    return kLayout;
}

FDT::FDT(const platform::Services& services, const settings::Options& options, QWidget* parent)
    : QDialog(parent), m_services(services), m_options(options) {
    buildControls();

    // Load.
    Q_ASSERT(m_services.systemProfile);
    const QString pattern = m_services.systemProfile->shortDatePattern();
    if (MonthFirstFromPattern(pattern))
        MonthFirst = true;
    NameFields(txtD, txtT, MonthFirst);
    const QDateTime now = m_services.now();
    writeDate(now.date());
    writeTime(WholeSeconds(now.time()));
    txtT[3]->setText(AmPmText(now.time()));
    m_loadAmPm = txtT[3]->text();
    DialogDate = now.date();
    m_loadDate = DialogDate;
    m_timeOffset = 0;
    if (m_options.isOn(settings::keys::OnTopFloat))
        winsvc::MakeTopmost(this);

    armTimer();
    txtD[0]->setFocus();
}

FDT::~FDT() = default;

void FDT::buildControls() {
    setObjectName(QStringLiteral("fDT"));
    setWindowTitle(QStringLiteral("Date & Time"));
    setModal(true);
    // A fixed dialog frame: caption and close button, nothing to minimise or maximise.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(winsvc::TwipsToPixels(kFDTWidth), winsvc::TwipsToPixels(kFDTHeight));
    QPalette grey = palette();
    grey.setColor(QPalette::Window, winsvc::FromBgr(winsvc::kLightGrey));
    grey.setColor(QPalette::Button, winsvc::FromBgr(winsvc::kLightGrey));
    setPalette(grey);
    setAutoFillBackground(true);

    const QHash<QString, QWidget*> c =
        winsvc::BuildLayout(this, FDTLayout(), [](const winsvc::Control&, QWidget* parent) {
            return new SpinButton(parent);
        });
    takeControls(c);
    pnl1->setLineWidth(2);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setWordWrap(true);
    winsvc::SetTextColour(Label1, winsvc::kBlue);
    setAccessibleDescription(Label1->text());
    for (QLabel* holder : {lblHold, lblT})
        StyleHolder(holder);
    for (QLineEdit* field : txtD)
        StyleField(field);
    for (QLineEdit* field : txtT)
        StyleField(field);
    for (QLabel* separator : {lblD[0], lblD[1], lblColon[0], lblColon[1]})
        separator->setAlignment(Qt::AlignCenter);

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

    connect(spinD, &SpinButton::up, this, [this] { stepDate(+1); });
    connect(spinD, &SpinButton::down, this, [this] { stepDate(-1); });
    connect(spinT, &SpinButton::up, this, [this] { stepTime(+1); });
    connect(spinT, &SpinButton::down, this, [this] { stepTime(-1); });
    connect(cmdOK, &QPushButton::clicked, this, &FDT::cmdOK_Click);
    connect(cmdNo, &QPushButton::clicked, this, &FDT::cmdNo_Click);
    connect(Timer1, &QTimer::timeout, this, &FDT::tick);
}

void FDT::takeControls(const QHash<QString, QWidget*>& c) {
    const auto one = [&c](const char* name) { return c.value(QString::fromLatin1(name)); };
    pnl1 = qobject_cast<QFrame*>(one("pnl1"));
    Label1 = qobject_cast<QLabel*>(one("Label1"));
    frameD = qobject_cast<QGroupBox*>(one("frameD"));
    lblHold = qobject_cast<QLabel*>(one("lblHold"));
    for (int i = 0; i < 3; ++i)
        txtD[i] = qobject_cast<QLineEdit*>(c.value(QStringLiteral("txtD_%1").arg(i)));
    for (int i = 0; i < 2; ++i) {
        lblD[i] = qobject_cast<QLabel*>(c.value(QStringLiteral("lblD_%1").arg(i)));
        lblColon[i] = qobject_cast<QLabel*>(c.value(QStringLiteral("lblColon_%1").arg(i)));
    }
    spinD = qobject_cast<SpinButton*>(one("spinD"));
    frameT = qobject_cast<QGroupBox*>(one("frameT"));
    lblT = qobject_cast<QLabel*>(one("lblT"));
    for (int i = 0; i < 4; ++i)
        txtT[i] = qobject_cast<QLineEdit*>(c.value(QStringLiteral("txtT_%1").arg(i)));
    spinT = qobject_cast<SpinButton*>(one("spinT"));
    cmdOK = qobject_cast<QPushButton*>(one("cmdOK"));
    cmdNo = qobject_cast<QPushButton*>(one("cmdNo"));
}

QTime FDT::dialogTime() const {
    return RunningTime(m_services.now(), m_timeOffset);
}

void FDT::armTimer() {
    // Just after the next second of the clock, so that the seconds change with it.
    const int msec = m_services.now().time().msec();
    Timer1->start(1000 - qBound(0, msec, 999) + 5);
}

void FDT::tick() {
    if (timeFieldsAsWritten())
        writeTime(dialogTime());
    armTimer();
}

void FDT::writeDate(const QDate& date) {
    m_writtenDate = WriteDateFields(date, MonthFirst);
    m_writtenYear = date.year();
    for (int i = 0; i < 3; ++i)
        txtD[i]->setText(m_writtenDate[i]);
}

void FDT::writeTime(const QTime& time) {
    m_writtenTime = WriteTimeFields(time);
    for (int i = 0; i < 3; ++i) {
        QLineEdit* field = txtT[i];
        // A running second must not take away the selection of the field being worked in
        // (the next keystroke would add to the digits instead of replacing them), and a
        // field that keeps its text is left as it is.
        if (field->text() == m_writtenTime[i])
            continue;
        const bool wholeSelected =
            field->hasSelectedText() && field->selectedText().size() == field->text().size();
        field->setText(m_writtenTime[i]);
        if (wholeSelected)
            field->selectAll();
    }
}

DateTexts FDT::dateTexts() const {
    return {txtD[0]->text(), txtD[1]->text(), txtD[2]->text()};
}

TimeTexts FDT::timeTexts() const {
    return {txtT[0]->text(), txtT[1]->text(), txtT[2]->text()};
}

bool FDT::timeFieldsAsWritten() const {
    return timeTexts() == m_writtenTime;
}

bool FDT::dateUntouched() const {
    return dateTexts() == m_writtenDate && DialogDate == m_loadDate;
}

bool FDT::timeUntouched() const {
    return m_timeOffset == 0 && timeFieldsAsWritten() && txtT[3]->text() == m_loadAmPm;
}

bool FDT::eventFilter(QObject* watched, QEvent* event) {
    auto* field = qobject_cast<QLineEdit*>(watched);
    if (field && event->type() == QEvent::FocusIn)
        fieldGainsFocus(field);
    else if (field && event->type() == QEvent::FocusOut)
        field->deselect();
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
        m_services.ui().beep();
        Tell(m_services.ui(), kInvalidDate);
        writeDate(m_services.now().date()); // DialogDate stays as it was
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
        m_services.ui().beep();
        Tell(m_services.ui(), kInvalidTime);
        // The clock as it is once the box is closed; DialogTime stays as it was.
        writeTime(WholeSeconds(m_services.now().time()));
        return;
    }
    const QTime stepped = StepTime(*read, TimeFieldUnit(ActiveTimeField), direction);
    m_timeOffset = OffsetFor(m_services.now(), stepped);
    writeTime(stepped);
}

void FDT::cmdOK_Click() {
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
                                          : ReadTimeText(timeTexts(), txtT[3]->text());
    if (!date || !time) {
        Tell(m_services.ui(), kNotSaved);
        return;
    }
    if (DiffersFromClock(*date, *time, now)) {
        platform::Feedback& feedback = m_services.ui();
        platform::ClockSetter* setter = m_services.clockSetter;
        feedback.setWaitCursor(true);
        // The date the fields show, not DialogDate: a typed date is what the user meant.
        const bool set = setter && setter->setLocalDateTime(QDateTime(*date, *time));
        feedback.setWaitCursor(false);
        if (!set) {
            Tell(m_services.ui(), kNotSaved);
            return;
        }
    }
    winsvc::MakeNotTopmost(this);
    accept();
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
    if (m_options.isOn(settings::keys::OnTopFloat))
        winsvc::MakeTopmost(this);
}

} // namespace datetime
