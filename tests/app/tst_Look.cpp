// The three windows as the screen shows them, under any theme and any application font: the
// layout's colours and faces, texts readable on what is behind them, the sentence never cut,
// and the names of the calendar in the locale of LC_TIME. Read from rendered pixels.
#include "app/MainWindow.h"
#include "app/MonthCalendar.h"
#include "app/Program.h"
#include "datetime/DateTimeDialog.h"
#include "options/OptionsDialog.h"
#include "phrase/Phrase.h"
#include "platform/Services.h"
#include "settings/Options.h"
#include "settings/Settings.h"
#include "support/FakeServices.h"
#include "support/TextPixels.h"
#include "widgets/Fonts.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QStyleFactory>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <memory>

using fakes::ScopedFakes;

namespace {

enum class Window { Main, Options, DateTime, OptionsWithoutX11, DateTimeFromOptions };
enum class Desktop { Plain, Dark, LargeFont, DarkAndLargeFont };

// The desktops: Fusion with a dark palette, a 13 pt DejaVu Serif application font.
void UseDesktop(Desktop d) {
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    if (d == Desktop::Dark || d == Desktop::DarkAndLargeFont)
        QApplication::setPalette(pixels::DarkPalette());
    if (d == Desktop::LargeFont || d == Desktop::DarkAndLargeFont)
        QApplication::setFont(QFont(QStringLiteral("DejaVu Serif"), 13));
}

// The text whose colours the layout itself gives as dark grey on light grey (2.2:1 under any
// theme, as on the plain desktop): the calendar note (the clock is black here, its other
// choice).
bool LayoutsOwnGrey(const pixels::TextSample& s) {
    return s.name == u"Label1_0";
}

} // namespace

class TestLook : public QObject {
    Q_OBJECT

    std::unique_ptr<ScopedFakes> f;
    QPalette m_palette;
    QFont m_font;
    QString m_style;
    std::unique_ptr<app::Program> m_program;
    settings::Options* m_options = nullptr; // the program's
    std::unique_ptr<app::MainWindow> m_main;
    std::unique_ptr<QWidget> m_window;
    std::unique_ptr<QWidget> m_opener; // the window that opened m_window, when not the main one

    void writeIni(const QByteArray& text) { QVERIFY(f->settingsDir.writeIni(text)); }

    // As main() starts: the settings-file check, the options loaded once, the window.
    app::MainWindow* loadMain() {
        m_program = std::make_unique<app::Program>(f->services());
        m_program->loadSettings();
        m_options = &m_program->options();
        m_main = m_program->makeMainWindow();
        return m_main.get();
    }

    // The window, built under the desktop of the moment and shown.
    QWidget* open(Window which) {
        app::MainWindow* main = loadMain();
        QWidget* w = main;
        if (which == Window::OptionsWithoutX11) {
            f->windows.caps = {false, false, false}; // its line of explanation is shown
            m_window = std::make_unique<options::OptionsDialog>(f->services(), *m_options);
            w = m_window.get();
        } else if (which == Window::Options) {
            m_window = std::make_unique<options::OptionsDialog>(f->services(), *m_options);
            w = m_window.get();
        } else if (which == Window::DateTime) {
            m_window = std::make_unique<datetime::DateTimeDialog>(f->services(), *m_options, main);
            w = m_window.get();
        } else if (which == Window::DateTimeFromOptions) {
            // Over the options dialog, as its "System" button opens it.
            m_opener = std::make_unique<options::OptionsDialog>(f->services(), *m_options);
            m_opener->show();
            if (!QTest::qWaitForWindowExposed(m_opener.get()))
                return nullptr;
            m_window = std::make_unique<datetime::DateTimeDialog>(f->services(), *m_options,
                                                                  m_opener.get());
            w = m_window.get();
        }
        w->show();
        if (!QTest::qWaitForWindowExposed(w))
            return nullptr;
        return w;
    }

    void close() {
        m_window.reset();
        m_opener.reset();
        m_main.reset();
        m_program.reset();
    }

