#pragma once

#include "platform/Feedback.h"

namespace platform {

// QApplication::beep, QMessageBox and the override cursor.
class QtFeedback final : public Feedback {
public:
    void beep() override;
    MsgAnswer messageBox(const QString& caption, const QString& text, MsgIcon icon,
                         MsgButtons buttons, const QString& details = QString()) override;
    void setWaitCursor(bool on) override;

    // The text as the box shows it: each LineBreak (and any lone CR or LF) becomes one
    // line break, and no other control character is left.
    static QString displayText(const QString& text);
};

} // namespace platform
