// The real program as a screen reader and a keyboard user meet it: its accessible tree read
// over AT-SPI (at-spi2-core on a private session bus, the program's bridge switched on), and
// keys typed with xdotool on the test's own X server. The clock of the program starts at
// Thursday, 24 December 2026, 10:14:35 (libfaketime); it cannot set the real one. Its locale
// is C.UTF-8.
#include "support/ScreenReaderFixture.h"

#include <QCoreApplication>
#include <QTest>

#include <fstream>

namespace {

// Whether `b` comes before `a` when the screen is read line by line, left to right: `b` lies
// on a line above `a`, or on the same line further left.
bool ReadsBefore(const QRect& b, const QRect& a) {
    const int sameLine = std::min(a.height(), b.height()) / 2;
    if (std::abs(a.center().y() - b.center().y()) <= sameLine)
        return b.left() < a.left();
    return b.center().y() < a.center().y();
}

} // namespace

class TestScreenReader : public ScreenReaderFixture {
    Q_OBJECT

private slots:
    void initTestCase() { startSession(); }
    void init() { startProgram(); }
    void cleanup() { stopProgram(); }

    // The main window is a frame titled as on the screen; the options dialog is a dialog with
    // a name of its own (its caption is the main window's).
    void windowsAreFrames() {
        QCOMPARE(windows(), QStringList{QStringLiteral("frame: Meridola!")});
        QVERIFY(key("alt+o"));
        QVERIFY(xtest::WaitUntil([&] {
            return !windowWith(QStringLiteral("push button"), QStringLiteral("Finished")).isNull();
        }));
        const Ref options = windowWith(QStringLiteral("push button"), QStringLiteral("Finished"));
        QCOMPARE(r().label(options), QStringLiteral("dialog: Options"));
    }

    // The grid says which month it shows, also after the bars moved it.
    void gridNamedByItsMonth_data() {
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QString>("name");
        QTest::newRow("at start") << QStringList{} << "December 2026";
        QTest::newRow("year bar Right") << QStringList{"Right"} << "December 2027";
        QTest::newRow("year bar Page Up") << QStringList{"Prior"} << "December 2016";
        QTest::newRow("month bar Right") << QStringList{"Tab", "Right"} << "January 2027";
        QTest::newRow("month bar Left twice")
            << QStringList{"Tab", "Left", "Left"} << "October 2026";
    }
    void gridNamedByItsMonth() {
        QFETCH(QStringList, keys);
        QFETCH(QString, name);
        for (const QString& k : keys)
            QVERIFY(key(k.toStdString()));
        QString seen;
        QVERIFY2(xtest::WaitUntil([&] {
                     seen = r().name(grid());
                     return seen == name;
                 }),
                 qPrintable(seen));
    }

    // The column headers are the day names, Sunday first, as the row above the grid.
    void columnHeadersAreDayNames() {
        QStringList headers;
        for (const Ref& c : r().children(grid())) {
            if (r().roleName(c) == QLatin1String("column header"))
                headers << r().name(c);
        }
        QCOMPARE(headers, (QStringList{"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday",
                                       "Friday", "Saturday"}));
    }

    // Each day is named by its number, without the marks the screen puts around today; today
    // says so. Each is described by its full date.
    void daysNamedWithoutMarks() {
        QStringList names;
        for (const Ref& c : r().children(grid())) {
            if (r().roleName(c) == QLatin1String("cell") && !r().name(c).isEmpty())
                names << r().name(c);
        }
        QStringList expected;
        for (int d = 1; d <= 31; ++d)
            expected << (d == 24 ? QStringLiteral("24, today") : QString::number(d));
        QCOMPARE(names, expected);
        const auto today = r().find(grid(), QStringLiteral("cell"), QStringLiteral("24, today"));
        QVERIFY(today);
        QCOMPARE(r().description(*today), QStringLiteral("Thursday, 24 December 2026"));
    }

