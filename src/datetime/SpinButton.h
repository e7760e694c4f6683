#pragma once

#include <QPointer>
#include <QWidget>

class QToolButton;

namespace datetime {

// A pair of arrows, up above down, that never takes the focus, so the field that had it
// keeps it. Holding an arrow repeats like a scroll bar's arrow, and stops, as a scroll bar's
// does, when a modal box comes up over its window (the release then goes to the box, and
// the arrow would go on stepping behind it). The arrows are tool buttons named "up" and
// "down" (accessible names "Up" and "Down").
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

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watchWindow();
    void releaseArrows();

    QToolButton* m_up;
    QToolButton* m_down;
    QPointer<QWidget> m_window; // the window whose blocking stops a held arrow
};

} // namespace datetime
