// The real feedback adaptor's message box, offscreen: the text as shown, and the reason
// given as the box's detailed text.
#include "platform/qt/QtFeedback.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>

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
};

QTEST_MAIN(TstQtFeedback)
#include "tst_qtfeedback.moc"
