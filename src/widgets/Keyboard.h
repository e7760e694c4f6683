#pragma once

#include <QObject>

class QAbstractButton;
class QWidget;

namespace widgets {

// Return and Enter press the focused push button of `window`, as Space does and as they do
// in every dialog of the desktop. Qt gives push buttons this only inside a QDialog.
void PressButtonsOnReturn(QWidget* window);

// Escape anywhere in the window of `button` presses `button` (a dialog's "close" button).
void PressOnEscape(QAbstractButton* button);

// One key pressed on a widget without Ctrl, Alt or Meta (a letter shortcut of a view, such as
// Y on the calendar): says so through pressed() and keeps the key from the widget.
class KeyShortcut final : public QObject {
    Q_OBJECT

public:
    KeyShortcut(QWidget* watched, Qt::Key key);

signals:
    void pressed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Qt::Key m_key;
};

} // namespace widgets
