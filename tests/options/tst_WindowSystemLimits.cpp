// The options dialog where the window system cannot do what some options ask (a Wayland
// session without X11, as the window system service reports it): those options are disabled,
// and one line under the layout says which cannot work.
#include "options/OptionsDialog.h"
#include "platform/Services.h"
#include "settings/Options.h"
#include "support/FakeServices.h"
#include "widgets/core/Twips.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QRadioButton>
#include <QTest>
#include <QWidget>

#include <memory>

using fakes::ScopedFakes;

class TestWindowSystemLimits : public QObject {
    Q_OBJECT

    std::unique_ptr<ScopedFakes> f;

    QByteArray readIni() const { return f->settingsDir.readIni(); }

private slots:
    void init() {
        f = std::make_unique<ScopedFakes>();
        f->clock.set(QDate(2026, 12, 22), QTime(10, 15, 30));
    }
    void cleanup() { f.reset(); }

    void limits_data() {
        QTest::addColumn<bool>("placement");
        QTest::addColumn<bool>("keepOnTop");
        QTest::addColumn<bool>("otherWindows");
        QTest::addColumn<bool>("minimise");
        QTest::addColumn<QString>("note");
        QTest::newRow("X11") << true << true << true << true << "";
        // Every option still works; the line says why the message will not be seen.
        QTest::newRow("X11 under i3") << true << true << true << false
                                      << "This window manager never minimises a window, so "
                                         "the title-bar message cannot appear.";
        QTest::newRow("Wayland only")
            << false << false << false << true
            << "Without X11, the start position, always on top and the title-bar message "
               "cannot work in this session.";
        QTest::newRow("no other windows")
            << true << false << false << true
            << "Without X11, always on top and the title-bar message cannot work in this "
               "session.";
    }
    void limits() {
        QFETCH(bool, placement);
        QFETCH(bool, keepOnTop);
        QFETCH(bool, otherWindows);
        QFETCH(bool, minimise);
        QFETCH(QString, note);
        f->windows.caps = {placement, keepOnTop, otherWindows, minimise};
        settings::Options o(f->feedback);
        o.load();
        o.setValue(settings::keys::TitleBarOn, 1); // the style choice is shown
        QFile::remove(f->settingsDir.iniPath());
        options::OptionsDialog d(f->services(), o);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));

        auto* centre = d.findChild<QCheckBox*>(QStringLiteral("ChkCenta"));
        auto* top = d.findChild<QCheckBox*>(QStringLiteral("ChkFloat"));
        auto* title = d.findChild<QCheckBox*>(QStringLiteral("ChkTitleBar"));
        auto* style = d.findChild<QRadioButton*>(QStringLiteral("OptTimeType_1"));
        auto* line = d.findChild<QLabel*>(QStringLiteral("lblWindowSystem"));
        QVERIFY(centre && top && title && style);
        QCOMPARE(centre->isEnabled(), placement);
        QCOMPARE(top->isEnabled(), keepOnTop);
        QCOMPARE(title->isEnabled(), otherWindows);
        QCOMPARE(style->isEnabled(), otherWindows);

        // The line is there, below the layout, and the client area grows by it; on X11 the
        // dialog is the layout's 8895 x 6330 twips.
        QCOMPARE(line != nullptr && line->isVisible(), !note.isEmpty());
        QCOMPARE(d.width(), widgets::TwipsToPixels(8895));
        if (note.isEmpty()) {
            QCOMPARE(d.height(), widgets::TwipsToPixels(6330));
        } else {
            QCOMPARE(line->text(), note);
            QVERIFY(line->y() >= widgets::TwipsToPixels(6330));
            QVERIFY(line->geometry().bottom() < d.height());
            QVERIFY(line->fontMetrics().horizontalAdvance(note) <= line->width());
        }

        // Clicks on what is disabled change nothing and write nothing.
        QTest::mouseClick(top, Qt::LeftButton);
        QTest::mouseClick(centre, Qt::LeftButton);
        QTest::mouseClick(style, Qt::LeftButton);
        QCOMPARE(top->isChecked(), keepOnTop);
        QCOMPARE(o.value(settings::keys::OnTopFloat), keepOnTop ? 1 : 0);
        QCOMPARE(o.value(settings::keys::PositionCentre), placement ? 1 : 0);
        QCOMPARE(o.value(settings::keys::TitleBarStyle), otherWindows ? 1 : 0);
        const QByteArray ini = readIni();
        QCOMPARE(ini.contains("Float"), keepOnTop);
        QCOMPARE(ini.contains("Centre"), placement);
    }
};

QTEST_MAIN(TestWindowSystemLimits)
#include "tst_WindowSystemLimits.moc"
