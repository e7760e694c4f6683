#pragma once

#include "app/MainWindowLayout.h"
#include "platform/Topmost.h"
#include "platform/WindowSystem.h"

#include <QPoint>
#include <QString>
#include <QTime>
#include <QWidget>

namespace platform {
struct Services;
}
namespace settings {
class Options;
struct Setting;
} // namespace settings

namespace widgets {
class TitleBarMessage;
}

namespace app {

// The main window: the phrase strip, the month calendar with its bars, the digital clock,
// Options and Exit, and the tick. Construction runs the load sequence over options
// that were loaded already; the window then follows every change of the settings it shows.
class MainWindow final : public QWidget {
    Q_OBJECT

public:
    MainWindow(const platform::Services& services, settings::Options& options,
               QWidget* parent = nullptr);
    ~MainWindow() override;

    // The steps of one tick: run whenever what they show can have changed (the wall-clock
    // minute turning, another window becoming active, the marked window renamed, the clock
    // set, this window minimised or restored), and at no other time.
    void TickStep();

    // The tooltip of the phrase strip: the exact time and the long date.
    QString exactTimeText() const;
    // The phrase alone, as the title-bar message carries it.
    QString timePhrase() const { return m_timePhrase; }

    // The controls, named as in the layout (Label1[1] is the digital clock, Label1[0] the note).
    MainWindowUi ui;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void connectControls();
    void loadSequence();
    void startWaking();
    void stopWaking();
    void composePhrase(const QDateTime& now);
    void showSentence(const QString& sentence);
    void setCaption();
    void resizeSteps();
    void exitSteps();
    void optionChanged(const settings::Setting* key);

    void cmdOpt_Click();
    // Back from the options dialog: on top as "Float" says now, shown where its frame was.
    void optionsFinished(platform::Topmost::StepAside aside, const QPoint& framePosition);
    void showDayFacts(const QString& cellText);
    void showYearFacts(int year);
    void showDateTimeDialog();
    void showDigitalTime(const QTime& time);
    void setDigitalColour();

    const platform::Services& m_services;
    settings::Options& m_options;
    QString m_timePhrase;                                  // the phrase last composed
    qint64 m_composedMinute = 0;                           // the minute the phrase was built for
    widgets::TitleBarMessage* m_titleBarMessage = nullptr; // a child of this window
    bool m_exiting = false;
    bool m_shownOnce = false; // the first show's clean-up waits for the first frame
    platform::WindowHandle m_iconNameWindow = 0; // the window and text WM_ICON_NAME was last
    QString m_iconName;                          // written with
};

} // namespace app
