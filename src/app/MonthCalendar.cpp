#include "app/MonthCalendar.h"

#include "app/core/AccessibleNames.h"
#include "app/core/CalendarNames.h"
#include "app/core/MonthCalendarKeys.h"
#include "app/core/MonthGrid.h"
#include "app/MainWindowLayout.h"
#include "platform/Services.h"
#include "platform/SystemProfile.h"
#include "widgets/Accessible.h"
#include "widgets/Colours.h"
#include "widgets/core/Twips.h"
#include "widgets/FocusMark.h"
#include "widgets/Fonts.h"
#include "widgets/InputFilters.h"
#include "widgets/Keyboard.h"

#include <QEvent>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTableWidget>

#include <cmath>
#include <functional>

namespace app {

namespace {

int RoundedTwipsToPixels(double twips) {
    return widgets::TwipsToPixels(static_cast<int>(std::lround(twips)));
}

// The current cell moves without selecting it, so no day looks chosen.
void SetCurrentWithoutSelection(QTableWidget* grid, int row, int column) {
    grid->setCurrentCell(row, column, QItemSelectionModel::Clear);
}

// The widest of `texts` in `font` at `points`, in pixels.
int WidestAt(const QFont& font, qreal points, const QStringList& texts) {
    const QFontMetrics fm(widgets::AtPoints(font, points));
    int widest = 0;
    for (const QString& t : texts)
        widest = qMax(widest, fm.horizontalAdvance(t));
    return widest;
}

// `font` at the largest size up to its own at which every one of `texts` fits `width`
// pixels, a pixel left free at each end.
QFont FittedFont(const QFont& font, const QStringList& texts, int width) {
    const qreal points = widgets::FitPointSize(
        font.pointSizeF(), 1, width - 2, [&](qreal size) { return WidestAt(font, size, texts); });
    return widgets::AtPoints(font, points);
}

// The mark of the current day while the grid has the focus: a solid black frame two pixels
// wide inside the cell, which every style draws alike (the styles' own focus marks are a
// faint line of the theme's colour, or none without a recent key press).
class DayCellDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    static constexpr int kMarkWidth = 2;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem plain(option);
        plain.state &= ~QStyle::State_HasFocus;
        QStyledItemDelegate::paint(painter, plain, index);
        if (!(option.state & QStyle::State_HasFocus))
            return;
        painter->save();
        painter->setPen(Qt::NoPen);
        painter->setBrush(Qt::NoBrush);
        const QRect r = option.rect.adjusted(1, 1, -1, -1);
        QPainterPath frame;
        frame.addRect(r);
        frame.addRect(r.adjusted(kMarkWidth, kMarkWidth, -kMarkWidth, -kMarkWidth));
        painter->fillPath(frame, widgets::FromBgr(widgets::kBlack));
        painter->restore();
    }
};

// Runs `land` when the grid gains the focus from the keyboard (Tab, Shift+Tab).
class KeyboardFocusIn final : public QObject {
public:
    KeyboardFocusIn(QWidget* w, std::function<void()> land) : QObject(w), m_land(std::move(land)) {
        w->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn) {
            const Qt::FocusReason r = static_cast<QFocusEvent*>(event)->reason();
            if (r == Qt::TabFocusReason || r == Qt::BacktabFocusReason)
                m_land();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_land;
};

void SetUpBar(QScrollBar* bar, int min, int max, int page, const QString& name) {
    bar->setRange(min, max);
    bar->setPageStep(page);
    bar->setSingleStep(1);
    bar->setAccessibleName(name);
    bar->setFocusPolicy(Qt::StrongFocus); // both bars take part in keyboard use
    new widgets::ScrollBarKeys(bar);
    new widgets::FocusMark(bar); // which bar the keys move
}

} // namespace

MonthCalendar::MonthCalendar(const platform::Services& services, QWidget* parent)
    : QFrame(parent), m_services(services) {
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setFocusPolicy(Qt::NoFocus);
    // A panel of the main window to a screen reader, not a window of its own.
    widgets::ReadAsPanel(this);
    setAccessibleName(QStringLiteral("Calendar"));
}

