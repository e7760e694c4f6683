#include "platform/linux/FreeMemory.h"

#include <QThreadPool>

#include <malloc.h>

namespace platform {

void UseOneFillThread() {
    QThreadPool::globalInstance()->setMaxThreadCount(1);
}

void ReleaseFreeMemory() {
    // The global thread pool's thread that filled the first frame would wait 30 s for more
    // work before it ends, waking once at its end: it ends now, with nothing left to do.
    QThreadPool::globalInstance()->waitForDone();
    ::malloc_trim(0);
}

} // namespace platform
