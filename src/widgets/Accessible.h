#pragma once

#include <QLabel>

class QWidget;

namespace widgets {

// Screen readers meet `window` as a frame (AT-SPI "frame"), as they meet the windows of other
// programs; a window made from a plain QWidget reads as a "filler" otherwise.
void ReadAsFrame(QWidget* window);

// A label with one accessible action ("Press"), so that a screen reader's user reaches what
// a double-click on the label does: its owner connects actionTriggered() to the same handler.
class ActionLabel : public QLabel {
    Q_OBJECT

public:
    explicit ActionLabel(QWidget* parent = nullptr);

    // What the action does, in a few words ("Tells whether the year is a leap year").
    void setActionDescription(const QString& text) { m_actionDescription = text; }
    QString actionDescription() const { return m_actionDescription; }

signals:
    // The accessible action, from the event loop after the screen reader's call has returned.
    void actionTriggered();

private:
    QString m_actionDescription;
};

} // namespace widgets
