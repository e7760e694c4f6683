#pragma once

#include "platform/Topmost.h"

#include <QHash>

namespace fakes {

// The real owner of the state (platform::Topmost) over an adaptor that remembers what was
// applied to each window and counts the changes. Core only: every widget counts as a window
// of its own, and nothing is applied to the widgets at all.
class FakeTopmost final : public platform::Topmost {
public:
    QHash<const QWidget*, bool> applied;
    QHash<const QWidget*, int> changes; // how often each window's state was changed
    int calls = 0;

protected:
    void apply(QWidget* window, bool on) override {
        ++calls;
        ++changes[window];
        applied[window] = on;
    }
    void track(QWidget*) override {}
};

} // namespace fakes
