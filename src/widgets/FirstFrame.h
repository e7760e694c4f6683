#pragma once

#include <functional>

class QWindow;

namespace widgets {

// Runs `then` from the event loop once `window` has been exposed and its first frame drawn;
// at once (queued) when it is exposed already. Work that the first frame does not need waits
// for it. Nothing runs if the window goes first.
void AfterFirstFrame(QWindow* window, std::function<void()> then);

} // namespace widgets
