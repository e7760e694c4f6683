#pragma once

#include <QDate>
#include <QFrame>
#include <QLocale>

#include <array>

class QLabel;
class QPushButton;
class QScrollBar;
class QTableWidget;

namespace platform {
struct Services;
}

namespace app {

struct MainWindowUi;

// The month calendar of the main window (the panel Panel3D1): the heading MonthLab and YrLab,
// the day names, the 7 x 7 grid Grid1, the note Label1(0), the `today` button, and the year
// and month bars YScroll and MScroll beside it. It owns the month and year shown; every user
// action on it shows one month through showMonth(), which fills the grid once.
class MonthCalendar final : public QFrame {
    Q_OBJECT

public:
    MonthCalendar(const platform::Services& services, QWidget* parent);

    // Takes its controls from what the window's layout built and gives them their behaviour.
    void attach(const MainWindowUi& ui);

    // The one entry point: shows month m (1..12) of year y, moves the bars to match (without
    // running their handlers) and fills the grid.
    void showMonth(int month, int year);
    // The shown month filled again (today's mark after the date has changed).
    void refill();

    int shownMonth() const { return m_month; }
    int shownYear() const { return m_year; }
    // How many times the grid was filled since the calendar was made.
    int fills() const { return m_fills; }
    // Today's date as of the last fill.
    QDate filledToday() const { return m_filledToday; }
    // The current cell moved to the always empty row 6, so that no day looks chosen.
    void parkOnEmptyRow();
    // The grid's current cell (row-major), also while the grid has not the focus: the view
    // itself has a current cell only while it has the focus, since a screen reader takes
    // the current cell of a view for the focus.
    int currentCell() const { return m_currentCell; }

    QLabel* MonthLab = nullptr;
    QLabel* YrLab = nullptr;
    std::array<QLabel*, 7> Label2{};
    QTableWidget* Grid1 = nullptr;
    QLabel* note = nullptr; // Label1(0)
    QPushButton* today = nullptr;
    QScrollBar* YScroll = nullptr;
    QScrollBar* MScroll = nullptr;

signals:
    // A day (the text of its cell: "17" or "<17>") activated by a double-click or Enter.
    void dayActivated(const QString& cellText);
    // The year heading double-clicked.
    void yearActivated(int year);
    // Each fill of the grid, with the month and year filled.
    void filled(int month, int year);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setUpGrid();
    void fitHeadings();
    // Fills the grid; its current cell is then `cell`, or the cell after the last day.
    void fill(int cell = -1);
    void show(int month, int year, int cell);
    void setCurrentCell(int cell);
    bool gridKey(int key);
    void monthBarChanged(int position);
    void todayClicked();
    void activateCurrentDay();
    void landOnDay();

    const platform::Services& m_services;
    int m_month = 0;
    int m_year = 0;
    QDate m_filledToday;
    int m_fills = 0;
    int m_currentCell = 0;
    QLocale m_locale; // of LC_TIME: the month and day names and the long dates
};

} // namespace app
