// The real feedback adaptor's message box, offscreen: the text as shown, and the reason
// given as the box's detailed text.
#include "platform/qt/QtFeedback.h"

#include <QAbstractButton>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>
#include <QWindow>

// Opens real modal message boxes through QtFeedback and looks at them from inside. The call to
// messageBox() does not return until the box is answered, so each test first queues a zero timer,
// which finds the box as the active modal widget, copies what it needs and clicks OK; the
// comparisons run after that. A second timer closes a modal widget still open after five seconds,
// so that a missed box ends in a failed check and not in a hang.
class TstQtFeedback : public QObject {
    Q_OBJECT

private slots:
    void detailedText_data() {
        QTest::addColumn<QString>("details");
        QTest::newRow("none") << QString();
        QTest::newRow("a reason") << "Automatic time synchronization is enabled\n"
                                     "org.freedesktop.timedate1.AutomaticTimeSyncEnabled";
    }
    void detailedText() {
        QFETCH(QString, details);
        // Filled while messageBox() is still running and read after it has returned. If no message
        // box was found, box stays false, which tells that case from a box with empty texts.
        struct Seen {
            bool box = false;
            QString text;
            QString details;
            QString caption;
        } seen;
        QTimer::singleShot(0, this, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            seen = {true, box->text(), box->detailedText(), box->windowTitle()};
            box->button(QMessageBox::Ok)->click();
        });
        QTimer::singleShot(5000, this, [] {
            if (QWidget* modal = QApplication::activeModalWidget())
                modal->close();
        });
        platform::QtFeedback feedback;
        const platform::MsgAnswer answer = feedback.messageBox(
            QStringLiteral("MERIDOLA ©"), QStringLiteral("Invalid time or date; not saved."),
            platform::MsgIcon::None, platform::MsgButtons::Ok, details);
        QCOMPARE(answer, platform::MsgAnswer::Ok);
        QVERIFY(seen.box);
        QCOMPARE(seen.caption, QStringLiteral("MERIDOLA ©"));
        QCOMPARE(seen.text, QStringLiteral("Invalid time or date; not saved."));
        QCOMPARE(seen.details, details);
    }

    // Under a large application font each line of a text broken into lines is shown whole,
    // not wrapped again, and the box looks the same over a window with a style sheet of its
    // own (the options dialog's) as over a plain one: it stands over it, it is no child of it.
    void linesWholeWhateverTheOpener_data() {
        QTest::addColumn<int>("points");
        QTest::newRow("13 pt") << 13;
        QTest::newRow("18 pt") << 18;
    }
    void linesWholeWhateverTheOpener() {
        QFETCH(int, points);
        const QFont saved = QApplication::font();
        QApplication::setFont(QFont(QStringLiteral("DejaVu Serif"), points));
        const QString text = QStringLiteral("The MERIDOLA.INI file must be in your\n"
                                            "WINDOWS (or WIN or whatever) directory.\n\n"
                                            "And don't leave grubby stuff on your screen for the\n"
                                            "kids to see.");
        QWidget plain;
        QWidget styled;
        // The star matches every widget below this window, so a box that was its child would take
        // over the small font and the red button borders, and its picture would differ from the
        // one over the plain window.
        styled.setStyleSheet(QStringLiteral("* { font: 6pt \"DejaVu Sans\"; }"
                                            "QPushButton { border: 2px solid red; }"));
        QList<QImage> shown;
        for (QWidget* opener : {&plain, &styled}) {
            opener->resize(200, 100);
            opener->show();
            // messageBox() is not told its opener, so the window is made active first; the check
            // of the transient parent below relies on it.
            QVERIFY(QTest::qWaitForWindowActive(opener));
            QStringList lines;
            bool whole = false;
            QWindow* over = nullptr;
            // Starts as the opener and not as null, so that the comparison with nullptr below
            // cannot pass unless the timer has really looked at a box.
            QWidget* parent = opener;
            QTimer::singleShot(0, this, [&] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                if (!box)
                    return;
                // The object name that Qt itself gives to the text label of a QMessageBox.
                auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
                const QFontMetrics fm(label->font());
                whole = true;
                // Each line between the text's own breaks is measured in the label's font; one
                // wider than the label's contents would have to wrap. The empty line in the middle
                // has width 0 and passes.
                for (const QString& line : label->text().split(u'\n'))
                    whole = whole && fm.horizontalAdvance(line) <= label->contentsRect().width();
                // Two different relations: the transient parent ties the windows together and
                // keeps the box over its opener, while a parent widget would also hand down its
                // style sheet. The first must be set, the second null.
                over = box->windowHandle()->transientParent();
                parent = box->parentWidget();
                shown << box->grab().toImage();
                box->button(QMessageBox::Ok)->click();
            });
            QTimer::singleShot(5000, this, [] {
                if (QWidget* modal = QApplication::activeModalWidget())
                    modal->close();
            });
            platform::QtFeedback feedback;
            feedback.messageBox(QStringLiteral("About MERIDOLA!  1.2"), text,
                                platform::MsgIcon::None, platform::MsgButtons::Ok);
            QVERIFY(whole);
            QCOMPARE(over, opener->windowHandle());
            QCOMPARE(parent, nullptr);
            opener->hide();
        }
        QApplication::setFont(saved);
        QCOMPARE(shown.size(), 2);
        QVERIFY2(shown[0] == shown[1], "the box differs by the window it stands over");
    }
};

QTEST_MAIN(TstQtFeedback)
#include "tst_qtfeedback.moc"
