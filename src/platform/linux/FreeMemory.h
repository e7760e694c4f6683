#pragma once

namespace platform {

// Hands the heap's free pages back to the system. The start leaves freed temporaries behind
// (the settings reading, the font set-up, the icon theme's index); without this they would
// stay resident for the whole run of a program that then sleeps.
void ReleaseFreeMemory();

} // namespace platform
