#pragma once

#include <QScrollBar>

namespace winsvc {

// A scroll bar that shows when it has the keyboard focus: a ring in the button-text colour
// inside its thumb (round the whole bar where the thumb is too small for one), so a keyboard
// user sees which bar the arrow keys move. The styles draw no focus on scroll bars.
class FocusScrollBar : public QScrollBar {
    Q_OBJECT

public:
    explicit FocusScrollBar(Qt::Orientation orientation, QWidget* parent = nullptr);

    // Where the mark is drawn while the bar has the focus, in the bar's coordinates.
    QRect focusMarkRect() const;

    // The width of the ring, in pixels.
    static constexpr int kMarkWidth = 2;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace winsvc
