#include "widgets/Topmost.h"

#include "platform/Services.h"
#include "platform/Topmost.h"

namespace widgets {

namespace {

void SetTopmost(QWidget* w, bool on) {
    platform::Topmost* topmost = platform::services().topmost;
    Q_ASSERT(topmost);
    if (w)
        topmost->setTopmost(w, on);
}

} // namespace

void MakeTopmost(QWidget* w) {
    SetTopmost(w, true);
}
void MakeNotTopmost(QWidget* w) {
    SetTopmost(w, false);
}

} // namespace widgets
