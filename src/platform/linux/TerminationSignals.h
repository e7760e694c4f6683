#pragma once

#include <functional>

namespace platform {

// Runs `onSignal` on the event loop when SIGTERM, SIGINT or SIGHUP arrives (a session ending,
// Ctrl+C in a terminal), so the program can leave as if closed from its window menu: other
// windows' titles given back, the position saved. Call once, after the QApplication exists.
void OnTerminationSignals(std::function<void()> onSignal);

} // namespace platform
