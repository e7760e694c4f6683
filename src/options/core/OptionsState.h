#pragma once

#include <QString>

namespace options {

// Process-wide state of the options dialog's advisor: one struct, one accessor (a test
// resets it with `options::State() = {};`). Both are set afresh each time the dialog opens.
struct OptionsState {
    QString LoadLine;   // the session's start-up line as read (at most 127 characters)
    int InLoadLine = 0; // 1 when the program's executable name occurs in LoadLine
};
OptionsState& State();

} // namespace options
