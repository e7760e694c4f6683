#pragma once

#include <QString>

namespace options {

// The nine settings the options dialog edits, as one value (its opening copies).
struct OptionValues {
    int Centre = 0; // "POSITION" "Centre"
    int Show = 0;   // "DIGITAL" "Show"
    int Shade = 0;  // "DIGITAL" "Shade"
    int Float = 0;  // "ON_TOP" "Float"
    int On = 0;     // "TITLEBAR" "On"
    int Style = 0;  // "TITLEBAR" "Style"
    int pre = 0;    // "CEDANT" "pre"
    int ante = 0;   // "CEDANT" "ante"
    QString Mark;   // "PUNCTUATION" "Mark"
};

// A flag counts as on when nonzero, here as everywhere else.
constexpr bool IsOn(int flag) {
    return flag != 0;
}

// The value a flag takes from its control: 0 when off; when on, the present value if that
// already means on (a 2 or a 5 from the file is kept, so opening the dialog rewrites
// nothing), else 1. Never Qt's checked state 2 for a box that was off.
constexpr int FlagFromControl(bool on, int present) {
    if (!on)
        return 0;
    return IsOn(present) ? present : 1;
}

} // namespace options
