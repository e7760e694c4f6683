#pragma once

// How the options dialog reads a flag and writes one back from its control.
namespace options {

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
