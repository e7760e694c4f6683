// The options dialog's line on what the window system cannot do.
#include "options/core/WindowSystemNote.h"

#include <QTest>

// Passes four abilities of a window system to WindowSystemNote and compares the whole sentence
// that comes back. What is missing among the first three is listed after "Without X11,". The
// fourth, minimising, matters only when the other three are present, and with all four the note is
// empty.
class TestWindowSystemNote : public QObject {
    Q_OBJECT

private slots:
    void note_data() {
        QTest::addColumn<bool>("placement");
        QTest::addColumn<bool>("keepOnTop");
        QTest::addColumn<bool>("otherWindows");
        QTest::addColumn<bool>("minimise");
        QTest::addColumn<QString>("note");
        QTest::newRow("X11: nothing to say") << true << true << true << true << "";
        // Three missing abilities are joined by a comma and "and"; the next two rows cover two and
        // one.
        QTest::newRow("Wayland") << false << false << false << true
                                 << "Without X11, the start position, always on top and the "
                                    "title-bar message cannot work in this session.";
        QTest::newRow("offscreen")
            << true << false << false << true
            << "Without X11, always on top and the title-bar message cannot work in this session.";
        QTest::newRow("one alone") << true << true << false << true
                                   << "Without X11, the title-bar message cannot work in this "
                                      "session.";
        QTest::newRow("i3: no minimised state")
            << true << true << true << false
            << "This window manager never minimises a window, so the title-bar message cannot "
               "appear.";
        // Without X11 the minimised state is not what stands in the way.
        QTest::newRow("Wayland, no minimised state")
            << false << false << false << false
            << "Without X11, the start position, always on top and the title-bar message cannot "
               "work in this session.";
    }
    void note() {
        QFETCH(bool, placement);
        QFETCH(bool, keepOnTop);
        QFETCH(bool, otherWindows);
        QFETCH(bool, minimise);
        QFETCH(QString, note);
        // The flags are passed by position and are all bool, so swapping two would still compile;
        // the rows with mixed values are what would notice.
        QCOMPARE(options::WindowSystemNote({placement, keepOnTop, otherWindows, minimise}), note);
    }
};

QTEST_GUILESS_MAIN(TestWindowSystemNote)
#include "tst_WindowSystemNote.moc"