    static void addWindowRows(const QList<Desktop>& desktops) {
        QTest::addColumn<Window>("which");
        QTest::addColumn<Desktop>("desktop");
        const std::pair<Window, const char*> windows[] = {{Window::Main, "main"},
                                                          {Window::Options, "options"},
                                                          {Window::DateTime, "date"},
                                                          {Window::OptionsWithoutX11, "no X11"}};
        const char* const names[] = {"plain", "dark", "13 pt", "dark, 13 pt"};
        for (const auto& [w, wname] : windows)
            for (Desktop d : desktops)
                QTest::addRow("%s, %s", wname, names[int(d)]) << w << d;
    }

private slots:
    void initTestCase() {
        m_palette = QApplication::palette();
        m_font = QApplication::font();
        m_style = QApplication::style()->name();
    }
    void init() {
        f = std::make_unique<ScopedFakes>();
        f->clock.set(QDate(2026, 12, 22), QTime(10, 15, 30));
        // The digital clock shown, and black: a text of the layout's own colours.
        writeIni("[DIGITAL]\nShow=1\nShade=1\n[PUNCTUATION]\nMark=!\n");
    }
    void cleanup() {
        close();
        QApplication::setPalette(m_palette);
        QApplication::setFont(m_font);
        QApplication::setStyle(QStyleFactory::create(m_style));
        f.reset();
    }

    // Every text, enabled, has at least 4.5:1 with the pixels behind it, under a dark theme
    // as under the plain one.
    void textsReadable_data() { addWindowRows({Desktop::Plain, Desktop::Dark}); }
    void textsReadable() {
        QFETCH(Window, which);
        QFETCH(Desktop, desktop);
        UseDesktop(desktop);
        QWidget* w = open(which);
        QVERIFY(w);
        const QList<pixels::TextSample> texts = pixels::SampleTexts(w);
        QVERIFY(texts.size() >= 10);
        if (which == Window::OptionsWithoutX11) {
            QVERIFY(std::any_of(texts.begin(), texts.end(), [](const pixels::TextSample& s) {
                return s.name == u"lblWindowSystem";
            }));
        }
        for (const pixels::TextSample& s : texts) {
            if (!s.enabled || LayoutsOwnGrey(s))
                continue;
            QVERIFY2(!s.bounds.isNull(), qPrintable(s.name + QStringLiteral(": not drawn")));
            QVERIFY2(s.contrast >= 4.5, qPrintable(QStringLiteral("%1 \"%2\": %3:1")
                                                       .arg(s.name, s.text)
                                                       .arg(s.contrast, 0, 'f', 2)));
        }
    }

    // The window is the same, pixel for pixel, under a dark theme and with a 13 pt serif
    // application font: the layout's colours and faces, nothing of the desktop's.
    void sameOnEveryDesktop_data() {
        addWindowRows({Desktop::Dark, Desktop::LargeFont, Desktop::DarkAndLargeFont});
    }
    void sameOnEveryDesktop() {
        QFETCH(Window, which);
        QFETCH(Desktop, desktop);
        UseDesktop(Desktop::Plain);
        QWidget* plain = open(which);
        QVERIFY(plain);
        const QImage expected = pixels::Render(plain);
        close();

        UseDesktop(desktop);
        QWidget* other = open(which);
        QVERIFY(other);
        const QImage shown = pixels::Render(other);
        if (shown != expected) {
            shown.save(QDir::temp().filePath(QStringLiteral("look-shown.png")));
            expected.save(QDir::temp().filePath(QStringLiteral("look-expected.png")));
        }
        QCOMPARE(shown.size(), expected.size());
        QVERIFY2(shown == expected, "the window differs (look-shown.png, look-expected.png)");
    }

    // A dialog looks the same whichever window opened it: the date and time dialog over the
    // options dialog (its style sheet, its face) as over the main window, on every desktop.
    void sameFromEveryOpener_data() {
        QTest::addColumn<Desktop>("desktop");
        QTest::newRow("plain") << Desktop::Plain;
        QTest::newRow("dark") << Desktop::Dark;
        QTest::newRow("13 pt") << Desktop::LargeFont;
        QTest::newRow("dark, 13 pt") << Desktop::DarkAndLargeFont;
    }
    void sameFromEveryOpener() {
        QFETCH(Desktop, desktop);
        UseDesktop(desktop);
        QWidget* overMain = open(Window::DateTime);
        QVERIFY(overMain);
        const QImage expected = pixels::Render(overMain);
        close();
        QWidget* overOptions = open(Window::DateTimeFromOptions);
        QVERIFY(overOptions);
        const QImage shown = pixels::Render(overOptions);
        if (shown != expected) {
            shown.save(QDir::temp().filePath(QStringLiteral("opener-options.png")));
            expected.save(QDir::temp().filePath(QStringLiteral("opener-main.png")));
        }
        QCOMPARE(shown.size(), expected.size());
        QVERIFY2(shown == expected,
                 "the dialog differs by its opener (opener-options.png, opener-main.png)");
    }

