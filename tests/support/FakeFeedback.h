#pragma once

#include "platform/Feedback.h"

#include <QList>
#include <QQueue>

#include <functional>

namespace fakes {

// Records every beep, box and cursor change; answers boxes from a queue (default: the
// first button: Ok, or Yes).
class FakeFeedback final : public platform::Feedback {
public:
    struct Box {
        QString caption;
        QString text;
        platform::MsgIcon icon;
        platform::MsgButtons buttons;
        int beepsBefore; // beeps sounded before this box was shown
        QString details; // the detailed text, if any
    };
    QList<Box> boxes;
    QQueue<platform::MsgAnswer> answers;
    int beeps = 0;
    int waitDepth = 0;
    int waitCalls = 0;
    // Called while a box is "shown", after it is recorded (e.g. to check state).
    std::function<void(const Box&)> onBox;

    void beep() override { ++beeps; }
    platform::MsgAnswer messageBox(const QString& caption, const QString& text,
                                   platform::MsgIcon icon, platform::MsgButtons buttons,
                                   const QString& details = QString()) override {
        boxes.append({caption, text, icon, buttons, beeps, details});
        if (onBox)
            onBox(boxes.last());
        if (!answers.isEmpty())
            return answers.dequeue();
        return buttons == platform::MsgButtons::YesNo ? platform::MsgAnswer::Yes
                                                      : platform::MsgAnswer::Ok;
    }
    void setWaitCursor(bool on) override {
        ++waitCalls;
        waitDepth += on ? 1 : -1;
    }
    void clear() {
        boxes.clear();
        answers.clear();
        beeps = 0;
    }
};

} // namespace fakes
