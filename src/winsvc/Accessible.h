#pragma once

#include <QLabel>

class QWidget;

namespace winsvc {

// Screen readers meet `window` as a frame (AT-SPI "frame"), as they meet the windows of other
// programs; a window made from a plain QWidget reads as a "filler" otherwise.
void ReadAsFrame(QWidget* window);

// A label that does something when double-clicked, with the same thing as its accessible
// action ("Press"), so that a screen reader's user reaches it without a mouse.
class ActionLabel : public QLabel {
    Q_OBJECT

public:
    explicit ActionLabel(QWidget* parent = nullptr);

    // What the action does, in a few words ("Tells whether the year is a leap year").
    void setActionDescription(const QString& text) { m_actionDescription = text; }
    QString actionDescription() const { return m_actionDescription; }

signals:
    // A double-click on the label, or its accessible action.
    void activated();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QString m_actionDescription;
};

} // namespace winsvc
