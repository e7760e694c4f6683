#pragma once

#include "datetime/core/DateTimeFields.h"
#include "datetime/DateTimeDialogLayout.h"

#include <QDate>
#include <QDialog>
#include <QTime>

class QLineEdit;
class QTimer;

namespace platform {
struct Services;
}
namespace settings {
class Options;
}

namespace datetime {

// The date and time dialog fDT: today's date in the order of the short date pattern, the
// running time, arrows that step the field that last had the focus, and cmdOK that sets
// the system clock when the dialog's date or time differs from it.
//
// The arrays txtD(0..2), lblD(0..1), txtT(0..3) and lblColon(0..1) are named "txtD_0" and
// so on, each element carrying its index in the dynamic property "index".
//
// The dialog's time runs with the clock: DialogTime is the clock's time of day plus an
// offset that is 0 at load and changes only when a time step or cmdOK reads the fields.
// The tick leaves the hour, minute and second fields alone while their text differs from
// what the dialog last wrote there (the user is typing); the date and AM/PM fields follow
// the clock until the user changes their group.
class DateTimeDialog final : public QDialog {
    Q_OBJECT

public:
    // Loads the dialog (hidden): fields from the clock, always-on-top when Float is on.
    // `opener`, the window that opens it, is the window it stands over (its transient
    // parent), not its parent: nothing of the opener's style sheet, font or palette reaches it.
    DateTimeDialog(const platform::Services& services, const settings::Options& options,
                   QWidget* opener = nullptr);
    ~DateTimeDialog() override;

    bool monthFirst() const { return MonthFirst; }
    int activeDateField() const { return ActiveDateField; }
    int activeTimeField() const { return ActiveTimeField; }
    QDate dialogDate() const { return DialogDate; }
    QTime dialogTime() const;
    // True from an OK that asked for the clock to be set until the system answers.
    bool settingClock() const { return m_settingClock; }

    // The controls, under their own names.
    DateTimeDialogUi ui;
    QTimer* Timer1 = nullptr;

public slots:
    // Timer1: shows the running time, then re-arms for just after the next clock second.
    void tick();

protected:
    void paintEvent(QPaintEvent* event) override;
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void armTimer();
    void fieldGainsFocus(QLineEdit* field);
    void stepDate(int direction);
    void stepTime(int direction);
    void cmdOK_Click();
    void clockSetAnswered(bool ok, const QString& reason);
    void stopWaiting();
    void cmdNo_Click();

    void writeDate(const QDate& date);
    void writeTime(const QTime& time);
    void writeAmPm(const QString& text);
    DateTexts dateTexts() const;
    TimeTexts timeTexts() const;
    DialogFields shownFields() const;
    bool timeFieldsAsWritten() const;
    bool dateUntouched() const;
    bool timeUntouched() const;

    const platform::Services& m_services;
    const settings::Options& m_options;
    bool MonthFirst = false;
    int ActiveDateField = 0;
    int ActiveTimeField = 0;
    QDate DialogDate;

    int m_timeOffset = 0;              // DialogTime = clock's time of day + this, in seconds
    QDate m_clockDate;                 // DialogDate while it follows the clock (load, ticks)
    DialogFields m_written;            // what the dialog last wrote into its fields
    int m_writtenYear = 0;             // the full year of the date last written into txtD
    bool m_settingClock = false;       // an OK waits for the system's answer
    QString m_explanation;             // Label1's text, shown again once the answer came
    int m_clockRequest = 0;            // counts the requests, so a late answer is known
    QLineEdit* m_mouseFocus = nullptr; // a field focused by a click not yet released
};

} // namespace datetime
