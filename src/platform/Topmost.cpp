/*
 * Works out whether a window is on top from two stored facts: what it asked for, and how many
 * StepAsides hold it down. Requests and StepAsides each alter one fact, pass the other through
 * unchanged, and meet in change(), which alone updates the stored state and calls the adaptor.
 */
#include "platform/Topmost.h"

#include <utility>

namespace platform {

Topmost::StepAside::StepAside(Topmost* owner, QWidget* window) {
    if (!owner || !window)
        return;
    m_owner = owner;
    m_window = owner->windowOf(window);
    const State s = owner->m_states.value(m_window);
    owner->change(m_window, s.asked, s.asides + 1);
}

Topmost::StepAside::StepAside(StepAside&& other) noexcept
    : m_owner(std::exchange(other.m_owner, nullptr)),
      m_window(std::exchange(other.m_window, nullptr)) {}

Topmost::StepAside& Topmost::StepAside::operator=(StepAside&& other) noexcept {
    if (this != &other) {
        // Ends the aside held so far first; overwriting it would leave its window's count raised
        // for good.
        end();
        m_owner = std::exchange(other.m_owner, nullptr);
        m_window = std::exchange(other.m_window, nullptr);
    }
    return *this;
}

void Topmost::StepAside::end() {
    // Clearing both members first makes a second end(), such as the destructor's, do nothing.
    Topmost* owner = std::exchange(m_owner, nullptr);
    QWidget* window = std::exchange(m_window, nullptr);
    // A window destroyed meanwhile was forgotten: nothing is applied to it.
    if (!owner || !owner->m_states.contains(window))
        return;
    const State s = owner->m_states.value(window);
    owner->change(window, s.asked, s.asides > 0 ? s.asides - 1 : 0);
}

void Topmost::setTopmost(QWidget* window, bool on) {
    if (!window)
        return;
    window = windowOf(window);
    change(window, on, m_states.value(window).asides);
}

bool Topmost::isTopmost(const QWidget* window) const {
    return m_states.value(window).on();
}

void Topmost::change(QWidget* window, bool asked, int asides) {
    const bool before = m_states.value(window).on();
    const State after{asked, asides};
    if (!after.asked && after.asides == 0) {
        m_states.remove(window);
    } else {
        if (!m_states.contains(window))
            track(window);
        m_states.insert(window, after);
    }
    // For a window that asked to be on top, asides going 0, 1, 2, 1, 0 cause two calls: off at the
    // first step, on at the last.
    if (after.on() != before)
        apply(window, after.on());
}

} // namespace platform
