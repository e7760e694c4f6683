#include "app/FCalen.h"

#include "app/core/AppState.h"
#include "app/core/CalendarNames.h"
#include "datetime/DateTimeDialog.h"
#include "options/OptionsDialog.h"
#include "phrase/TimeFormats.h"
#include "platform/Clock.h"
#include "platform/Feedback.h"
#include "platform/Services.h"
#include "platform/SystemProfile.h"
#include "platform/WindowSystem.h"
#include "settings/Settings.h"
#include "settings/SettingsTable.h"
#include "winsvc/Bevel.h"
#include "winsvc/Colours.h"
#include "winsvc/Fonts.h"
#include "winsvc/Placement.h"
#include "winsvc/TitleMessage.h"
#include "winsvc/Topmost.h"
#include "winsvc/Twips.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFrame>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTimer>
#include <QToolTip>
#include <QWindow>

#include <cstdio>

using winsvc::DigitalClockColour;
using winsvc::kBlue;
using winsvc::kDarkGrey;
using winsvc::kLightGrey;
using winsvc::SetColours;
using winsvc::TwipsRect;

namespace app {

void SetCurrentWithoutSelection(QTableWidget* grid, int row, int column);

namespace {

QDateTime Now() {
    return platform::services().clock->now();
}

// The minute a time falls in, counted from the start of the Julian day count.
qint64 MinuteKey(const QDateTime& t) {
    return t.date().toJulianDay() * 1440 + t.time().hour() * 60 + t.time().minute();
}

// The widest of `texts` in `font` at `points`, in pixels.
int WidestAt(const QFont& font, qreal points, const QStringList& texts) {
    const QFontMetrics fm(winsvc::AtPoints(font, points));
    int widest = 0;
    for (const QString& t : texts)
        widest = qMax(widest, fm.horizontalAdvance(t));
    return widest;
}

// `font` at the largest size up to its own at which every one of `texts` fits `width`
// pixels (the labels' one-pixel margins left free).
QFont FittedFont(const QFont& font, const QStringList& texts, int width) {
    const qreal points = winsvc::FitPointSize(
        font.pointSizeF(), 1, width - 2, [&](qreal size) { return WidestAt(font, size, texts); });
    return winsvc::AtPoints(font, points);
}

QLabel* MakePanel(QWidget* parent, const QString& name, QFrame::Shadow shadow) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setFrameStyle(QFrame::Panel | shadow);
    l->setLineWidth(1);
    l->setAlignment(Qt::AlignCenter);
    return l;
}

QLabel* MakeLabel(QWidget* parent, const QString& name, Qt::Alignment align) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setAlignment(align | Qt::AlignTop);
    return l;
}

} // namespace

FCalen::FCalen(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("fCalen"));
    // A fixed-size window: minimise and close, no maximise.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    buildControls();
    loadSequence();
}

FCalen::~FCalen() {
    phrase::SetCaptionTarget(nullptr);
}

