#pragma once

#include "platform/Feedback.h"

#include <functional>

class QWidget;

namespace platform {

// QApplication::beep, QMessageBox and the override cursor.
class QtFeedback final : public Feedback {
public:
    // Where a box goes: `place` is handed every box once its size is final, before it is
    // mapped (the program centres it on its outer frame, as its windows); without it, Qt's
    // own placement.
    using Place = std::function<void(QWidget*)>;
    explicit QtFeedback(Place place = {}) : m_place(std::move(place)) {}

    void beep() override;
    MsgAnswer messageBox(const QString& caption, const QString& text, MsgIcon icon,
                         MsgButtons buttons, const QString& details = QString()) override;
    void setWaitCursor(bool on) override;

    // The text as the box shows it: each LineBreak (and any lone CR or LF) becomes one
    // line break, and no other control character is left.
    static QString displayText(const QString& text);

private:
    Place m_place;
};

} // namespace platform
