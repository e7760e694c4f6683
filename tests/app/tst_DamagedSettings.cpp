// The whole main window over every damaged settings file of the fuzzing corpus: it loads,
// shows, reads what it can and keeps the defaults for the rest.
#include "app/MainWindow.h"
#include "app/Program.h"
#include "platform/Services.h"
#include "settings/Options.h"
#include "support/FakeServices.h"
#include "widgets/Placement.h"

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
        f.clock.set(QDate(2026, 12, 22), QTime(10, 15, 0));
        QVERIFY(QFile::copy(path, f.settingsDir.iniPath()));

        app::Program program(f.services());
        program.loadSettings();
        const settings::Options& options = program.options();
        const std::unique_ptr<app::MainWindow> window = program.makeMainWindow();
        app::MainWindow& w = *window;
        program.show(w);
        QVERIFY(w.isVisible());
        QCOMPARE(f.feedback.boxes.size(), 0); // the file is there, damaged or not

        // Whatever the file held, the sentence has its shape and one line.
        static const QRegularExpression sentence(
            QStringLiteral("^[^\\n\\r]*[.!] It's [^\\n\\r]*\\.$"));
        QVERIFY2(sentence.match(w.ui.topLab->text()).hasMatch(), qPrintable(w.ui.topLab->text()));
        namespace k = settings::keys;
        const QStringList greetings = options.list(k::Greeting);
        const QString mark = options.text(k::PunctuationMark);
        QCOMPARE(greetings.size(), 10);
        QCOMPARE(options.list(k::SmallInterval).size(), 4);
        QCOMPARE(options.list(k::About).size(), 4);
        for (const QStringList& list :
             {greetings, options.list(k::SmallInterval), options.list(k::About)})
            for (const QString& text : list) {
                QVERIFY(text.size() <= 127);
                QVERIFY(!text.contains(u'\n') && !text.contains(u'\r'));
            }
        QVERIFY(options.value(k::PositionLeft) >= 0);
        QVERIFY(options.value(k::PositionTop) >= 0);

        // What is known to be readable in some of them.
        const QString name = QFileInfo(path).fileName();
        if (name == u"realistic.ini") {
            QCOMPARE(greetings[1], QStringLiteral("Crikey"));
            QCOMPARE(mark, QStringLiteral("!"));
            QCOMPARE(options.value(k::PositionLeft), 4305);
        } else if (name == u"injected.ini") {
            // A value that looks like a section stays a value.
            QCOMPARE(greetings[0], QStringLiteral("Hi  [POSITION]  Left=9999"));
            QCOMPARE(options.value(k::PositionLeft), 15);
        } else if (name == u"windows-1252.ini") {
            QCOMPARE(greetings[0], QStringLiteral("Ol\u00e9"));
            QCOMPARE(mark, QStringLiteral("!"));
        } else if (name == u"binary.ini") {
            // The one intact section among the binary bytes is read.
            QCOMPARE(options.value(k::DigitalShow), 1);
            QCOMPARE(greetings, QStringList(10, QStringLiteral("Struth")));
        } else if (name == u"empty.ini") {
            QCOMPARE(greetings, QStringList(10, QStringLiteral("Struth")));
            QCOMPARE(mark, QStringLiteral("."));
            QCOMPARE(options.value(k::DigitalShow), 0);
        }
        // The file is only read, never rewritten, by a start.
        QFile original(path), copy(f.settingsDir.iniPath());
        QVERIFY(original.open(QIODevice::ReadOnly) && copy.open(QIODevice::ReadOnly));
        QCOMPARE(copy.readAll(), original.readAll());
    }
};

QTEST_MAIN(TestDamagedSettings)
#include "tst_DamagedSettings.moc"