void FCalen::buildControls() {
    // The layout's faces and colours whatever the desktop's font and theme.
    setFont(winsvc::DefaultFace());
    SetColours(this, winsvc::kBlack, kLightGrey);

    topLab = MakePanel(this, QStringLiteral("topLab"), QFrame::Sunken);
    topLab->setGeometry(TwipsRect(120, 120, 5175, 255));
    topLab->installEventFilter(this); // the tooltip with the exact time and the long date

    Panel3D1 = new QFrame(this);
    Panel3D1->setObjectName(QStringLiteral("Panel3D1"));
    Panel3D1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel3D1->setGeometry(TwipsRect(120, 480, 5175, 3375));

    const QFont serif18 = winsvc::LayoutFont(QStringLiteral("MS Serif"), QFont::Serif, 18);
    const QFont sans12 = winsvc::LayoutFont(QStringLiteral("MS Sans Serif"), QFont::SansSerif, 12);

    MonthLab = MakeLabel(Panel3D1, QStringLiteral("MonthLab"), Qt::AlignRight);
    MonthLab->setGeometry(TwipsRect(240, 45, 2385, 405));
    MonthLab->setFont(serif18);
    SetColours(MonthLab, kBlue, kLightGrey);

    YrLab = MakeLabel(Panel3D1, QStringLiteral("YrLab"), Qt::AlignLeft);
    YrLab->setGeometry(TwipsRect(2730, 45, 1125, 405));
    YrLab->setFont(serif18);
    SetColours(YrLab, kBlue, kLightGrey);
    YrLab->installEventFilter(this);

    // Element 1: the digital clock, invisible (text in the background colour) until loaded.
    Label1[1] = MakeLabel(Panel3D1, QStringLiteral("Label1_1"), Qt::AlignRight);
    Label1[1]->setProperty("index", 1);
    Label1[1]->setGeometry(TwipsRect(4200, 120, 855, 255));
    SetColours(Label1[1], kLightGrey, kLightGrey);
    Label1[1]->installEventFilter(this);

    // Element 0 is Saturday, elements 1..6 Sunday..Friday; the names are the locale's.
    const std::array<QString, 7> dayNames = DayNameRow(timeLocale());
    static const int kDayLeft[7] = {4140, 360, 990, 1620, 2250, 2880, 3510};
    for (int i = 0; i < 7; ++i) {
        Label2[i] = MakeLabel(Panel3D1, QStringLiteral("Label2_%1").arg(i), Qt::AlignHCenter);
        Label2[i]->setProperty("index", i);
        Label2[i]->setText(dayNames[i == 0 ? 6 : i - 1]);
        Label2[i]->setGeometry(TwipsRect(kDayLeft[i], 525, 585, i == 4 ? 360 : 300));
        Label2[i]->setFont(sans12);
        SetColours(Label2[i], kBlue, kLightGrey);
    }

    Grid1 = new QTableWidget(7, 7, Panel3D1);
    Grid1->setObjectName(QStringLiteral("Grid1"));
    Grid1->setGeometry(TwipsRect(360, 795, 4425, 2295));
    Grid1->horizontalHeader()->hide();
    Grid1->verticalHeader()->hide();
    Grid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid1->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Grid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The small default face of such grids; "<28>" must fit a column of 618 twips.
    Grid1->setFont(winsvc::LayoutFont(QStringLiteral("MS Sans Serif"), QFont::SansSerif, 8));
    Grid1->setTextElideMode(Qt::ElideNone);
    Grid1->setWordWrap(false);
    Grid1->horizontalHeader()->setMinimumSectionSize(1);
    Grid1->verticalHeader()->setMinimumSectionSize(1);
    connect(Grid1, &QTableWidget::cellDoubleClicked, this, [this] { Grid1_DblClick(); });
    Grid1->installEventFilter(this); // Enter on a day does what a double-click does

    // Element 0: the calendar note.
    Label1[0] = MakeLabel(Panel3D1, QStringLiteral("Label1_0"), Qt::AlignHCenter);
    Label1[0]->setProperty("index", 0);
    Label1[0]->setGeometry(TwipsRect(360, 3090, 4455, 255));
    Label1[0]->setText(QStringLiteral("Look"));
    SetColours(Label1[0], kDarkGrey, kLightGrey);
    Label1[0]->installEventFilter(this);

    today = new QPushButton(Panel3D1);
    today->setObjectName(QStringLiteral("today"));
    today->setGeometry(TwipsRect(4860, 3075, 225, 225));
    today->setAccessibleName(QStringLiteral("Today"));
    today->setAccessibleDescription(QStringLiteral("Returns the calendar to the current month"));
    today->setToolTip(QStringLiteral("Today"));
    connect(today, &QPushButton::clicked, this, [this] { today_Click(); });

    Labl[0] = MakePanel(this, QStringLiteral("Labl_0"), QFrame::Raised);
    Labl[0]->setProperty("index", 0);
    Labl[0]->setGeometry(TwipsRect(120, 3960, 855, 255));
    Labl[0]->setText(QStringLiteral("Years:"));

    YScroll = new QScrollBar(Qt::Horizontal, this);
    YScroll->setObjectName(QStringLiteral("YScroll"));
    YScroll->setGeometry(TwipsRect(1080, 3960, 2775, 255));
    YScroll->setRange(100, 9999);
    YScroll->setPageStep(10);
    YScroll->setSingleStep(1);
    YScroll->setAccessibleName(QStringLiteral("Years:"));
    // Tracking on: the grid follows the thumb while it is dragged.
    YScroll->setTracking(true);
    YScroll->setFocusPolicy(Qt::StrongFocus); // both bars take part in keyboard use
    YScroll->installEventFilter(this);        // arrow and page keys as on a scroll bar
    connect(YScroll, &QScrollBar::valueChanged, this, [this](int v) { YScroll_Change(v); });

    Labl[1] = MakePanel(this, QStringLiteral("Labl_1"), QFrame::Raised);
    Labl[1]->setProperty("index", 1);
    Labl[1]->setGeometry(TwipsRect(120, 4320, 855, 255));
    Labl[1]->setText(QStringLiteral("Months:"));

    MScroll = new QScrollBar(Qt::Horizontal, this);
    MScroll->setObjectName(QStringLiteral("MScroll"));
    MScroll->setGeometry(TwipsRect(1080, 4320, 2775, 255));
    MScroll->setRange(0, 13);
    MScroll->setPageStep(3);
    MScroll->setSingleStep(1);
    MScroll->setAccessibleName(QStringLiteral("Months:"));
    // Tracking off: a dragged thumb changes the month only when it is released.
    MScroll->setTracking(false);
    MScroll->setFocusPolicy(Qt::StrongFocus);
    MScroll->installEventFilter(this);
    connect(MScroll, &QScrollBar::valueChanged, this, [this](int v) { MScroll_Change(v); });

    cmdOpt = new QPushButton(QStringLiteral("&Options"), this);
    cmdOpt->setObjectName(QStringLiteral("cmdOpt"));
    cmdOpt->setGeometry(TwipsRect(3960, 3945, 1335, 320));
    connect(cmdOpt, &QPushButton::clicked, this, [this] { cmdOpt_Click(); });

    cmdExit = new QPushButton(QStringLiteral("E&xit"), this);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    cmdExit->setGeometry(TwipsRect(3960, 4275, 1335, 320));
    connect(cmdExit, &QPushButton::clicked, this, [this] { exitSteps(); });

    for (QWidget* w : {static_cast<QWidget*>(topLab), static_cast<QWidget*>(Panel3D1),
                       static_cast<QWidget*>(Labl[0]), static_cast<QWidget*>(Labl[1])})
        w->setFocusPolicy(Qt::NoFocus);
    setTabOrder(YScroll, MScroll);
    setTabOrder(MScroll, cmdOpt);
    setTabOrder(cmdOpt, cmdExit);
    setTabOrder(cmdExit, Grid1);
    setTabOrder(Grid1, today);

    winsvc::UseClassicPalette(this);

    Tick = new QTimer(this);
    Tick->setObjectName(QStringLiteral("Tick"));
    Tick->setTimerType(Qt::PreciseTimer);
    Tick->setSingleShot(true);
    Tick->setInterval(1000);
    connect(Tick, &QTimer::timeout, this, [this] {
        TickStep();
        armTick();
    });
}