    // Within each window and panel, the controls come in the order of the screen, line by
    // line and left to right: the day names Sunday to Saturday, the bars beside their captions.
    void controlsInReadingOrder() {
        const Ref w = mainWindow();
        int checked = 0;
        for (const Ref& container : r().descendants(w)) {
            const QString role = r().roleName(container);
            if (role == QLatin1String("table"))
                continue; // its cells come row by row from the table itself
            const QList<Ref> kids = r().children(container);
            for (qsizetype i = 1; i < kids.size(); ++i) {
                const QRect a = r().extents(kids[i - 1]);
                const QRect b = r().extents(kids[i]);
                if (a.isEmpty() || b.isEmpty())
                    continue;
                QVERIFY2(!ReadsBefore(b, a),
                         qPrintable(r().label(kids[i]) + QStringLiteral(" is read after ") +
                                    r().label(kids[i - 1])));
                ++checked;
            }
        }
        QVERIFY(checked >= 15);
        QStringList dayLabels;
        const auto panel = r().parent(grid());
        for (const Ref& c : r().children(panel)) {
            const QString n = r().name(c);
            if (r().roleName(c) == QLatin1String("label") && n.size() == 3 &&
                n != QLatin1String("Dec"))
                dayLabels << n;
        }
        QCOMPARE(dayLabels, (QStringList{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"}));
    }

    // Tab goes round the six controls in their order and never stays in the grid; Shift+Tab
    // goes the other way.
    void tabGoesRound() {
        const QStringList order{
            "scroll bar: Years:", "spin box: Months:",    "push button: Options",
            "push button: Exit",  "table: December 2026", "push button: Today"};
        QString seen;
        for (int i = 1; i <= 12; ++i) {
            QVERIFY(key("Tab"));
            QVERIFY2(focusBecomes(order[i % 6], &seen),
                     qPrintable(QStringLiteral("Tab %1: %2").arg(i).arg(seen)));
        }
        for (int i = 11; i >= 0; --i) {
            QVERIFY(key("shift+Tab"));
            QVERIFY2(focusBecomes(order[i % 6], &seen),
                     qPrintable(QStringLiteral("Shift+Tab to %1: %2").arg(i).arg(seen)));
        }
    }

    // In the grid the arrow keys move the current day; Tab then leaves it for today.
    void arrowsMoveWithinTheGrid() {
        for (int i = 0; i < 4; ++i)
            QVERIFY(key("Tab"));
        QString seen;
        QVERIFY2(focusBecomes(QStringLiteral("table: December 2026"), &seen), qPrintable(seen));
        // Tab lands on today; a row up is a week before, one to the left the day before that.
        const auto currentDay = [&](const QString& name) {
            return xtest::WaitUntil([&] {
                const auto cell = r().find(grid(), QStringLiteral("cell"), name);
                return cell && r().hasState(*cell, atspi::Focused);
            });
        };
        QVERIFY(currentDay(QStringLiteral("24, today")));
        QVERIFY(key("Up"));
        QVERIFY(currentDay(QStringLiteral("17")));
        QVERIFY(key("Left"));
        QVERIFY(currentDay(QStringLiteral("16")));
        QVERIFY2(focusBecomes(QStringLiteral("table: December 2026"), &seen), qPrintable(seen));
        QVERIFY(key("Tab"));
        QVERIFY2(focusBecomes(QStringLiteral("push button: Today"), &seen), qPrintable(seen));
    }

    // Return and Enter press the focused button, as Space does.
    void returnPressesTheFocusedButton_data() {
        QTest::addColumn<QString>("key");
        QTest::newRow("Return") << "Return";
        QTest::newRow("Enter") << "KP_Enter";
        QTest::newRow("Space") << "space";
    }
    void returnPressesTheFocusedButton() {
        QFETCH(QString, key);
        QVERIFY(this->key("Tab"));
        QVERIFY(this->key("Tab"));
        QString seen;
        QVERIFY2(focusBecomes(QStringLiteral("push button: Options"), &seen), qPrintable(seen));
        QVERIFY(this->key(key.toStdString()));
        QVERIFY(xtest::WaitUntil([&] {
            return !windowWith(QStringLiteral("push button"), QStringLiteral("Finished")).isNull();
        }));
        // In the options dialog too: Finished takes the key and shows the main window again.
        QVERIFY2(tabTo(QStringLiteral("push button: Finished"), 40), qPrintable(tree()));
        QVERIFY(this->key(key.toStdString()));
        QVERIFY(xtest::WaitUntil([&] { return !mainWindow().isNull(); }));
        QCOMPARE(windows(), QStringList{QStringLiteral("frame: Meridola!")});
    }

    // Return on Exit ends the program.
    void returnOnExitEnds() {
        for (int i = 0; i < 3; ++i)
            QVERIFY(key("Tab"));
        QString seen;
        QVERIFY2(focusBecomes(QStringLiteral("push button: Exit"), &seen), qPrintable(seen));
        QVERIFY(key("Return"));
        QVERIFY(xtest::WaitUntil([&] { return !session()->programRunning(); }));
    }

    // Escape in the options dialog does what Finished does.
    void escapeFinishesTheOptions() {
        QVERIFY(key("alt+o"));
        QVERIFY(xtest::WaitUntil([&] {
            return !windowWith(QStringLiteral("push button"), QStringLiteral("Finished")).isNull();
        }));
        QVERIFY(key("Escape"));
        QVERIFY(xtest::WaitUntil([&] { return !mainWindow().isNull(); }));
        QCOMPARE(windows(), QStringList{QStringLiteral("frame: Meridola!")});
    }

    // The date and time dialog from the keyboard (System in the options): Return presses its
    // focused Cancel, Escape closes it as Cancel does; the options dialog is there again.
    // (OK is never pressed here.)
    void dateDialogFromTheKeyboard_data() {
        QTest::addColumn<bool>("escape");
        QTest::newRow("Return on Cancel") << false;
        QTest::newRow("Escape") << true;
    }
    void dateDialogFromTheKeyboard() {
        QFETCH(bool, escape);
        QVERIFY(key("alt+o"));
        QVERIFY(xtest::WaitUntil([&] {
            return !windowWith(QStringLiteral("push button"), QStringLiteral("Finished")).isNull();
        }));
        QVERIFY(key("alt+s"));
        QVERIFY(xtest::WaitUntil([&] {
            return !window(QStringLiteral("dialog"), QStringLiteral("MERIDOLA ©")).isNull() ||
                   !windowWith(QStringLiteral("push button"), QStringLiteral("Cancel")).isNull();
        }));
        if (escape) {
            QVERIFY(key("Escape"));
        } else {
            QVERIFY2(tabTo(QStringLiteral("push button: Cancel"), 12), qPrintable(tree()));
            QVERIFY(key("Return"));
        }
        QVERIFY2(
            xtest::WaitUntil([&] {
                return windowWith(QStringLiteral("push button"), QStringLiteral("Cancel")).isNull();
            }),
            qPrintable(tree()));
        QVERIFY(!windowWith(QStringLiteral("push button"), QStringLiteral("Finished")).isNull());
    }

    // The year's leap-year fact without a mouse: the year label's action, and Y on the grid.
    void leapYearFromTheKeyboard_data() {
        QTest::addColumn<bool>("byAction");
        QTest::newRow("the label's action") << true;
        QTest::newRow("Y on the grid") << false;
    }
    void leapYearFromTheKeyboard() {
        QFETCH(bool, byAction);
        if (byAction) {
            const auto year =
                r().find(mainWindow(), QStringLiteral("label"), QStringLiteral("2026"));
            QVERIFY(year);
            const QList<atspi::Reader::Action> actions = r().actions(*year);
            QCOMPARE(actions.size(), 1);
            QCOMPARE(actions[0].name, QStringLiteral("Press"));
            QCOMPARE(actions[0].description,
                     QStringLiteral("Tells whether the year is a leap year"));
            QVERIFY(r().doAction(*year, 0));
        } else {
            for (int i = 0; i < 4; ++i)
                QVERIFY(key("Tab"));
            QString seen;
            QVERIFY2(focusBecomes(QStringLiteral("table: December 2026"), &seen), qPrintable(seen));
            QVERIFY(key("y"));
        }
        const QString fact = QStringLiteral("The year, 2026, is not a leap year.");
        QVERIFY(xtest::WaitUntil([&] {
            for (const Ref& w : r().children(session()->application())) {
                if (r().hasState(w, atspi::Showing) && r().find(w, QStringLiteral("label"), fact))
                    return true;
            }
            return false;
        }));
        QVERIFY(key("Return")); // OK
        QVERIFY(xtest::WaitUntil([&] { return windows().size() == 1; }));
    }
};

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    TestScreenReader t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_ScreenReader.moc"
