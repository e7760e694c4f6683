// The calendar block of the main window: grid set-up, fill, the two bars and `today`.
#include "app/FCalen.h"

#include "app/core/AppState.h"
#include "app/core/CalendarNames.h"
#include "app/core/MonthGrid.h"
#include "platform/Clock.h"
#include "platform/Services.h"
#include "winsvc/Twips.h"

#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QTableWidget>

#include <cmath>

namespace app {

namespace {

QDate Today() {
    return platform::services().clock->now().date();
}

int RoundedTwipsToPixels(double twips) {
    return winsvc::TwipsToPixels(static_cast<int>(std::lround(twips)));
}

} // namespace

// The current cell moves to an empty cell and nothing is highlighted, so no day looks chosen.
void SetCurrentWithoutSelection(QTableWidget* grid, int row, int column) {
    grid->setCurrentCell(row, column, QItemSelectionModel::Clear);
}

void FCalen::setUpGrid() {
    Grid1->setCurrentCell(0, 0);
    Grid1->setRowCount(kGridRows);
    Grid1->setColumnCount(kGridColumns);
    const int gridWidth = 4425;
    const int gridHeight = 2295;
    for (int c = 0; c < kGridColumns; ++c)
        Grid1->setColumnWidth(c, RoundedTwipsToPixels((gridWidth - 60) / 7.0 - 6));
    // The grid's default row height, as its font makes it (text height and a small margin),
    // in twips.
    const int defaultRow = winsvc::PixelsToTwips(Grid1->fontMetrics().height() + 4);
    const double h = gridHeight - defaultRow;
    for (int r = 0; r < kGridRows; ++r)
        Grid1->setRowHeight(r, RoundedTwipsToPixels(h / 7.0 - 30));
    for (int i = 0; i < kGridCells; ++i) {
        auto* item = new QTableWidgetItem;
        item->setTextAlignment(Qt::AlignCenter);
        Grid1->setItem(i / kGridColumns, i % kGridColumns, item);
    }
    SetCurrentWithoutSelection(Grid1, 6, 0);
}

void FCalen::fillMonth(int month, int year) {
    AppState& s = State();
    const QDate today = Today();
    const MonthFill f = FillMonth(month, year, today);
    s.ShownMonth = f.month;
    s.ShownYear = f.year;
    m_filledToday = today;
    const QLocale locale = timeLocale();
    const QDate first(f.year, f.month, 1);
    const int firstCell = first.dayOfWeek() % 7; // column of the 1st: Sunday is 0
    for (int i = 0; i < kGridCells; ++i) {
        QTableWidgetItem* item = Grid1->item(i / kGridColumns, i % kGridColumns);
        item->setText(f.cells[i]);
        // For screen readers: the cell as shown, described by its full date.
        item->setData(Qt::AccessibleTextRole, f.cells[i]);
        const QString description =
            f.cells[i].isEmpty() ? QString() : LongDate(first.addDays(i - firstCell), locale);
        item->setData(Qt::AccessibleDescriptionRole, description);
    }
    Label1[0]->setText(f.note);
    SetCurrentWithoutSelection(Grid1, f.nextCell / kGridColumns, f.nextCell % kGridColumns);
}

void FCalen::MScroll_Change(int value) {
    AppState& s = State();
    s.ShownMonth = value;
    if (value == kMonthBarMax || value == kMonthBarMin) {
        const MonthBarStep step = MonthBarChanged(value, s.ShownYear);
        s.ShownMonth = step.month;
        MScroll->setValue(step.monthBar); // runs this handler again for the new position
        s.ShownMonth = step.month;
        s.ShownYear = step.year;
        YScroll->setValue(step.yearBar); // runs the year handler when it moves
    }
    MonthLab->setText(MonthHeading(s.ShownMonth, timeLocale()));
    YrLab->setText(QString::number(s.ShownYear));
    fillMonth(s.ShownMonth, s.ShownYear);
}

void FCalen::YScroll_Change(int value) {
    AppState& s = State();
    s.ShownYear = value;
    YrLab->setText(QString::number(s.ShownYear));
    if (s.ShownMonth >= 1 && s.ShownMonth <= 12)
        fillMonth(s.ShownMonth, s.ShownYear);
}

void FCalen::today_Click() {
    AppState& s = State();
    const QDate now = Today();
    s.ShownYear = now.year();
    s.ShownMonth = now.month();
    YScroll->setValue(s.ShownYear);
    MScroll->setValue(s.ShownMonth);
    MonthLab->setText(MonthHeading(now.month(), timeLocale()));
}

} // namespace app