void FCalen::loadSequence() {
    AppState& s = State();
    phrase::PhraseState& ps = phrase::State();

    // 1, 2: built-in defaults and the word tables.
    ps.elements = phrase::MessageElements{};
    ps.HourWords = phrase::DefaultHourWords();
    s.MonthAbbrev = {QString(),
                     QStringLiteral("Jan"),
                     QStringLiteral("Feb"),
                     QStringLiteral("Mar"),
                     QStringLiteral("Apr"),
                     QStringLiteral("May"),
                     QStringLiteral("Jun"),
                     QStringLiteral("Jul"),
                     QStringLiteral("Aug"),
                     QStringLiteral("Sep"),
                     QStringLiteral("Oct"),
                     QStringLiteral("Nov"),
                     QStringLiteral("Dec")};

    // 3: the settings-file check.
    settings::CheckIniFile();

    // 4: the seven option flags, in this order.
    namespace k = settings::keys;
    s.DigitalShow = settings::ReadInt(k::DigitalShow);
    s.DigitalShade = settings::ReadInt(k::DigitalShade);
    s.Float = settings::ReadInt(k::OnTopFloat);
    s.TitleBarOn = settings::ReadInt(k::TitleBarOn);
    s.TitleBarStyle = settings::ReadInt(k::TitleBarStyle);
    ps.elements.pre = settings::ReadInt(k::CedantPre);
    ps.elements.ante = settings::ReadInt(k::CedantAnte);

    // 5: the word lists and the mark.
    phrase::MessageElements& e = ps.elements;
    for (int i = 0; i < e.greetings.size(); ++i)
        e.greetings[i] = settings::ReadText(k::Greeting, i);
    e.mark = settings::ReadText(k::PunctuationMark);
    for (int i = 0; i < e.smallIntervals.size(); ++i)
        e.smallIntervals[i] = settings::ReadText(k::SmallInterval, i);
    for (int i = 0; i < e.abouts.size(); ++i)
        e.abouts[i] = settings::ReadText(k::About, i);

    // 6: the current date and time.
    const QDateTime now = Now();
    s.ShownYear = now.date().year();
    s.ShownMonth = now.date().month();
    s.NowMinute = now.time().minute();
    s.LastMinute = s.NowMinute;
    s.NowHour = now.time().hour();

    // 7, 8: client size and the grid.
    winsvc::SetClientSize(this, 5435, 4700);
    setFixedSize(size());
    setUpGrid();

    // 9: the bars; each handler fills the grid when it moves its bar.
    YScroll->setValue(s.ShownYear);
    MScroll->setValue(s.ShownMonth);

    // 10
    YrLab->setText(QString::number(s.ShownYear));
    MonthLab->setText(MonthHeading(now.date().month(), timeLocale()));
    fitHeadings();

    // 11: the first sentence.
    phrase::SetCaptionTarget(this);
    phrase::ComposeTimePhrase(s.NowHour, s.NowMinute);
    m_composedMinute = MinuteKey(now);

    // 12: the seventh, always empty, row is current.
    SetCurrentWithoutSelection(Grid1, 6, Grid1->currentColumn() < 0 ? 0 : Grid1->currentColumn());

    // 13
    if (s.DigitalShow != 0)
        showDigitalTime(now.time());

    // 14
    if (s.Float != 0)
        winsvc::MakeTopmost(this);

    // 15, 16
    phrase::SetMainCaption();
    setDigitalColour();

    // The first control of the focus order has the focus when the window shows.
    YScroll->setFocus();
    armTick();
}

