#include "app/MainWindow.h"

#include "app/core/DateFacts.h"
#include "app/MainWindowLayout.h"
#include "app/MonthCalendar.h"
#include "datetime/ShowDateTimeDialog.h"
#include "options/OptionsDialog.h"
#include "options/ShowOptionsDialog.h"
#include "phrase/Phrase.h"
#include "phrase/TimeFormats.h"
#include "platform/Feedback.h"
#include "platform/MinuteTurn.h"
#include "platform/Services.h"
#include "platform/SystemProfile.h"
#include "platform/Topmost.h"
#include "platform/WakeSources.h"
#include "platform/WindowSystem.h"
#include "settings/Options.h"
#include "widgets/Accessible.h"
#include "widgets/Bevel.h"
#include "widgets/Colours.h"
#include "widgets/core/SecondInstance.h"
#include "widgets/core/TitleBarMessage.h"
#include "widgets/core/Twips.h"
#include "widgets/FirstFrame.h"
#include "widgets/Fonts.h"
#include "widgets/InputFilters.h"
#include "widgets/Keyboard.h"
#include "widgets/Placement.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QLoggingCategory>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QWindow>

#include <utility>

// When, by the wall clock, the phrase followed the minute (the valgrind test turns it on with
// QT_LOGGING_RULES="meridola.timing.debug=true").
Q_LOGGING_CATEGORY(lcTiming, "meridola.timing", QtWarningMsg)

