#pragma once

#include <QHash>

class QWidget;

namespace platform {

// Always on top for the program's own windows, and the one owner of that state. A window
// asks for its state with setTopmost (idempotent and cheap when nothing changes: the callers
// ask again on every resize and on repaints); a window that must let a dialog stand above
// it steps aside for as long as a StepAside lives, whatever it asks for meanwhile, and has
// the state it asked for again when the last StepAside ends. The adaptor is told only of
// changes, and never hides, re-creates or repaints a window for them.
class Topmost {
public:
    // While it lives, its window is not on top. Moves; ends at most once.
    class StepAside {
    public:
        StepAside() = default;
        StepAside(Topmost* owner, QWidget* window);
        StepAside(StepAside&& other) noexcept;
        StepAside& operator=(StepAside&& other) noexcept;
        StepAside(const StepAside&) = delete;
        StepAside& operator=(const StepAside&) = delete;
        ~StepAside() { end(); }
        void end(); // gives the window its state back now

    private:
        Topmost* m_owner = nullptr;
        QWidget* m_window = nullptr;
    };

    virtual ~Topmost() = default;

    // What the window (or the window a child widget belongs to) asks for.
    void setTopmost(QWidget* window, bool on);
    [[nodiscard]] StepAside stepAside(QWidget* window) { return StepAside(this, window); }
    // Whether the window is on top now: what it asked for, unless it stands aside.
    bool isTopmost(const QWidget* window) const;

protected:
    // Gives the window the state `on`; called when the state changes, and not for a child
    // widget (the owner hands down its window).
    virtual void apply(QWidget* window, bool on) = 0;
    // Its top-level window; the default treats every widget as a window of its own.
    virtual QWidget* windowOf(QWidget* widget) const { return widget; }
    // The owner keeps state for `window` from now on: the adaptor calls forget() when the
    // window is destroyed, so that nothing is ever applied to a window that is gone.
    virtual void track(QWidget* window) = 0;
    void forget(const QWidget* window) { m_states.remove(window); }

private:
    struct State {
        bool asked = false;
        int asides = 0;
        bool on() const { return asked && asides == 0; }
    };
    void change(QWidget* window, bool asked, int asides);

    QHash<const QWidget*, State> m_states; // only windows whose state is not the default
};

} // namespace platform
