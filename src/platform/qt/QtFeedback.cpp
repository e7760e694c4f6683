#include "platform/qt/QtFeedback.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QShowEvent>
#include <QWindow>

namespace platform {

namespace {

// A message box as the theme draws it, whichever window it stands over: that window is its
// transient parent, not its parent, whose style sheet would reach it. Its lines are shown
// whole where the screen is wide enough for the longest: QMessageBox wraps every text wider
// than half the screen (at most 500 pixels) again, which cuts each line of a text already
// broken into lines in two, raggedly, under a large font. QMessageBox settles its size in its
// own show event, after QDialog has placed it by the size it had before: `place` places it
// then, before it is mapped.
class Box final : public QMessageBox {
public:
    Box(QWidget* over, const QtFeedback::Place& place) : m_place(place) {
        if (!over)
            return;
        winId(); // the native window, to give it its transient parent
        if (windowHandle() && over->window()->windowHandle())
            windowHandle()->setTransientParent(over->window()->windowHandle());
    }

protected:
    void showEvent(QShowEvent* event) override {
        keepLinesWhole();
        QMessageBox::showEvent(event); // sizes the box
        if (m_place && !event->spontaneous())
            m_place(this);
    }

private:
    const QtFeedback::Place& m_place;
    static constexpr int kRoomAround = 120; // the box's margins and an icon, in pixels

    // The box wraps its text at the label's width, which is at least the label's minimum:
    // made as wide as the widest line, no line is wrapped again.
    void keepLinesWhole() {
        auto* label = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        if (!label)
            return;
        const QFontMetrics fm(label->font());
        int widest = 0;
        for (const QString& line : label->text().split(u'\n'))
            widest = qMax(widest, fm.horizontalAdvance(line) + 1);
        const QRect screen = this->screen()->availableGeometry();
        if (widest <= screen.width() - kRoomAround) // else wrapped as Qt does
            label->setMinimumWidth(widest + label->width() - label->contentsRect().width());
    }
};

} // namespace

void QtFeedback::beep() {
    QApplication::beep();
}

QString QtFeedback::displayText(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\n' || c == u'\r') {
            // LF CR (our LineBreak), CR LF and a lone LF or CR each make one line break.
            const QChar pair = (c == u'\n') ? u'\r' : u'\n';
            if (i + 1 < text.size() && text.at(i + 1) == pair)
                ++i;
            out += u'\n';
        } else if (c == u'\t') {
            out += u' ';
        } else if (c.category() != QChar::Other_Control) {
            out += c;
        }
    }
    return out;
}

MsgAnswer QtFeedback::messageBox(const QString& caption, const QString& text, MsgIcon icon,
                                 MsgButtons buttons, const QString& details) {
    Box box(QApplication::activeWindow(), m_place);
    box.setWindowTitle(caption);
    box.setText(displayText(text));
    box.setTextFormat(Qt::PlainText);
    if (!details.isEmpty())
        box.setDetailedText(details); // plain text always
    switch (icon) {
    case MsgIcon::None:
        box.setIcon(QMessageBox::NoIcon);
        break;
    case MsgIcon::Information:
        box.setIcon(QMessageBox::Information);
        break;
    case MsgIcon::Question:
        box.setIcon(QMessageBox::Question);
        break;
    case MsgIcon::Exclamation:
        box.setIcon(QMessageBox::Warning);
        break;
    case MsgIcon::Critical:
        box.setIcon(QMessageBox::Critical);
        break;
    }
    switch (buttons) {
    case MsgButtons::Ok:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    case MsgButtons::OkCancel:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Ok);
        break;
    case MsgButtons::YesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
        break;
    }
    // The wait cursor must not hide the arrow over a box that wants an answer.
    const bool waiting = QApplication::overrideCursor() != nullptr;
    if (waiting)
        QApplication::setOverrideCursor(Qt::ArrowCursor);
    const int result = box.exec();
    if (waiting)
        QApplication::restoreOverrideCursor();
    switch (result) {
    case QMessageBox::Cancel:
        return MsgAnswer::Cancel;
    case QMessageBox::Yes:
        return MsgAnswer::Yes;
    case QMessageBox::No:
        return MsgAnswer::No;
    default:
        return buttons == MsgButtons::YesNo ? MsgAnswer::No : MsgAnswer::Ok;
    }
}

void QtFeedback::setWaitCursor(bool on) {
    if (on)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else if (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

} // namespace platform