void FCalen::showDigitalTime(const QTime& time) {
    Label1[1]->setText(phrase::DigitalTime(time));
}

void FCalen::setDigitalColour() {
    SetColours(Label1[1], DigitalClockColour(State().DigitalShade), kLightGrey);
}

void FCalen::armTick() {
    // Just after the turn of the next wall-clock second, so the display follows the clock
    // closely, also after a resume from sleep or a change of the clock.
    const int ms = Now().time().msec();
    Tick->start(1000 - ms + 15);
}

void FCalen::fitHeadings() {
    // Any month's name fits the heading, and every day name its label.
    const QLocale locale = timeLocale();
    QStringList months;
    for (int m = 1; m <= 12; ++m)
        months << MonthHeading(m, locale);
    MonthLab->setFont(FittedFont(MonthLab->font(), months, MonthLab->width()));
    const std::array<QString, 7> row = DayNameRow(locale);
    const QFont days =
        FittedFont(Label2[0]->font(), QStringList(row.begin(), row.end()), Label2[1]->width());
    for (QLabel* l : Label2)
        l->setFont(days);
}

void FCalen::fitSentence() {
    // Sized for the widest sentence the word lists allow, so the size stays put from minute
    // to minute and no sentence is cut; refitted when the lists change.
    const phrase::PhraseState& ps = phrase::State();
    const QStringList key = ps.elements.greetings + ps.elements.smallIntervals +
                            ps.elements.abouts + ps.HourWords +
                            QStringList{ps.elements.mark, QString::number(ps.elements.pre),
                                        QString::number(ps.elements.ante)};
    if (key == m_fittedFor)
        return;
    m_fittedFor = key;
    const QFont face = winsvc::DefaultFace();
    const QFontMetricsF design(face);
    const QString widest = phrase::WidestSentence(
        ps.elements, ps.HourWords, [&](const QString& t) { return design.horizontalAdvance(t); });
    const int room = topLab->contentsRect().width() - 2;
    const qreal points = winsvc::FitPointSize(face.pointSizeF(), 1, room, [&](qreal size) {
        return QFontMetrics(winsvc::AtPoints(face, size)).horizontalAdvance(widest);
    });
    topLab->setFont(winsvc::AtPoints(face, points));
}

