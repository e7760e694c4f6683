/*
 * Keyboard handling reaches buttons and widgets in three ways: Qt's auto-default property, a
 * window-wide QShortcut, and an event filter owned by the widget it watches.
 */
#include "widgets/Keyboard.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QPushButton>
#include <QShortcut>

namespace widgets {

void PressButtonsOnReturn(QWidget* window) {
    // The search covers nested children, but only those that exist now, so call this once the
    // window is built.
    for (QPushButton* b : window->findChildren<QPushButton*>())
        b->setAutoDefault(true);
}

void PressOnEscape(QAbstractButton* button) {
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), button->window());
    escape->setContext(Qt::WindowShortcut);
    // With the button as context, the connection ends when the button is destroyed, though the
    // shortcut belongs to the window.
    QObject::connect(escape, &QShortcut::activated, button, [button] {
        if (button->isVisible() && button->isEnabled())
            button->click();
    });
}

KeyShortcut::KeyShortcut(QWidget* watched, Qt::Key key) : QObject(watched), m_key(key) {
    watched->installEventFilter(this);
}

bool KeyShortcut::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Shift is left out of the mask, so Shift+Y still matches Y while Ctrl+Y goes on to the
        // widget.
        const Qt::KeyboardModifiers chords =
            key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
        if (key->key() == m_key && chords == Qt::NoModifier) {
            emit pressed();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace widgets
