#pragma once

#include <QString>

namespace platform {

// The line separator inside every multi-line message-box text: LF then CR.
// Texts keep it as it is; the real adaptor shows each one as a single line break.
inline const QString LineBreak = QStringLiteral("\n\r");

enum class MsgIcon { None, Information, Question, Exclamation, Critical };
enum class MsgButtons { Ok, OkCancel, YesNo };
enum class MsgAnswer { Ok, Cancel, Yes, No };

// Beep, modal message box, wait cursor.
class Feedback {
public:
    virtual ~Feedback() = default;
    virtual void beep() = 0;
    // `details`, when given, is the box's detailed text: a reason shown on request below
    // the text itself (the text stays as it is).
    virtual MsgAnswer messageBox(const QString& caption, const QString& text, MsgIcon icon,
                                 MsgButtons buttons, const QString& details = QString()) = 0;
    // Nested: every setWaitCursor(true) is matched by one setWaitCursor(false).
    virtual void setWaitCursor(bool on) = 0;
};

} // namespace platform
