#pragma once

#include <QObject>
#include <QRect>

class QScrollBar;

namespace widgets {

// Shows when a scroll bar has the keyboard focus: a ring in the button-text colour inside its
// thumb (round the inside of the whole bar where the style makes the thumb too small for one),
// so a keyboard user sees which bar the arrow keys move. The styles draw no focus on scroll
// bars. Watches one bar and paints over it after it has painted itself.
class FocusMark final : public QObject {
public:
    explicit FocusMark(QScrollBar* bar);

    // The width of the ring, in pixels.
    static constexpr int kWidth = 2;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// Where the ring of `bar` lies, in the bar's coordinates.
QRect FocusMarkRect(const QScrollBar* bar);

} // namespace widgets
