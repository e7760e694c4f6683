// The whole main window over every damaged settings file of the fuzzing corpus: it loads,
// shows, reads what it can and keeps the defaults for the rest.
#include "app/core/AppState.h"
#include "app/FCalen.h"
#include "phrase/Phrase.h"
#include "support/FakeServices.h"
#include "winsvc/Placement.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include <memory>

class TestDamagedSettings : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void loadsEveryCorpusFile_data() {
        QTest::addColumn<QString>("path");
        const QDir corpus(qEnvironmentVariable("MERIDOLA_SOURCE_DIR") +
                          QStringLiteral("/tests/fuzz/corpus"));
        const QStringList files = corpus.entryList(QDir::Files, QDir::Name);
        QVERIFY(files.size() >= 10);
        for (const QString& name : files)
            QTest::newRow(qPrintable(name)) << corpus.filePath(name);
    }
    void loadsEveryCorpusFile() {
        QFETCH(QString, path);
        fakes::ScopedFakes f;
        app::State() = {};
        phrase::State() = {};
        winsvc::PlacementState() = {};
        f.clock.set(QDate(2026, 12, 22), QTime(10, 15, 0));
        QVERIFY(QFile::copy(path, f.settingsDir.iniPath()));

        winsvc::ReadPlacement();
        app::FCalen w;
        winsvc::PlaceWindow(&w);
        w.show();
        QVERIFY(w.isVisible());
        QCOMPARE(f.feedback.boxes.size(), 0); // the file is there, damaged or not

        // Whatever the file held, the sentence has its shape and one line.
        static const QRegularExpression sentence(
            QStringLiteral("^[^\\n\\r]*[.!] It's [^\\n\\r]*\\.$"));
        QVERIFY2(sentence.match(w.topLab->text()).hasMatch(), qPrintable(w.topLab->text()));
        const phrase::MessageElements& e = phrase::State().elements;
        QCOMPARE(e.greetings.size(), 10);
        QCOMPARE(e.smallIntervals.size(), 4);
        QCOMPARE(e.abouts.size(), 4);
        for (const QStringList* list : {&e.greetings, &e.smallIntervals, &e.abouts})
            for (const QString& text : *list) {
                QVERIFY(text.size() <= 127);
                QVERIFY(!text.contains(u'\n') && !text.contains(u'\r'));
            }
        QVERIFY(winsvc::PlacementState().PosLeft >= 0);
        QVERIFY(winsvc::PlacementState().PosTop >= 0);

        // What is known to be readable in some of them.
        const QString name = QFileInfo(path).fileName();
        if (name == u"realistic.ini") {
            QCOMPARE(e.greetings[1], QStringLiteral("Crikey"));
            QCOMPARE(e.mark, QStringLiteral("!"));
            QCOMPARE(winsvc::PlacementState().PosLeft, 4305);
        } else if (name == u"injected.ini") {
            // A value that looks like a section stays a value.
            QCOMPARE(e.greetings[0], QStringLiteral("Hi  [POSITION]  Left=9999"));
            QCOMPARE(winsvc::PlacementState().PosLeft, 15);
        } else if (name == u"windows-1252.ini") {
            QCOMPARE(e.greetings[0], QStringLiteral("Ol\u00e9"));
            QCOMPARE(e.mark, QStringLiteral("!"));
        } else if (name == u"binary.ini") {
            // The one intact section among the binary bytes is read.
            QCOMPARE(app::State().DigitalShow, 1);
            QCOMPARE(e.greetings, QStringList(10, QStringLiteral("Struth")));
        } else if (name == u"empty.ini") {
            QCOMPARE(e.greetings, QStringList(10, QStringLiteral("Struth")));
            QCOMPARE(e.mark, QStringLiteral("."));
            QCOMPARE(app::State().DigitalShow, 0);
        }
        // The file is only read, never rewritten, by a start.
        QFile original(path), copy(f.settingsDir.iniPath());
        QVERIFY(original.open(QIODevice::ReadOnly) && copy.open(QIODevice::ReadOnly));
        QCOMPARE(copy.readAll(), original.readAll());
    }
};

QTEST_MAIN(TestDamagedSettings)
#include "tst_DamagedSettings.moc"
