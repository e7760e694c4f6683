#include "platform/linux/FreeMemory.h"

#include <QThreadPool>

#include <malloc.h>

namespace platform {

void UseOneFillThread() {
    QThreadPool* pool = QThreadPool::globalInstance();
    pool->setMaxThreadCount(1);
    // Fills come in bursts (a frame drawn), then none for minutes: the thread ends a second
    // after its last one instead of waiting 30 s for more.
    pool->setExpiryTimeout(1000);
}

void ReleaseFreeMemory() {
    // The global thread pool's thread that filled the first frame would wait 30 s for more
    // work before it ends, waking once at its end: it ends now, with nothing left to do.
    QThreadPool::globalInstance()->waitForDone();
    ::malloc_trim(0);
}

} // namespace platform