namespace app {

namespace k = settings::keys;

namespace {

phrase::MessageElements ElementsOf(const settings::Options& o) {
    // Every member given, so that none of the defaults is made at every minute.
    return {.greetings = o.list(k::Greeting),
            .smallIntervals = o.list(k::SmallInterval),
            .abouts = o.list(k::About),
            .mark = o.text(k::PunctuationMark),
            .pre = phrase::PreWordOf(o.value(k::CedantPre)),
            .ante = phrase::AnteWordOf(o.value(k::CedantAnte))};
}

} // namespace

MainWindow::MainWindow(const platform::Services& services, settings::Options& options,
                       QWidget* parent)
    : QWidget(parent), m_services(services), m_options(options),
      m_titleBarMessage(new widgets::TitleBarMessage(
          services, widgets::TitleRecord(widgets::MarkedTitlesRecordPath()), this)) {
    setObjectName(QStringLiteral("fCalen"));
    // A fixed-size window: minimise and close, no maximise.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    buildControls();
    connectControls();
    loadSequence();
}

MainWindow::~MainWindow() {
    stopWaking();
}

void MainWindow::buildControls() {
    // The layout's faces and colours whatever the desktop's font and theme.
    setFont(widgets::DefaultFace());
    widgets::SetColours(this, widgets::kBlack, widgets::kLightGrey);
    widgets::ReadAsFrame(this);
    widgets::BuildLayout(this, MainWindowLayout(), ui,
                         [this](const widgets::Control<MainWindowUi>& c, QWidget* p) -> QWidget* {
                             if (c.slot == widgets::At<&MainWindowUi::YrLab> ||
                                 c.slot == widgets::At<&MainWindowUi::Label1, 1>)
                                 return new widgets::ActionLabel(p);
                             return new MonthCalendar(m_services, p);
                         });
    ui.Panel3D1->attach(ui);

    ui.topLab->setFrameShadow(QFrame::Sunken);
    new widgets::LazyToolTip(ui.topLab, [this] { return exactTimeText(); });
    // Element 1: the digital clock, invisible (text in the background colour) until loaded.
    ui.Label1[1]->setAlignment(Qt::AlignRight | Qt::AlignTop);
    widgets::SetColours(ui.Label1[1], widgets::kLightGrey, widgets::kLightGrey);

    for (QWidget* w : {static_cast<QWidget*>(ui.topLab), static_cast<QWidget*>(ui.Labl[0]),
                       static_cast<QWidget*>(ui.Labl[1])})
        w->setFocusPolicy(Qt::NoFocus);
    setTabOrder(ui.YScroll, ui.MScroll);
    setTabOrder(ui.MScroll, ui.cmdOpt);
    setTabOrder(ui.cmdOpt, ui.cmdExit);
    setTabOrder(ui.cmdExit, ui.Grid1);
    setTabOrder(ui.Grid1, ui.today);
    widgets::PressButtonsOnReturn(this);
    widgets::UseClassicPalette(this);
}

void MainWindow::connectControls() {
    connect(ui.Panel3D1, &MonthCalendar::dayActivated, this, &MainWindow::showDayFacts);
    connect(ui.Panel3D1, &MonthCalendar::yearActivated, this, &MainWindow::showYearFacts);
    connect(new widgets::DoubleClicks(ui.Label1[1]), &widgets::DoubleClicks::doubleClicked, this,
            &MainWindow::showDateTimeDialog);
    // Without a mouse: the clock's accessible action.
    if (auto* clock = qobject_cast<widgets::ActionLabel*>(ui.Label1[1])) {
        clock->setActionDescription(QStringLiteral("Opens the date and time dialog"));
        connect(clock, &widgets::ActionLabel::actionTriggered, this,
                &MainWindow::showDateTimeDialog);
    }
    connect(ui.cmdOpt, &QPushButton::clicked, this, [this] { cmdOpt_Click(); });
    connect(ui.cmdExit, &QPushButton::clicked, this, [this] { exitSteps(); });
    connect(&m_options, &settings::Options::changed, this, &MainWindow::optionChanged);
}

void MainWindow::loadSequence() {
    const QDateTime now = m_services.now();
    widgets::SetClientSize(this, kMainWindowWidth, kMainWindowHeight);
    widgets::KeepFixedSize(this, m_services.windowSystem());

    // The current month, filled once; then the always empty row is current.
    ui.Panel3D1->showMonth(now.date().month(), now.date().year());
    composePhrase(now);
    ui.Panel3D1->parkOnEmptyRow();

    if (m_options.isOn(k::DigitalShow))
        showDigitalTime(now.time());
    if (m_options.isOn(k::OnTopFloat))
        m_services.onTop().setTopmost(this, true);
    setDigitalColour();

    // The first control of the focus order has the focus when the window shows.
    ui.YScroll->setFocus();
    startWaking();
}

void MainWindow::optionChanged(const settings::Setting* key) {
    if (key == &k::DigitalShow)
        ui.Label1[1]->setText(m_options.isOn(k::DigitalShow)
                                  ? phrase::DigitalTime(m_services.now().time())
                                  : QString());
    else if (key == &k::DigitalShade)
        setDigitalColour();
}

void MainWindow::showDigitalTime(const QTime& time) {
    ui.Label1[1]->setText(phrase::DigitalTime(time));
}

void MainWindow::setDigitalColour() {
    widgets::SetColours(ui.Label1[1], widgets::DigitalClockColour(m_options.value(k::DigitalShade)),
                        widgets::kLightGrey);
}

// Nothing the window shows has seconds: it sleeps until something it shows can change.
void MainWindow::startWaking() {
    platform::WakeSources& wake = m_services.wake();
    connect(&wake, &platform::WakeSources::wake, this, [this] { TickStep(); });
    wake.start();
}

void MainWindow::stopWaking() {
    platform::WakeSources& wake = m_services.wake();
    disconnect(&wake, nullptr, this, nullptr);
    m_titleBarMessage->takeOff();
    wake.setFollowingWindows(false);
}

void MainWindow::showSentence(const QString& sentence) {
    // Each sentence at the largest size up to the layout's at which it fits its strip, a pixel
    // free at each end; one too long even at the smallest readable size is cut short, and
    // screen readers are given it whole.
    const int room = ui.topLab->contentsRect().width() - 2;
    const widgets::FittedText fitted =
        widgets::FitText(widgets::DefaultFace(), widgets::kSmallestReadablePoints, room, sentence);
    ui.topLab->setFont(fitted.font);
    ui.topLab->setText(fitted.text);
    ui.topLab->setAccessibleName(fitted.elided ? sentence : QString());
    // What the window says, read with its name by a screen reader.
    setAccessibleDescription(sentence);
}

void MainWindow::composePhrase(const QDateTime& now) {
    const phrase::MessageElements elements = ElementsOf(m_options);
    const phrase::ComposedPhrase composed =
        phrase::ComposeTimePhrase(now.time().hour(), now.time().minute(), elements, now.time());
    showSentence(composed.sentence);
    m_timePhrase = composed.timePhrase;
    m_composedMinute = platform::MinuteNumber(now);
    setCaption();
}

// Docks and task bars that show the icon name read the same text as the caption.
void MainWindow::setCaption() {
    const QString caption = phrase::MainCaption(isMinimized(), m_services.now().time());
    setWindowTitle(caption);
    setWindowIconText(caption);
    // Only on a native window that exists already (winId() would create it), and only when
    // the text changes: the minute's tick sets the same caption again.
    if (windowHandle() && windowHandle()->handle()) {
        const platform::WindowHandle window = windowHandle()->winId();
        if (window != m_iconNameWindow || caption != m_iconName) {
            m_services.windowSystem().setIconName(window, caption);
            m_iconNameWindow = window;
            m_iconName = caption;
        }
    }
}

void MainWindow::TickStep() {
    const QDateTime now = m_services.now();
    platform::WindowSystem& ws = m_services.windowSystem();
    // While minimised with the title-bar message on, other windows are followed (and the
    // display's title token is sought first, so that the message can go on at once). Only
    // then is the active window asked for: shown, or with the message off, the message cannot
    // apply, and the minute's tick asks the window system nothing.
    const bool following = isMinimized() && m_options.isOn(k::TitleBarOn);
    const platform::WindowHandle active = following ? ws.activeWindow() : 0;
    const widgets::TitleStyle style = widgets::TitleStyleOf(m_options.value(k::TitleBarStyle));

    // The date has changed (midnight, a resume, the clock set): mark the new today.
    if (now.date() != ui.Panel3D1->filledToday())
        ui.Panel3D1->refill();

    // Compared with the whole minute, date and hour included: the minute of the hour alone
    // misses a jump of whole hours (a resume from sleep, the clock set).
    if (platform::MinuteNumber(now) != m_composedMinute) {
        composePhrase(now);
        qCDebug(lcTiming, "phrase at %lld",
                static_cast<long long>(QDateTime::currentMSecsSinceEpoch()));
    }

    m_services.wake().setFollowingWindows(following);
    m_titleBarMessage->follow(active, following && !ws.isMinimised(active), style, m_timePhrase);
    if (!isMinimized() && m_options.isOn(k::DigitalShow))
        showDigitalTime(now.time());
}

void MainWindow::resizeSteps() {
    setCaption();
    if (m_options.isOn(k::OnTopFloat))
        m_services.onTop().setTopmost(this, true);
    // Shown again: the window that carries the message gets its title back. At the first
    // show, what a killed run left marked gets its title back, after the window's first
    // frame, which it does not change.
    if (!m_shownOnce && windowHandle()) {
        m_shownOnce = true;
        widgets::AfterFirstFrame(windowHandle(),
                                 [this] { m_titleBarMessage->cleanUpAfterCrash(); });
    } else if (!isMinimized()) {
        m_titleBarMessage->takeOff();
    }
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    resizeSteps();
}

void MainWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && !m_exiting) {
        resizeSteps();
        TickStep(); // minimised or restored: the caption, the message and the clock follow
    }
}