void MonthCalendar::attach(const MainWindowUi& ui) {
    using widgets::kBlue;
    using widgets::kLightGrey;
    m_locale = m_services.systemProfile->timeLocale();
    MonthLab = ui.MonthLab;
    MonthLab->setAlignment(Qt::AlignRight | Qt::AlignTop);
    widgets::SetColours(MonthLab, kBlue, kLightGrey);
    YrLab = ui.YrLab;
    YrLab->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    widgets::SetColours(YrLab, kBlue, kLightGrey);
    connect(new widgets::DoubleClicks(YrLab), &widgets::DoubleClicks::doubleClicked, this,
            [this] { emit yearActivated(m_year); });
    // Without a mouse: the label's accessible action, and Y on the grid.
    if (auto* year = qobject_cast<widgets::ActionLabel*>(YrLab)) {
        year->setActionDescription(QStringLiteral("Tells whether the year is a leap year"));
        connect(year, &widgets::ActionLabel::actionTriggered, this,
                [this] { emit yearActivated(m_year); });
    }
    // The locale's day names, Sunday first: element 0 is Saturday, 1..6 Sunday..Friday.
    const std::array<QString, 7> dayNames = DayNameRow(m_locale);
    for (int i = 0; i < 7; ++i) {
        Label2[i] = ui.Label2[i];
        Label2[i]->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        Label2[i]->setText(dayNames[i == 0 ? 6 : i - 1]);
        widgets::SetColours(Label2[i], kBlue, kLightGrey);
    }
    fitHeadings();
    note = ui.Label1[0];
    note->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    widgets::SetColours(note, widgets::kDarkGrey, kLightGrey);
    new widgets::DoubleClicks(note); // a double-click on the note does nothing

    Grid1 = ui.Grid1;
    setUpGrid();
    Grid1->setItemDelegate(new DayCellDelegate(Grid1));
    new KeyboardFocusIn(Grid1, [this] { landOnDay(); });
    connect(Grid1, &QTableWidget::cellDoubleClicked, this, [this] { activateCurrentDay(); });
    connect(new widgets::EnterKey(Grid1), &widgets::EnterKey::pressed, this,
            [this] { activateCurrentDay(); });
    connect(new widgets::KeyShortcut(Grid1, Qt::Key_Y), &widgets::KeyShortcut::pressed, this,
            [this] { emit yearActivated(m_year); });
    Grid1->installEventFilter(this);

    today = ui.today;
    today->setAccessibleName(QStringLiteral("Today"));
    today->setAccessibleDescription(QStringLiteral("Returns the calendar to the current month"));
    today->setToolTip(QStringLiteral("Today"));
    connect(today, &QPushButton::clicked, this, [this] { todayClicked(); });

    YScroll = ui.YScroll;
    SetUpBar(YScroll, kMinYear, kMaxYear, 10, QStringLiteral("Years:"));
    // Tracking on: the grid follows the thumb while it is dragged.
    YScroll->setTracking(true);
    connect(YScroll, &QScrollBar::valueChanged, this, [this](int y) { showMonth(m_month, y); });
    MScroll = ui.MScroll;
    SetUpBar(MScroll, kMonthBarMin, kMonthBarMax, 3, QStringLiteral("Months:"));
    // Tracking off: a dragged thumb changes the month only when it is released.
    MScroll->setTracking(false);
    connect(MScroll, &QScrollBar::valueChanged, this, &MonthCalendar::monthBarChanged);
    // Read as the month it shows ("December"), not its position.
    widgets::ReadValueAs(MScroll, [this](int position) {
        return MonthHeading(MonthBarChanged(position, m_year).month, m_locale);
    });
}

void MonthCalendar::fitHeadings() {
    // Any month's name fits the heading, and every day name its label.
    QStringList months;
    for (int m = 1; m <= 12; ++m)
        months << MonthHeading(m, m_locale);
    MonthLab->setFont(FittedFont(MonthLab->font(), months, MonthLab->width()));
    const std::array<QString, 7> row = DayNameRow(m_locale);
    const QFont days =
        FittedFont(Label2[0]->font(), QStringList(row.begin(), row.end()), Label2[1]->width());
    for (QLabel* l : Label2)
        l->setFont(days);
}

