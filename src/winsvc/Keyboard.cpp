/*
 * Wires Return and Escape to the buttons of a window, for the buttons that exist at the time of
 * the call.
 */
#include "winsvc/Keyboard.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QShortcut>

namespace winsvc {

void PressButtonsOnReturn(QWidget* window) {
    for (QPushButton* b : window->findChildren<QPushButton*>())
        b->setAutoDefault(true);
}

void PressOnEscape(QAbstractButton* button) {
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), button->window());
    escape->setContext(Qt::WindowShortcut);
    // With the button as context, the connection ends when it is destroyed, so the captured
    // pointer is not used afterwards.
    QObject::connect(escape, &QShortcut::activated, button, [button] {
        if (button->isVisible() && button->isEnabled())
            button->click();
    });
}

} // namespace winsvc
