#pragma once

#include "phrase/Phrase.h"

#include <QDate>
#include <QLocale>
#include <QStringList>
#include <QTime>
#include <QWidget>

#include <array>

class QFrame;
class QLabel;
class QPushButton;
class QScrollBar;
class QTableWidget;
class QTimer;

namespace app {

// The main window: the phrase strip, the month calendar, the year and month bars, Options
// and Exit, and the one-second Tick. Construction runs the load sequence.
class FCalen final : public QWidget, public phrase::CaptionTarget {
    Q_OBJECT

public:
    explicit FCalen(QWidget* parent = nullptr);
    ~FCalen() override;

    // The steps of one tick (the timer calls it just after each wall-clock second).
    void TickStep();

    // The tooltip of the phrase strip: the exact time and the long date.
    QString exactTimeText() const;

    // CaptionTarget
    void setPhraseText(const QString& sentence) override;
    bool isMinimised() const override;
    void setCaption(const QString& caption) override;

    // Controls, named as in the layout.
    QLabel* topLab = nullptr;
    QFrame* Panel3D1 = nullptr;
    QLabel* MonthLab = nullptr;
    QLabel* YrLab = nullptr;
    std::array<QLabel*, 2> Label1{};
    std::array<QLabel*, 7> Label2{};
    QTableWidget* Grid1 = nullptr;
    QPushButton* today = nullptr;
    std::array<QLabel*, 2> Labl{};
    QScrollBar* YScroll = nullptr;
    QScrollBar* MScroll = nullptr;
    QPushButton* cmdOpt = nullptr;
    QPushButton* cmdExit = nullptr;
    QTimer* Tick = nullptr;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void loadSequence();
    void setUpGrid();
    void fillMonth(int month, int year);
    void armTick();
    void resizeSteps();
    void exitSteps();

    void MScroll_Change(int value);
    void YScroll_Change(int value);
    void today_Click();
    void cmdOpt_Click();
    void Grid1_DblClick();
    void YrLab_DblClick();
    void Label1_DblClick(int index);
    void showDigitalTime(const QTime& time);
    void fitHeadings();
    void fitSentence();
    QLocale timeLocale() const;
    void setDigitalColour();

    QDate m_filledToday;         // today's date as of the last fill: a change refills the month
    qint64 m_composedMinute = 0; // the minute the phrase was last built for (MinuteKey)
    bool m_exiting = false;
    QStringList m_fittedFor; // the message elements the strip's size was fitted for
};

} // namespace app
