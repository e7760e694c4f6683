#pragma once

#include "platform/Topmost.h"

#include <QHash>

namespace fakes {

// Remembers the always-on-top state asked for each window, and counts the calls.
class FakeTopmost final : public platform::Topmost {
public:
    QHash<const QWidget*, bool> state;
    int calls = 0;
    void setTopmost(QWidget* window, bool on) override {
        ++calls;
        state[window] = on;
    }
    bool isTopmost(const QWidget* w) const { return state.value(w, false); }
};

} // namespace fakes
