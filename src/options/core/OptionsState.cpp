/*
 * Holds the advisor's single shared state, created on first use.
 */
#include "options/core/OptionsState.h"

namespace options {

OptionsState& State() {
    static OptionsState s;
    return s;
}

} // namespace options
