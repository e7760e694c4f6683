/*
 * Keeps the shared state in one object, built at first use.
 */
#include "app/core/AppState.h"

namespace app {

AppState& State() {
    static AppState s;
    return s;
}

} // namespace app
