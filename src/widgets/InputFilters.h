#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QScrollBar;
class QWidget;

// Small event filters that give plain widgets the input of the design's controls. Each watches
// one widget and says what happened through a signal (or a callback), so that a window needs no
// event filter of its own.
namespace widgets {

// A double-click on a label (which has no signal of its own for it).
class DoubleClicks final : public QObject {
    Q_OBJECT

public:
    explicit DoubleClicks(QWidget* watched);

signals:
    void doubleClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// Return or Enter on the widget: the keyboard's double-click.
class EnterKey final : public QObject {
    Q_OBJECT

public:
    explicit EnterKey(QWidget* watched);

signals:
    void pressed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// The keys of a horizontal scroll bar: Right, Down and Page Down go forward (later), Left, Up
// and Page Up back; Home and End go to the ends. Qt's own bar takes only some of them.
class ScrollBarKeys final : public QObject {
public:
    explicit ScrollBarKeys(QScrollBar* bar);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// A tooltip made when it is asked for, so that nothing has to keep it current.
class LazyToolTip final : public QObject {
public:
    LazyToolTip(QWidget* watched, std::function<QString()> text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<QString()> m_text;
};

} // namespace widgets