void MonthCalendar::setUpGrid() {
    Grid1->setRowCount(kGridRows);
    Grid1->setColumnCount(kGridColumns);
    Grid1->horizontalHeader()->hide();
    // Read by screen readers as the column headers.
    Grid1->setHorizontalHeaderLabels(DayHeaderNames(m_locale));
    // Tab leaves the grid; the arrow keys move within it.
    Grid1->setTabKeyNavigation(false);
    Grid1->verticalHeader()->hide();
    // The rows are weeks without a heading of their own: no row header says "1" to "7".
    Grid1->setVerticalHeaderLabels(QStringList(kGridRows, QString()));
    Grid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid1->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Grid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Grid1->setTextElideMode(Qt::ElideNone);
    Grid1->setWordWrap(false);
    Grid1->horizontalHeader()->setMinimumSectionSize(1);
    Grid1->verticalHeader()->setMinimumSectionSize(1);
    QPalette p = Grid1->palette();
    p.setColor(QPalette::Base, widgets::FromBgr(widgets::kWhite));
    p.setColor(QPalette::Text, Qt::black);
    Grid1->setPalette(p);

    // Columns of (width - 60) / 7 - 6 twips; rows of (height - the default row) / 7 - 30.
    const double width = widgets::PixelsToTwips(Grid1->width());
    const double height = widgets::PixelsToTwips(Grid1->height());
    setCurrentCell(CellIndex(0, 0));
    for (int c = 0; c < kGridColumns; ++c)
        Grid1->setColumnWidth(c, RoundedTwipsToPixels((width - 60) / 7.0 - 6));
    // The grid's default row height, as its font makes it (text height and a small margin).
    const int defaultRow = widgets::PixelsToTwips(Grid1->fontMetrics().height() + 4);
    for (int r = 0; r < kGridRows; ++r)
        Grid1->setRowHeight(r, RoundedTwipsToPixels((height - defaultRow) / 7.0 - 30));
    for (int i = 0; i < kGridCells; ++i) {
        auto* item = new QTableWidgetItem;
        item->setTextAlignment(Qt::AlignCenter);
        Grid1->setItem(i / kGridColumns, i % kGridColumns, item);
    }
    setCurrentCell(CellIndex(kGridRows - 1, 0));
}

void MonthCalendar::showMonth(int month, int year) {
    show(month, year, -1);
}

void MonthCalendar::show(int month, int year, int cell) {
    m_month = month;
    m_year = year;
    {
        const QSignalBlocker blockYear(YScroll);
        const QSignalBlocker blockMonth(MScroll);
        YScroll->setValue(year);
        MScroll->setValue(month);
    }
    MonthLab->setText(MonthHeading(month, m_locale));
    YrLab->setText(QString::number(year));
    fill(cell);
}

void MonthCalendar::refill() {
    fill();
}

void MonthCalendar::monthBarChanged(int position) {
    const MonthBarStep step = MonthBarChanged(position, m_year);
    showMonth(step.month, step.year);
}

void MonthCalendar::todayClicked() {
    const QDate now = m_services.now().date();
    // With both bars already on the current month nothing is filled again.
    if (now.year() == m_year && now.month() == m_month) {
        MonthLab->setText(MonthHeading(now.month(), m_locale));
        return;
    }
    showMonth(now.month(), now.year());
}

void MonthCalendar::fill(int cell) {
    const QDate current = m_services.now().date();
    const MonthFill f = FillMonth(m_month, m_year, current);
    m_filledToday = current;
    const QDate first(f.year, f.month, 1);
    const int firstCell = FirstCell(f.month, f.year);
    for (int i = 0; i < kGridCells; ++i) {
        QTableWidgetItem* item = Grid1->item(i / kGridColumns, i % kGridColumns);
        item->setText(f.cells[i]);
        // For screen readers: the day without today's marks, described by its full date.
        item->setData(Qt::AccessibleTextRole, DayCellName(f.cells[i]));
        const QString description =
            f.cells[i].isEmpty() ? QString() : LongDate(first.addDays(i - firstCell), m_locale);
        item->setData(Qt::AccessibleDescriptionRole, description);
    }
    note->setText(f.note);
    Grid1->setAccessibleName(MonthGridName(m_month, m_year, m_locale));
    setCurrentCell(cell < 0 ? f.nextCell : cell);
    ++m_fills;
    emit filled(m_month, m_year);
}

