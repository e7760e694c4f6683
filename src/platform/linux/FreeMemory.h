#pragma once

namespace platform {

// Before the first frame: Qt's raster engine fills large areas on its global thread pool,
// which would start a thread (with a malloc arena of its own, kept for the whole run) for each
// part; one thread fills them all, as quickly for a window this size, and ends a second after
// its last fill.
void UseOneFillThread();

// Lets go of what the start leaves behind once the first frame is drawn: the idle threads
// of Qt's global thread pool, and the heap's free pages (the freed temporaries of the settings
// reading, the font set-up, the window icon), which would otherwise stay resident for the
// whole run of a program that then sleeps.
void ReleaseFreeMemory();

} // namespace platform
