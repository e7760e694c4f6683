#pragma once

#include <QLabel>

#include <functional>
#include <initializer_list>

class QAbstractButton;
class QAbstractItemView;
class QAbstractSlider;
class QObject;
class QWidget;

namespace widgets {

// Screen readers meet `window` as a frame (AT-SPI "frame"), as they meet the windows of other
// programs; a window made from a plain QWidget reads as a "filler" otherwise.
void ReadAsFrame(QWidget* window);

// Screen readers meet `window` as a dialog (AT-SPI "dialog"), which they announce with its
// name and its text as it opens.
void ReadAsDialog(QWidget* window);

// A container read as a panel (AT-SPI "panel") of the window it lies in. A QFrame reads as a
// "frame" otherwise, which screen readers take for a window of its own (and keep their flat
// review inside it).
void ReadAsPanel(QWidget* container);

// A label that explains a control which it describes (its accessible description), or the
// window: read as a paragraph (AT-SPI "paragraph"), which screen readers do not read out again
// among a dialog's labels as it opens.
void ReadAsParagraph(QLabel* label);

// A list or table whose current item is its current item only while it has the focus:
// screen readers take the current item of a view for the focus wherever the focus is. It
// takes the focus with the selected item current (else the one current before, else the
// first), which a screen reader then says with the view.
void CurrentItemWhileFocused(QAbstractItemView* view);

// A button of a choice of several (an option button, a ribbon button) read as a radio button
// that the frame around it does not label: screen readers say the frame's caption as the
// panel around it, and would say it again as the label of the group.
void ReadAsChoice(QAbstractButton* button);

// The current item of `view` told to screen readers as the focus, from the event loop: a
// view that takes the focus is told first, and screen readers say no item with it.
void TellCurrentItemLater(QAbstractItemView* view);

// A bar whose position stands for something with a name (a month): screen readers meet it
// as a spin button that says `text(position)` ("December") where they would say the number.
void ReadValueAs(QAbstractSlider* bar, std::function<QString(int)> text);

// While it lives, the changes the program makes itself to `objects` (a field a clock
// rewrites, the selection a field is given as it takes the focus) are not told to screen
// readers: only what the user does is spoken. Everything else is told as usual.
class QuietChanges {
public:
    explicit QuietChanges(std::initializer_list<const QObject*> objects);
    ~QuietChanges();
    QuietChanges(const QuietChanges&) = delete;
    QuietChanges& operator=(const QuietChanges&) = delete;

private:
    QList<const QObject*> m_objects;
};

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