void MainWindow::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    QPainter p(this);
    widgets::DrawWindowBevel(this, p);
    widgets::DrawControlBevel(this, p, ui.YScroll);
    widgets::DrawControlBevel(this, p, ui.MScroll);
}

void MainWindow::cmdOpt_Click() {
    platform::Feedback& fb = m_services.ui();
    fb.setWaitCursor(true);
    // Out of the topmost band while the options dialog is open (the aside ends with the
    // connection, should this window go first), and shown again where its frame is now.
    platform::Topmost::StepAside aside = m_services.onTop().stepAside(this);
    const QPoint framePosition = widgets::FramePosition(this, m_services.windowSystem());
    options::OptionsDialog* dialog = options::ShowOptionsDialog(m_services, m_options);
    connect(dialog, &options::OptionsDialog::finished, this,
            [this, aside = std::move(aside), framePosition]() mutable {
                optionsFinished(std::move(aside), framePosition);
            });
    hide();
    fb.setWaitCursor(false);
}

void MainWindow::optionsFinished(platform::Topmost::StepAside aside, const QPoint& framePosition) {
    // The state as "Float" says now, asked for while the window still stands aside (so that it
    // changes once at most) and before it is mapped again, so that the window manager maps it
    // in its band at once.
    m_services.onTop().setTopmost(this, m_options.isOn(settings::keys::OnTopFloat));
    aside.end();
    widgets::ShowAgainAt(this, framePosition, m_services.windowSystem());
}

void MainWindow::exitSteps() {
    if (m_exiting)
        return;
    m_exiting = true;
    const Qt::WindowStates st = windowState();
    // Where the window system does not say where the window is (Wayland), nothing is saved.
    const bool placed = m_services.windowSystem().capabilities().placement;
    if (placed && !(st & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen))) {
        const QPoint pos = frameGeometry().topLeft();
        using Write = settings::Options::Write;
        m_options.setValue(k::PositionLeft, widgets::PixelsToTwips(pos.x()), Write::Always);
        m_options.setValue(k::PositionTop, widgets::PixelsToTwips(pos.y()), Write::Always);
    }
    stopWaking();
    // A position that could not be saved is told before the program ends.
    m_options.reportWriteFailures();
    QCoreApplication::exit(0);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    exitSteps();
    event->accept();
}

QString MainWindow::exactTimeText() const {
    const QDateTime now = m_services.now();
    const QLocale locale = m_services.systemProfile->timeLocale();
    return locale.toString(now.time(), QStringLiteral("HH:mm:ss")) + QStringLiteral(", ") +
           LongDate(now.date(), locale);
}

void MainWindow::showDayFacts(const QString& cellText) {
    const auto facts = GridFacts(cellText, ui.Panel3D1->shownMonth(), ui.Panel3D1->shownYear(),
                                 m_services.now().date(), m_services.systemProfile->timeLocale());
    if (facts)
        m_services.ui().messageBox(facts->caption, facts->text, facts->icon, facts->buttons);
}

void MainWindow::showYearFacts(int year) {
    const FactsMessage m = YearFacts(year);
    m_services.ui().messageBox(m.caption, m.text, m.icon, m.buttons);
}

void MainWindow::showDateTimeDialog() {
    datetime::ShowDateTimeDialog(this, m_services, m_options);
}

} // namespace app
