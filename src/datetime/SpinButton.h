#pragma once

#include <QWidget>

class QToolButton;

namespace datetime {

// A pair of arrows, up above down, that never takes the focus, so the field that had it
// keeps it. Holding an arrow repeats like a scroll bar's arrow. The arrows are tool buttons
// named "up" and "down" (accessible names "Up" and "Down").
class SpinButton final : public QWidget {
    Q_OBJECT

public:
    explicit SpinButton(QWidget* parent = nullptr);

    QToolButton* upButton() const { return m_up; }
    QToolButton* downButton() const { return m_down; }

    // The repeat timing of a scroll bar's arrows.
    static constexpr int kRepeatDelayMs = 500;
    static constexpr int kRepeatIntervalMs = 50;

signals:
    void up();
    void down();

private:
    QToolButton* m_up;
    QToolButton* m_down;
};

} // namespace datetime