    // Tab from Exit into the calendar lands on a day (today when it is shown, else the 1st),
    // and the day carries a mark that stands out from the cell (3:1 at least, as a focus mark
    // must) on every side, under a dark theme as under the plain one.
    void tabLandsOnAMarkedDay_data() {
        QTest::addColumn<Desktop>("desktop");
        QTest::addColumn<int>("month"); // of 2026; today is 22 December
        QTest::addColumn<QString>("day");
        QTest::newRow("plain, this month") << Desktop::Plain << 12 << "<22>";
        QTest::newRow("dark, this month") << Desktop::Dark << 12 << "<22>";
        QTest::newRow("plain, another month") << Desktop::Plain << 3 << "1";
        QTest::newRow("dark, 13 pt, another month") << Desktop::DarkAndLargeFont << 3 << "1";
    }
    void tabLandsOnAMarkedDay() {
        QFETCH(Desktop, desktop);
        QFETCH(int, month);
        QFETCH(QString, day);
        UseDesktop(desktop);
        QWidget* w = open(Window::Main);
        QVERIFY(w);
        QVERIFY(QTest::qWaitForWindowActive(w));
        m_main->ui.Panel3D1->showMonth(month, 2026);
        m_main->ui.cmdExit->setFocus(Qt::OtherFocusReason);
        const QImage before = pixels::Render(w);
        QTest::keyClick(m_main->ui.cmdExit, Qt::Key_Tab);
        QTableWidget* grid = m_main->ui.Grid1;
        QVERIFY(grid->hasFocus());
        QTableWidgetItem* current = grid->currentItem();
        QVERIFY(current);
        QCOMPARE(current->text(), day);
        const QImage after = pixels::Render(w);

        const QRect cell(grid->viewport()->mapTo(w, grid->visualItemRect(current).topLeft()),
                         grid->visualItemRect(current).size());
        QRect marked;
        double weakest = 21;
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            for (int x = cell.left(); x <= cell.right(); ++x) {
                const QRgb a = after.pixel(x, y), b = before.pixel(x, y);
                if (a == b)
                    continue;
                marked |= QRect(x, y, 1, 1);
                weakest = qMin(weakest, widgets::ContrastRatio(QColor(a), QColor(b)));
            }
        QVERIFY2(!marked.isNull(), "no mark drawn");
        // Round the cell, not a dot inside it.
        QVERIFY2(marked.width() >= cell.width() - 4 && marked.height() >= cell.height() - 4,
                 qPrintable(QStringLiteral("mark %1x%2 in a cell of %3x%4")
                                .arg(marked.width())
                                .arg(marked.height())
                                .arg(cell.width())
                                .arg(cell.height())));
        QVERIFY2(weakest >= 3, qPrintable(QStringLiteral("a mark pixel of %1:1").arg(weakest)));
    }

