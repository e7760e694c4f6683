// The keyboard and screen-reader pieces shared by the windows, offscreen: the focus mark of a
// scroll bar in pixels, Return and Escape on buttons with real key presses, a window read as
// a frame and a label's action through Qt's accessibility layer.
#include "widgets/Accessible.h"
#include "widgets/FocusMark.h"
#include "widgets/Keyboard.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleFactory>
#include <QTableWidget>
#include <QtTest>
#include <QWidget>

#include <memory>

namespace {

// Relative luminance and contrast ratio as WCAG defines them.
double Luminance(QColor c) {
    const auto lin = [](double v) {
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(c.redF()) + 0.7152 * lin(c.greenF()) + 0.0722 * lin(c.blueF());
}
double Contrast(QColor a, QColor b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A dark palette as a dark theme gives one: light, mid and dark shades made from the button
// colour, light texts.
QPalette DarkPalette() {
    QPalette p(QColor(0x35, 0x35, 0x35), QColor(0x35, 0x35, 0x35));
    p.setColor(QPalette::Base, QColor(0x23, 0x23, 0x23));
    p.setColor(QPalette::Highlight, QColor(0x2a, 0x82, 0xda));
    return p;
}

// A window with two bars, as the main window has them, each with its focus mark.
struct TwoBars {
    QWidget window;
    QScrollBar* first = new QScrollBar(Qt::Horizontal, &window);
    QScrollBar* second = new QScrollBar(Qt::Horizontal, &window);
    TwoBars(QStyle* style, const QPalette& palette) {
        window.setPalette(palette);
        for (QWidget* w : {static_cast<QWidget*>(&window), static_cast<QWidget*>(first),
                           static_cast<QWidget*>(second)})
            w->setStyle(style);
        window.resize(220, 60);
        for (auto* b : {first, second}) {
            b->setFocusPolicy(Qt::StrongFocus);
            b->setRange(100, 9999);
            b->setValue(2026);
            new widgets::FocusMark(b);
        }
        first->setGeometry(10, 10, 185, 17);
        second->setGeometry(10, 34, 185, 17);
    }
};

} // namespace

class TstKeyboardAccess : public QObject {
    Q_OBJECT

private slots:
    // The focused bar carries a ring that stands out from the bar as it is without the
    // focus (contrast of at least 3:1, two pixels wide all round); the other bar is unmarked.
    void focusedBarIsMarked_data() {
        QTest::addColumn<QString>("style");
        QTest::addColumn<bool>("dark");
        for (const char* s : {"Fusion", "Windows"}) {
            QTest::addRow("%s, light", s) << QString::fromLatin1(s) << false;
            QTest::addRow("%s, dark", s) << QString::fromLatin1(s) << true;
        }
    }
    void focusedBarIsMarked() {
        QFETCH(QString, style);
        QFETCH(bool, dark);
        std::unique_ptr<QStyle> st(QStyleFactory::create(style));
        QVERIFY(st);
        TwoBars bars(st.get(), dark ? DarkPalette() : QApplication::palette());
        bars.window.show();
        QVERIFY(QTest::qWaitForWindowActive(&bars.window));

        bars.second->setFocus();
        QTRY_VERIFY(bars.second->hasFocus());
        const QImage plain = bars.first->grab().toImage();
        bars.first->setFocus();
        QTRY_VERIFY(bars.first->hasFocus());
        const QImage marked = bars.first->grab().toImage();
        const QImage otherBar = bars.second->grab().toImage();
        QCOMPARE(otherBar, plain); // same value, same size: the unfocused bar looks the same

        const QRect ring = widgets::FocusMarkRect(bars.first);
        QVERIFY(ring.width() > 8 && ring.height() > 6);
        const int w = widgets::FocusMark::kWidth;
        int ringPixels = 0;
        for (int y = ring.top(); y <= ring.bottom(); ++y) {
            for (int x = ring.left(); x <= ring.right(); ++x) {
                const bool onRing = x < ring.left() + w || x > ring.right() - w ||
                                    y < ring.top() + w || y > ring.bottom() - w;
                if (!onRing)
                    continue;
                const double c = Contrast(marked.pixelColor(x, y), plain.pixelColor(x, y));
                QVERIFY2(c >= 3.0, qPrintable(QStringLiteral("(%1, %2): %3").arg(x).arg(y).arg(c)));
                ++ringPixels;
            }
        }
        QVERIFY(ringPixels >= 2 * w * (ring.width() + ring.height()) - 4 * w * w);
        // Outside the ring nothing changes.
        for (int y = 0; y < plain.height(); ++y) {
            for (int x = 0; x < plain.width(); ++x) {
                if (!ring.contains(x, y))
                    QCOMPARE(marked.pixel(x, y), plain.pixel(x, y));
            }
        }
    }

    // The mark follows the thumb when the arrow keys move it.
    void markFollowsTheThumb() {
        TwoBars bars(QApplication::style(), QApplication::palette());
        bars.window.show();
        QVERIFY(QTest::qWaitForWindowActive(&bars.window));
        bars.first->setFocus();
        const QRect before = widgets::FocusMarkRect(bars.first);
        QTest::keyClick(bars.first, Qt::Key_Home);
        QVERIFY(widgets::FocusMarkRect(bars.first).left() < before.left());
    }

    // Return, Enter and Space press the focused push button of a plain window; the button
    // without the focus stays unpressed.
    void returnPressesTheFocusedButton_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("Enter") << int(Qt::Key_Enter);
        QTest::newRow("Space") << int(Qt::Key_Space);
    }
    void returnPressesTheFocusedButton() {
        QFETCH(int, key);
        QWidget window;
        auto* one = new QPushButton(QStringLiteral("&One"), &window);
        auto* two = new QPushButton(QStringLiteral("&Two"), &window);
        two->move(0, 40);
        widgets::PressButtonsOnReturn(&window);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QSignalSpy oneClicked(one, &QPushButton::clicked);
        QSignalSpy twoClicked(two, &QPushButton::clicked);
        two->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        QCOMPARE(twoClicked.size(), 1);
        QCOMPARE(oneClicked.size(), 0);
    }

    // Without the helper a plain window's button ignores Return: the fault the helper mends.
    void returnIsIgnoredWithoutTheHelper() {
        QWidget window;
        auto* one = new QPushButton(QStringLiteral("&One"), &window);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QSignalSpy clicked(one, &QPushButton::clicked);
        one->setFocus();
        QTest::keyClick(one, Qt::Key_Return);
        QCOMPARE(clicked.size(), 0);
    }

    // Escape presses the chosen button from whichever control has the focus.
    void escapePressesTheButton_data() {
        QTest::addColumn<QString>("focus");
        for (const char* n : {"edit", "check", "radio", "list", "other", "finished"})
            QTest::newRow(n) << QString::fromLatin1(n);
    }
    void escapePressesTheButton() {
        QFETCH(QString, focus);
        QWidget window;
        auto* edit = new QLineEdit(&window);
        edit->setObjectName(QStringLiteral("edit"));
        auto* check = new QCheckBox(QStringLiteral("Check"), &window);
        check->setObjectName(QStringLiteral("check"));
        auto* radio = new QRadioButton(QStringLiteral("Radio"), &window);
        radio->setObjectName(QStringLiteral("radio"));
        auto* list = new QListWidget(&window);
        list->setObjectName(QStringLiteral("list"));
        list->addItems({QStringLiteral("a"), QStringLiteral("b")});
        auto* other = new QPushButton(QStringLiteral("Other"), &window);
        other->setObjectName(QStringLiteral("other"));
        auto* finished = new QPushButton(QStringLiteral("&Finished"), &window);
        finished->setObjectName(QStringLiteral("finished"));
        int y = 0;
        for (QWidget* w : window.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            w->move(0, y);
            y += 40;
        }
        widgets::PressOnEscape(finished);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QSignalSpy finishedClicked(finished, &QPushButton::clicked);
        QSignalSpy otherClicked(other, &QPushButton::clicked);
        QWidget* target = window.findChild<QWidget*>(focus);
        QVERIFY(target);
        target->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), target);
        QTest::keyClick(target, Qt::Key_Escape);
        QCOMPARE(finishedClicked.size(), 1);
        QCOMPARE(otherClicked.size(), 0);
    }

    // Y on a view, with or without Shift, gives the shortcut and goes no further; with Ctrl or
    // Alt, and other letters, the view has them as before.
    void keyShortcutOnAView_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("taken");
        QTest::newRow("y") << int(Qt::Key_Y) << int(Qt::NoModifier) << true;
        QTest::newRow("Shift+Y") << int(Qt::Key_Y) << int(Qt::ShiftModifier) << true;
        QTest::newRow("Ctrl+Y") << int(Qt::Key_Y) << int(Qt::ControlModifier) << false;
        QTest::newRow("Alt+Y") << int(Qt::Key_Y) << int(Qt::AltModifier) << false;
        QTest::newRow("x") << int(Qt::Key_X) << int(Qt::NoModifier) << false;
    }
    void keyShortcutOnAView() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, taken);
        // A view that counts the letters it gets (the modifier keys go to it on their own).
        struct View : QTableWidget {
            int keys = 0;
            View() : QTableWidget(2, 2) {}
            void keyPressEvent(QKeyEvent* e) override {
                if (e->key() >= Qt::Key_A && e->key() <= Qt::Key_Z)
                    ++keys;
                QTableWidget::keyPressEvent(e);
            }
        } view;
        auto* shortcut = new widgets::KeyShortcut(&view, Qt::Key_Y);
        view.show();
        QVERIFY(QTest::qWaitForWindowActive(&view));
        QSignalSpy pressed(shortcut, &widgets::KeyShortcut::pressed);
        QTest::keyClick(&view, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(pressed.size(), taken ? 1 : 0);
        QCOMPARE(view.keys, taken ? 0 : 1);
    }

    // A plain window read as a frame keeps its title as its name.
    void windowReadAsFrame() {
        QWidget window;
        window.setWindowTitle(QStringLiteral("Meridola!"));
        QWidget plain;
        widgets::ReadAsFrame(&window);
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(&window);
        QVERIFY(a);
        QCOMPARE(a->role(), QAccessible::Window);
        QCOMPARE(a->text(QAccessible::Name), QStringLiteral("Meridola!"));
        QAccessibleInterface* b = QAccessible::queryAccessibleInterface(&plain);
        QVERIFY(b);
        QCOMPARE(b->role(), QAccessible::Client); // only the windows that ask for it
    }

    // The label's one action, named and described, triggers later, from the event loop.
    void labelAction() {
        QWidget window;
        auto* label = new widgets::ActionLabel(&window);
        label->setText(QStringLiteral("2026"));
        label->setActionDescription(QStringLiteral("Tells whether the year is a leap year"));
        label->resize(80, 30);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QSignalSpy activated(label, &widgets::ActionLabel::actionTriggered);

        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(label);
        QVERIFY(a);
        QCOMPARE(a->role(), QAccessible::StaticText);
        QCOMPARE(a->text(QAccessible::Name), QStringLiteral("2026"));
        QAccessibleActionInterface* act = a->actionInterface();
        QVERIFY(act);
        QCOMPARE(act->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
        QCOMPARE(act->localizedActionDescription(QAccessibleActionInterface::pressAction()),
                 QStringLiteral("Tells whether the year is a leap year"));
        act->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(activated.size(), 0); // not inside the screen reader's call
        QTRY_COMPARE(activated.size(), 1);
    }
};

QTEST_MAIN(TstKeyboardAccess)
#include "tst_keyboardaccess.moc"