QLocale FCalen::timeLocale() const {
    const platform::SystemProfile* profile = platform::services().systemProfile;
    return profile ? profile->timeLocale() : QLocale::system();
}

void FCalen::setPhraseText(const QString& sentence) {
    fitSentence();
    topLab->setText(sentence);
}

bool FCalen::isMinimised() const {
    return isMinimized();
}

// Docks and task bars that show the icon name read the same text as the caption.
void FCalen::setCaption(const QString& caption) {
    setWindowTitle(caption);
    setWindowIconText(caption);
    // Only on a native window that exists already: winId() would create it.
    platform::WindowSystem* ws = platform::services().windows;
    if (ws && windowHandle() && windowHandle()->handle())
        ws->setIconName(windowHandle()->winId(), caption);
}

void FCalen::TickStep() {
    AppState& s = State();
    const QDateTime now = Now();
    s.NowHour = now.time().hour();
    s.NowMinute = now.time().minute();
    platform::WindowSystem* ws = platform::services().windows;
    const platform::WindowHandle active = ws ? ws->activeWindow() : 0;

    // The date has changed (midnight, a resume, the clock set): mark the new today.
    if (now.date() != m_filledToday)
        fillMonth(s.ShownMonth, s.ShownYear);

    // Compared with the whole minute, date and hour included: the minute of the hour alone
    // misses a jump of whole hours (a resume from sleep, the clock set).
    const qint64 minute = MinuteKey(now);
    if (minute != m_composedMinute) {
        phrase::ComposeTimePhrase(s.NowHour, s.NowMinute);
        s.LastMinute = s.NowMinute;
        m_composedMinute = minute;
        // For scripts/bench: when, by the wall clock, the phrase followed the minute.
        static const bool logTiming = qEnvironmentVariableIsSet("MERIDOLA_DEBUG_TIMING");
        if (logTiming)
            std::fprintf(stderr, "meridola: phrase at %lld\n",
                         static_cast<long long>(QDateTime::currentMSecsSinceEpoch()));
    }

    if (active != s.TitleWindow) {
        winsvc::PutTitleMessage(s.TitleWindow, false, s.TitleBarStyle);
        s.TitleWindow = active;
    }

    if (isMinimized()) {
        if (s.TitleBarOn == 0 || (ws && ws->isMinimised(active)))
            return;
        winsvc::PutTitleMessage(active, true, s.TitleBarStyle);
    } else if (s.DigitalShow != 0) {
        showDigitalTime(now.time());
    }
}

void FCalen::resizeSteps() {
    phrase::SetMainCaption();
    if (State().Float != 0)
        winsvc::MakeTopmost(this);
    // A message left on another window (our marker, nothing else) is cleaned.
    const platform::WindowHandle marked = winsvc::FindMarkedWindow();
    if (marked != 0)
        winsvc::PutTitleMessage(marked, false, State().TitleBarStyle);
}

void FCalen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    resizeSteps();
}

void FCalen::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange)
        resizeSteps();
}