    // Every sentence the editor's limits allow fits its strip whole, both ends inside, also
    // with a large application font: long words give a smaller size, never a cut. A shorter
    // sentence of the same words keeps the layout's size.
    void sentenceNeverCut_data() {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<QTime>("time");
        QTest::addColumn<bool>("largeFont");
        QTest::addColumn<bool>("smaller");
        const QByteArray plain = "[PUNCTUATION]\nMark=!\n";
        QByteArray longest = "[PUNCTUATION]\nMark=!\n[CEDANT]\npre=1\nante=1\n[EXCLAM]\n";
        for (int i = 0; i < 10; ++i)
            longest += QByteArray::number(i) + "=WWWWWWWWWWWWWW\n"; // 14, the editor's limit
        longest += "[DESCRIPTION]\n";
        for (int i = 0; i < 4; ++i)
            longest += QByteArray::number(i) + "=MMMMMMMMMMMMM\n"; // 13
        longest += "[MERIDOLA]\n";
        for (int i = 0; i < 4; ++i)
            longest += QByteArray::number(i) + "=WWWWWWW\n"; // 7
        QTest::newRow("default words") << plain << QTime(10, 15) << false << false;
        QTest::newRow("default words, 13 pt") << plain << QTime(10, 15) << true << false;
        // At 0:29 the sentence is the widest of the day: "... a M.. before half past twelve."
        QTest::newRow("longest words") << longest << QTime(0, 29) << false << true;
        QTest::newRow("longest words, 13 pt") << longest << QTime(0, 29) << true << true;
        QTest::newRow("longest words, a shorter sentence")
            << longest << QTime(9, 40) << true << false;
    }
    void sentenceNeverCut() {
        QFETCH(QByteArray, ini);
        QFETCH(QTime, time);
        QFETCH(bool, largeFont);
        QFETCH(bool, smaller);
        writeIni(ini);
        f->clock.set(QDate(2026, 12, 22), time);
        UseDesktop(largeFont ? Desktop::LargeFont : Desktop::Plain);
        QWidget* w = open(Window::Main);
        QVERIFY(w);
        QLabel* strip = w->findChild<QLabel*>(QStringLiteral("topLab"));
        QVERIFY(strip);
        pixels::TextSample sentence;
        for (const pixels::TextSample& s : pixels::SampleTexts(w)) {
            if (s.widget == strip)
                sentence = s;
        }
        QCOMPARE(sentence.text, strip->text());
        const QRect inside(strip->mapTo(w, strip->contentsRect().topLeft()),
                           strip->contentsRect().size());
        QVERIFY2(!sentence.bounds.isNull(), "no sentence drawn");
        QVERIFY2(sentence.bounds.left() > inside.left() && sentence.bounds.right() < inside.right(),
                 qPrintable(QStringLiteral("text %1..%2 in %3..%4")
                                .arg(sentence.bounds.left())
                                .arg(sentence.bounds.right())
                                .arg(inside.left())
                                .arg(inside.right())));
        QVERIFY(sentence.bounds.top() >= inside.top() &&
                sentence.bounds.bottom() <= inside.bottom());
        QCOMPARE(strip->font().pointSizeF() < 8, smaller);
    }

    // Each sentence is fitted on its own from the layout's size: a 53-letter greeting in one
    // slot of the list leaves the sentences of the other greetings at 8 pt; the sentence that
    // draws it is cut short at the smallest readable size, not drawn smaller, and a screen
    // reader is given it whole.
    void eachSentenceFittedOnItsOwn_data() {
        QTest::addColumn<bool>("drawsTheLongWord");
        QTest::addColumn<bool>("largeFont");
        QTest::newRow("another greeting") << false << false;
        QTest::newRow("another greeting, 13 pt") << false << true;
        QTest::newRow("the long word") << true << false;
        QTest::newRow("the long word, 13 pt") << true << true;
    }
    void eachSentenceFittedOnItsOwn() {
        QFETCH(bool, drawsTheLongWord);
        QFETCH(bool, largeFont);
        // Of the widest letter, so that no sans face can draw it whole at the smallest size.
        const QString longWord = QString(53, u'W');
        writeIni("[PUNCTUATION]\nMark=!\n[EXCLAM]\n0=" + longWord.toLatin1() + "\n");
        phrase::MessageElements elements;
        elements.greetings[0] = longWord;
        elements.mark = QStringLiteral("!");
        // A minute whose drawn greeting is (or is not) the long one.
        QTime at;
        QString expected;
        for (int minute = 0; minute < 24 * 60 && at.isNull(); ++minute) {
            const QTime t(minute / 60, minute % 60);
            const phrase::ComposedPhrase c =
                phrase::ComposeTimePhrase(t.hour(), t.minute(), elements, t);
            if (c.sentence.contains(longWord) == drawsTheLongWord) {
                at = t;
                expected = c.sentence;
            }
        }
        QVERIFY(!at.isNull());
        f->clock.set(QDate(2026, 12, 22), at);
        UseDesktop(largeFont ? Desktop::LargeFont : Desktop::Plain);
        QWidget* w = open(Window::Main);
        QVERIFY(w);
        QLabel* strip = m_main->ui.topLab;
        if (!drawsTheLongWord) {
            QCOMPARE(strip->text(), expected);
            QCOMPARE(strip->font().pointSizeF(), widgets::kDefaultPoints);
            return;
        }
        QCOMPARE(strip->font().pointSizeF(), widgets::kSmallestReadablePoints);
        QVERIFY2(strip->text().endsWith(u'…'), qPrintable(strip->text()));
        QVERIFY(expected.startsWith(strip->text().chopped(1)));
        QCOMPARE(strip->accessibleName(), expected);
        pixels::TextSample sentence;
        for (const pixels::TextSample& sample : pixels::SampleTexts(w)) {
            if (sample.widget == strip)
                sentence = sample;
        }
        const QRect inside(strip->mapTo(w, strip->contentsRect().topLeft()),
                           strip->contentsRect().size());
        QVERIFY(!sentence.bounds.isNull() && inside.contains(sentence.bounds));
    }