void MonthCalendar::parkOnEmptyRow() {
    setCurrentCell(CellIndex(kGridRows - 1, m_currentCell % kGridColumns));
}

void MonthCalendar::setCurrentCell(int cell) {
    m_currentCell = cell;
    if (Grid1->hasFocus())
        SetCurrentWithoutSelection(Grid1, cell / kGridColumns, cell % kGridColumns);
}

bool MonthCalendar::eventFilter(QObject* watched, QEvent* event) {
    if (watched != Grid1)
        return QFrame::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::FocusIn: {
        // Before the view sees the focus: it then has its current cell back, which a screen
        // reader is told of after the grid's own focus.
        const widgets::QuietChanges quiet{Grid1};
        SetCurrentWithoutSelection(Grid1, m_currentCell / kGridColumns,
                                   m_currentCell % kGridColumns);
        widgets::TellCurrentItemLater(Grid1);
        break;
    }
    case QEvent::FocusOut: {
        if (Grid1->currentIndex().isValid())
            m_currentCell = CellIndex(Grid1->currentRow(), Grid1->currentColumn());
        const widgets::QuietChanges quiet{Grid1};
        Grid1->selectionModel()->clearCurrentIndex();
        break;
    }
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() == Qt::NoModifier || key->modifiers() == Qt::KeypadModifier)
            return gridKey(key->key());
        break;
    }
    default:
        break;
    }
    return QFrame::eventFilter(watched, event);
}

// The arrows and Page Up and Page Down, as a calendar answers them; other keys are the view's.
bool MonthCalendar::gridKey(int key) {
    GridKey k;
    switch (key) {
    case Qt::Key_Left:
        k = GridKey::Left;
        break;
    case Qt::Key_Right:
        k = GridKey::Right;
        break;
    case Qt::Key_Up:
        k = GridKey::Up;
        break;
    case Qt::Key_Down:
        k = GridKey::Down;
        break;
    case Qt::Key_PageUp:
        k = GridKey::PageUp;
        break;
    case Qt::Key_PageDown:
        k = GridKey::PageDown;
        break;
    default:
        return false;
    }
    if (Grid1->currentIndex().isValid())
        m_currentCell = CellIndex(Grid1->currentRow(), Grid1->currentColumn());
    const GridMove to = MoveInGrid(k, m_currentCell, m_month, m_year);
    if (to.month != m_month || to.year != m_year)
        show(to.month, to.year, to.cell); // filled once, its current cell the day moved to
    else
        setCurrentCell(to.cell);
    return true;
}

void MonthCalendar::landOnDay() {
    // The current cell is kept on an empty cell so that no day looks chosen; the keyboard
    // comes in on a day: today when it is shown, else the 1st. (The grid has its current
    // cell back already: see eventFilter.)
    const QTableWidgetItem* current =
        Grid1->item(m_currentCell / kGridColumns, m_currentCell % kGridColumns);
    if (current && !current->text().isEmpty())
        return;
    int first = -1;
    for (int i = 0; i < kGridCells; ++i) {
        const QString text = Grid1->item(i / kGridColumns, i % kGridColumns)->text();
        if (text.startsWith(u'<')) {
            first = i;
            break;
        }
        if (first < 0 && text == u"1")
            first = i;
    }
    if (first >= 0) {
        const widgets::QuietChanges quiet{Grid1}; // told after the grid's focus (eventFilter)
        setCurrentCell(first);
    }
}

void MonthCalendar::activateCurrentDay() {
    const QTableWidgetItem* item = Grid1->currentItem();
    emit dayActivated(item ? item->text() : QString());
}

} // namespace app
