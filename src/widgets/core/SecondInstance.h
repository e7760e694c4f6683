#pragma once

#include <QString>

namespace platform {
class Feedback;
}

namespace widgets {

// True when another copy runs: the box has been shown and the caller must end at once,
// before any window is shown. The lock is held for the rest of the process.
bool RefuseSecondInstance(platform::Feedback& feedback);
// Gives the lock up (the lock file is removed); for tests and an orderly end.
void ReleaseSecondInstanceLock();
// Where the copy that holds the lock keeps the record of the windows it has marked: beside
// the lock, in the same private folder. Empty while no lock is held.
QString MarkedTitlesRecordPath();

} // namespace widgets