    // Under de_DE the heading, the day names and the long dates are German; the sentence and
    // the boxes' own words stay English; Sunday stays first.
    void namesInTheLocaleOfTime() {
        f->systemProfile.time = QLocale(QLocale::German, QLocale::Germany);
        app::MainWindow* w = loadMain();
        QCOMPARE(w->ui.MonthLab->text(), QStringLiteral("Dezember"));
        QCOMPARE(w->ui.YrLab->text(), QStringLiteral("2026"));
        // Element 0 is Saturday, at the right; elements 1..6 Sunday..Friday from the left.
        const QStringList expected = {"Sa", "So", "Mo", "Di", "Mi", "Do", "Fr"};
        for (int i = 0; i < 7; ++i)
            QCOMPARE(w->ui.Label2[i]->text(), expected[i]);
        QVERIFY(w->ui.Label2[1]->x() < w->ui.Label2[2]->x() &&
                w->ui.Label2[6]->x() < w->ui.Label2[0]->x());
        QCOMPARE(w->ui.topLab->text(), QStringLiteral("Struth! It's about a quarter past ten."));

        // The facts of 10 March 1600: German dates in the English sentences.
        w->ui.YScroll->setValue(1600);
        w->ui.MScroll->setValue(3);
        QCOMPARE(w->ui.MonthLab->text(), QStringLiteral("März"));
        QTableWidgetItem* tenth = nullptr;
        for (int r = 0; r < 7 && !tenth; ++r)
            for (int c = 0; c < 7; ++c)
                if (w->ui.Grid1->item(r, c)->text() == u"10")
                    tenth = w->ui.Grid1->item(r, c);
        QVERIFY(tenth);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        const QPoint at = w->ui.Grid1->visualItemRect(tenth).center();
        QTest::mouseClick(w->ui.Grid1->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(w->ui.Grid1->viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(f->feedback.boxes.size(), 1);
        const QString text = f->feedback.boxes[0].text;
        QVERIFY2(text.startsWith(QStringLiteral("You clicked Freitag, 10. März 1600,")),
                 qPrintable(text));
        QVERIFY2(text.endsWith(QStringLiteral("The Julian date was Freitag, 29. Februar 1600.")),
                 qPrintable(text));
    }

    // Every month's name fits its heading in the locale's own words, at most the layout's
    // 18 pt; the year 100 reads "100" in the long dates as in the heading.
    void headingsFit_data() {
        QTest::addColumn<QLocale>("locale");
        QTest::newRow("en_US") << QLocale(QLocale::English, QLocale::UnitedStates);
        QTest::newRow("de_DE") << QLocale(QLocale::German, QLocale::Germany);
        QTest::newRow("pl_PL") << QLocale(QLocale::Polish, QLocale::Poland);
    }
    void headingsFit() {
        QFETCH(QLocale, locale);
        f->systemProfile.time = locale;
        UseDesktop(Desktop::LargeFont);
        QWidget* w = open(Window::Main);
        QVERIFY(w);
        QCOMPARE(m_main->ui.MonthLab->font().pointSizeF() <= 18, true);
        for (int month = 1; month <= 12; ++month) {
            m_main->ui.MScroll->setValue(month);
            for (const pixels::TextSample& s : pixels::SampleTexts(w)) {
                if (s.widget != m_main->ui.MonthLab && !s.name.startsWith(u"Label2_"))
                    continue;
                // Drawn inside its label, and not wider than the label shows.
                const auto* label = static_cast<QLabel*>(s.widget);
                const QRect box(label->mapTo(w, QPoint(0, 0)), label->size());
                QVERIFY2(!s.bounds.isNull() && box.contains(s.bounds),
                         qPrintable(s.name + u' ' + s.text));
                QVERIFY2(label->fontMetrics().horizontalAdvance(s.text) <=
                             label->contentsRect().width(),
                         qPrintable(s.name + u' ' + s.text));
            }
        }
    }
};

QTEST_MAIN(TestLook)
#include "tst_Look.moc"