void FCalen::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    QPainter p(this);
    winsvc::DrawWindowBevel(this, p);
    winsvc::DrawControlBevel(this, p, YScroll);
    winsvc::DrawControlBevel(this, p, MScroll);
    if (datetime::IsDateTimeDialogVisible())
        return;
    if (State().Float != 0 && State().CallerForm == QLatin1String("fCalen"))
        winsvc::MakeTopmost(this);
}

void FCalen::cmdOpt_Click() {
    platform::Feedback* fb = platform::services().feedback;
    fb->setWaitCursor(true);
    winsvc::MakeNotTopmost(this);
    options::ShowOptionsDialog(this, Label1[1]);
    hide();
    fb->setWaitCursor(false);
}

void FCalen::exitSteps() {
    if (m_exiting)
        return;
    m_exiting = true;
    const Qt::WindowStates st = windowState();
    // Where the window system does not say where the window is (Wayland), nothing is saved.
    const platform::WindowSystem* ws = platform::services().windows;
    const bool placed = ws == nullptr || ws->capabilities().placement;
    if (placed && !(st & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen))) {
        const QPoint pos = frameGeometry().topLeft();
        settings::WriteInt(settings::keys::PositionLeft, winsvc::PixelsToTwips(pos.x()));
        settings::WriteInt(settings::keys::PositionTop, winsvc::PixelsToTwips(pos.y()));
    }
    Tick->stop();
    QCoreApplication::exit(0);
}

void FCalen::closeEvent(QCloseEvent* event) {
    if (!m_exiting) {
        winsvc::PutTitleMessage(State().TitleWindow, false, State().TitleBarStyle);
        exitSteps();
    }
    event->accept();
}

QString FCalen::exactTimeText() const {
    const QDateTime now = Now();
    const QLocale locale = timeLocale();
    return locale.toString(now.time(), QStringLiteral("HH:mm:ss")) + QStringLiteral(", ") +
           LongDate(now.date(), locale);
}

bool FCalen::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Grid1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Grid1_DblClick();
            return true;
        }
    }
    if ((watched == YScroll || watched == MScroll) && event->type() == QEvent::KeyPress) {
        // As on a horizontal scroll bar: Right, Down and Page Down go forward (later), Left,
        // Up and Page Up back; Home and End go to the ends.
        auto* bar = static_cast<QScrollBar*>(watched);
        QAbstractSlider::SliderAction action = QAbstractSlider::SliderNoAction;
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Right:
        case Qt::Key_Down:
            action = QAbstractSlider::SliderSingleStepAdd;
            break;
        case Qt::Key_Left:
        case Qt::Key_Up:
            action = QAbstractSlider::SliderSingleStepSub;
            break;
        case Qt::Key_PageDown:
            action = QAbstractSlider::SliderPageStepAdd;
            break;
        case Qt::Key_PageUp:
            action = QAbstractSlider::SliderPageStepSub;
            break;
        case Qt::Key_Home:
            action = QAbstractSlider::SliderToMinimum;
            break;
        case Qt::Key_End:
            action = QAbstractSlider::SliderToMaximum;
            break;
        default:
            break;
        }
        if (action != QAbstractSlider::SliderNoAction) {
            bar->triggerAction(action);
            return true;
        }
    }
    if (watched == topLab && event->type() == QEvent::ToolTip) {
        // Made when asked for, so that the tick never has to keep it current.
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), exactTimeText(), topLab);
        return true;
    }
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (watched == YrLab) {
            YrLab_DblClick();
            return true;
        }
        if (watched == Label1[0] || watched == Label1[1]) {
            Label1_DblClick(watched == Label1[1] ? 1 : 0);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void FCalen::Label1_DblClick(int index) {
    if (index != 1)
        return;
    State().CallerForm = QStringLiteral("fCalen");
    datetime::ShowDateTimeDialog(this);
    // The repaint gives this window its always-on-top state back; a compositing window
    // manager may send none when the dialog closes, so ask for one.
    update();
}

} // namespace app
