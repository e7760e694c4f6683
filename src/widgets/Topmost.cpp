/*
 * Topmost requests are forwarded to the one platform service, so no state is kept here.
 */
#include "widgets/Topmost.h"

#include "platform/Services.h"

namespace widgets {

namespace {

platform::Topmost& Owner() {
    platform::Topmost* topmost = platform::services().topmost;
    // The service must be registered before the first request; release builds drop this check.
    Q_ASSERT(topmost);
    return *topmost;
}

} // namespace

void SetTopmost(QWidget* w, bool on) {
    // A null widget is ignored before the service is looked up.
    if (w)
        Owner().setTopmost(w, on);
}

void MakeTopmost(QWidget* w) {
    SetTopmost(w, true);
}

void MakeNotTopmost(QWidget* w) {
    SetTopmost(w, false);
}

TopmostStepAside StepAsideFromTop(QWidget* w) {
    return Owner().stepAside(w);
}

} // namespace widgets
