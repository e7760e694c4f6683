// The main window where the window system places windows itself and says nothing of where
// they are (a Wayland session without X11): no placement at start, no position saved at Exit.
#include "app/MainWindow.h"
#include "platform/Services.h"
#include "settings/Options.h"
#include "settings/Settings.h"
#include "support/FakeServices.h"
#include "widgets/Placement.h"

#include <QFile>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <memory>

using fakes::ScopedFakes;

// Checks the main window's placement and its Exit button against a fake window system whose
// ability to place windows is switched per data row. Each run gets fresh fakes from init, with the
// clock at a fixed moment, and writes its ini file before the options are loaded from it.
class TestWindowSystemSession : public QObject {
    Q_OBJECT

    std::unique_ptr<ScopedFakes> f;

    void writeIni(const QByteArray& text) { QVERIFY(f->settingsDir.writeIni(text)); }
    QByteArray readIni() const { return f->settingsDir.readIni(); }

private slots:
    void init() {
        f = std::make_unique<ScopedFakes>();
        f->clock.set(QDate(2026, 12, 22), QTime(10, 15, 30));
    }
    void cleanup() { f.reset(); }

    void placement_data() {
        QTest::addColumn<bool>("placement");
        QTest::newRow("X11: placed, and saved at Exit") << true;
        QTest::newRow("Wayland: neither") << false;
    }
    void placement() {
        QFETCH(bool, placement);
        f->windows.caps.placement = placement;
        // Positions are stored in twips, 15 to a pixel here: 1500 / 15 and 3000 / 15 give the
        // point (100, 200) expected below.
        writeIni("[POSITION]\nCentre=0\nLeft= 1500\nTop= 3000\n");
        settings::Options options(f->feedback);
        options.load();
        app::MainWindow w(f->services(), options);
        const QPoint before = w.pos();
        widgets::PlaceWindow(&w, options, f->services().windowSystem());
        QCOMPARE(w.pos(), placement ? QPoint(100, 200) : before);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // The file is emptied once the position has been used, so a Left= or Top= found after the
        // click can come from Exit alone and not from the text written above.
        writeIni("");
        QTest::mouseClick(w.ui.cmdExit, Qt::LeftButton);
        const QByteArray ini = readIni();
        QCOMPARE(ini.contains("Left="), placement);
        QCOMPARE(ini.contains("Top="), placement);
    }
};

QTEST_MAIN(TestWindowSystemSession)
#include "tst_WindowSystemSession.moc"
