// The real program as a screen reader and a keyboard user meet it: its accessible tree read
// over AT-SPI (at-spi2-core on a private session bus, the program's bridge switched on), and
// keys typed with xdotool on the test's own X server. The clock of the program starts at
// Thursday, 24 December 2026, 10:14:35 (libfaketime); it cannot set the real one. Its locale
// is C.UTF-8.
#include "support/AtSpiSession.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QRegularExpression>
#include <QTest>

#include <fstream>

using atspi::Ref;

namespace {

atspi::Session* g_session = nullptr;

QString ProgramPath() {
    return qEnvironmentVariable("MERIDOLA_BINARY_DIR") + QStringLiteral("/meridola");
}

// Whether `b` comes before `a` when the screen is read line by line, left to right: `b` lies
// on a line above `a`, or on the same line further left.
bool ReadsBefore(const QRect& b, const QRect& a) {
    const int sameLine = std::min(a.height(), b.height()) / 2;
    if (std::abs(a.center().y() - b.center().y()) <= sameLine)
        return b.left() < a.left();
    return b.center().y() < a.center().y();
}

// The events the program sends on the accessibility bus, as a screen reader is sent them:
// "<member>:<detail>" ("PropertyChange:accessible-name", "TextChanged:insert", "Focus:").
class EventLog final : public QObject {
    Q_OBJECT

public:
    explicit EventLog(atspi::Reader& r) {
        const QStringList object{"PropertyChange", "StateChanged",         "TextChanged",
                                 "TextCaretMoved", "TextSelectionChanged", "ChildrenChanged"};
        for (const QString& member : object)
            r.connection().connect(QString(), QString(),
                                   QStringLiteral("org.a11y.atspi.Event.Object"), member, this,
                                   SLOT(received(QDBusMessage)));
        r.connection().connect(QString(), QString(), QStringLiteral("org.a11y.atspi.Event.Focus"),
                               QStringLiteral("Focus"), this, SLOT(received(QDBusMessage)));
        r.registerEvents(QStringLiteral("object:"));
        r.registerEvents(QStringLiteral("focus:"));
    }
    // What came since the last look, after `ms` of listening.
    QStringList take(int ms) {
        QTest::qWait(ms);
        return std::exchange(m_events, {});
    }
    static int count(const QStringList& events, const QString& pattern) {
        return int(events.filter(QRegularExpression(pattern)).size());
    }

public slots:
    void received(const QDBusMessage& m) {
        m_events << m.member() + u':' + m.arguments().value(0).toString();
    }

private:
    QStringList m_events;
};

} // namespace

class TestScreenReader : public QObject {
    Q_OBJECT

    atspi::Reader& r() { return g_session->reader(); }

    // The top-level windows of the program that show, as "role: name".
    QStringList windows() {
        QStringList out;
        for (const Ref& w : r().children(g_session->application())) {
            if (r().hasState(w, atspi::Showing))
                out << r().label(w);
        }
        return out;
    }

    Ref window(const QString& role, const QString& name) {
        for (const Ref& w : r().children(g_session->application())) {
            if (r().roleName(w) == role && r().name(w) == name && r().hasState(w, atspi::Showing))
                return w;
        }
        return {};
    }

    // The showing window that holds a control of this role and name.
    Ref windowWith(const QString& role, const QString& name) {
        for (const Ref& w : r().children(g_session->application())) {
            if (r().hasState(w, atspi::Showing) && r().find(w, role, name))
                return w;
        }
        return {};
    }

    Ref mainWindow() { return windowWith(QStringLiteral("scroll bar"), QStringLiteral("Years:")); }

    Ref grid() {
        const auto t = r().find(mainWindow(), QStringLiteral("table"));
        return t ? *t : Ref{};
    }

    QString tree() { return r().dump(g_session->application()); }

    // Waits until the focused object of the program is `expected` ("role: name").
    bool focusBecomes(const QString& expected, QString* seen, int ms = 3000) {
        const bool ok = xtest::WaitUntil(
            [&] {
                *seen = r().focused(g_session->application());
                return *seen == expected;
            },
            ms);
        return ok;
    }

    bool key(const std::string& k) { return g_session->keys({k}); }

    // Tabs until `target` ("role: name") has the focus, at most `presses` times; after each
    // Tab it waits for the focus to move on before it looks.
    bool tabTo(const QString& target, int presses) {
        QString seen = r().focused(g_session->application());
        for (int i = 0; i < presses && seen != target; ++i) {
            const QString before = seen;
            if (!key("Tab"))
                return false;
            xtest::WaitUntil(
                [&] {
                    seen = r().focused(g_session->application());
                    return seen != before;
                },
                3000);
        }
        return seen == target;
    }

private slots:
    void initTestCase() {
        static atspi::Session session;
        std::string why;
        if (!session.start(&why))
            QSKIP(why.c_str());
        g_session = &session;
        // A settings file, so that the start shows no warning about a missing one.
        std::ofstream(session.configDir() + "/MERIDOLA.INI") << "[POSITION]\nCentre=1\n";
    }

    void init() {
        std::string why;
        QVERIFY2(g_session->startProgram(ProgramPath().toStdString(), "@2026-12-24 10:14:35", &why),
                 why.c_str());
        QString seen;
        QVERIFY2(focusBecomes(QStringLiteral("scroll bar: Years:"), &seen), qPrintable(seen));
    }

    void cleanup() {
        if (QTest::currentTestFailed())
            qWarning().noquote() << "The tree at the failure:\n" << tree();
        g_session->stopProgram();
    }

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
        // The current cell starts on the empty seventh row, under the day after the last
        // (Friday): three rows up is Friday the 25th, one to the left today.
        const auto currentDay = [&](const QString& name) {
            return xtest::WaitUntil([&] {
                const auto cell = r().find(grid(), QStringLiteral("cell"), name);
                return cell && r().hasState(*cell, atspi::Focused);
            });
        };
        for (int i = 0; i < 3; ++i)
            QVERIFY(key("Up"));
        QVERIFY(currentDay(QStringLiteral("25")));
        QVERIFY(key("Left"));
        QVERIFY(currentDay(QStringLiteral("24, today")));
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
        QVERIFY(xtest::WaitUntil([&] { return !g_session->programRunning(); }));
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
            for (const Ref& w : r().children(g_session->application())) {
                if (r().hasState(w, atspi::Showing) && r().find(w, QStringLiteral("label"), fact))
                    return true;
            }
            return false;
        }));
        QVERIFY(key("Return")); // OK
        QVERIFY(xtest::WaitUntil([&] { return windows().size() == 1; }));
    }

    // Only the control with the keyboard focus reports focus: a refill of the calendar from
    // the bars or the today button moves no focus into the grid, and a cell is focused only
    // while the grid is ("cell: *" is any cell).
    void focusOnlyWhereTheKeysAre_data() {
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QStringList>("focused");
        QTest::newRow("at start") << QStringList{} << QStringList{"scroll bar: Years:"};
        QTest::newRow("year bar Right")
            << QStringList{"Right"} << QStringList{"scroll bar: Years:"};
        QTest::newRow("year bar Page Up")
            << QStringList{"Prior"} << QStringList{"scroll bar: Years:"};
        QTest::newRow("month bar Right")
            << QStringList{"Tab", "Right"} << QStringList{"spin box: Months:"};
        QTest::newRow("today after a year step")
            << QStringList{"Right", "Tab", "Tab", "Tab", "Tab", "Tab", "Return"}
            << QStringList{"push button: Today"};
        QTest::newRow("in the grid") << QStringList{"Tab", "Tab", "Tab", "Tab", "Up"}
                                     << QStringList{"table: December 2026", "cell: *"};
        QTest::newRow("round the window past the grid")
            << QStringList{"Tab", "Tab", "Tab", "Tab", "Up", "Tab", "Tab"}
            << QStringList{"scroll bar: Years:"};
    }
    void focusOnlyWhereTheKeysAre() {
        QFETCH(QStringList, keys);
        QFETCH(QStringList, focused);
        for (const QString& k : keys)
            QVERIFY(key(k.toStdString()));
        QStringList seen;
        const bool ok = xtest::WaitUntil(
            [&] {
                seen = r().focusedNodes(mainWindow());
                if (seen.size() != focused.size())
                    return false;
                for (qsizetype i = 0; i < seen.size(); ++i) {
                    if (focused[i] != seen[i] &&
                        !(focused[i].endsWith(u'*') && seen[i].startsWith(focused[i].chopped(1))))
                        return false;
                }
                return true;
            },
            3000);
        QVERIFY2(ok, qPrintable(seen.join(QStringLiteral(" | "))));
    }

    // In the grid, Page Up and Page Down show the month before and after on the same day,
    // and the arrows go on past the month's last day into the next month.
    void gridKeysChangeTheMonth_data() {
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QString>("grid");
        QTest::addColumn<QString>("day");
        // From the empty seventh row three rows up is Friday the 25th.
        const QStringList on25{"Up", "Up", "Up"};
        QTest::newRow("Page Down") << (on25 + QStringList{"Next"}) << "January 2027"
                                   << "25";
        QTest::newRow("Page Up") << (on25 + QStringList{"Prior"}) << "November 2026"
                                 << "25";
        QTest::newRow("Right past the 31st")
            << (on25 + QStringList(7, QStringLiteral("Right"))) << "January 2027"
            << "1";
        QTest::newRow("Down past the last week") << (on25 + QStringList{"Down"}) << "January 2027"
                                                 << "1";
    }
    void gridKeysChangeTheMonth() {
        QFETCH(QStringList, keys);
        QFETCH(QString, grid);
        QFETCH(QString, day);
        QVERIFY(tabTo(QStringLiteral("table: December 2026"), 4));
        for (const QString& k : keys)
            QVERIFY(key(k.toStdString()));
        const QStringList expected{QStringLiteral("table: ") + grid,
                                   QStringLiteral("cell: ") + day};
        QStringList seen;
        QVERIFY2(xtest::WaitUntil([&] {
                     seen = r().focusedNodes(mainWindow());
                     return seen == expected;
                 }),
                 qPrintable(seen.join(QStringLiteral(" | "))));
    }

    // What the main window tells beyond its controls' own texts: the sentence as its
    // description, the calendar a named panel (not a window of its own), the month bar the
    // month it shows, the digital clock an action, and the grid's rows no false headers.
    void whatTheMainWindowTells() {
        const Ref w = mainWindow();
        const QList<Ref> top = r().children(w);
        QVERIFY(!top.isEmpty());
        const QString sentence = r().name(top.first()); // topLab, the first line
        QVERIFY2(sentence.contains(QStringLiteral("It's")), qPrintable(sentence));
        QCOMPARE(r().description(w), sentence);
        QCOMPARE(r().label(r().parent(grid())), QStringLiteral("panel: Calendar"));

        const auto months = r().find(w, QStringLiteral("spin box"), QStringLiteral("Months:"));
        QVERIFY(months);
        QCOMPARE(r().text(*months), QStringLiteral("December"));
        QVERIFY(key("Tab"));
        QVERIFY(key("Right"));
        QVERIFY(xtest::WaitUntil([&] { return r().text(*months) == QLatin1String("January"); }));

        for (const Ref& c : r().children(grid())) {
            if (r().roleName(c) == QLatin1String("row header"))
                QVERIFY2(r().name(c).isEmpty(), qPrintable(r().name(c)));
        }

        // The clock (Label1(1)): its action opens the date and time dialog, as a double-click.
        std::optional<Ref> clock;
        for (const Ref& c : r().children(r().parent(grid()))) {
            const QList<atspi::Reader::Action> a = r().actions(c);
            if (a.size() == 1 &&
                a[0].description == QLatin1String("Opens the date and time dialog"))
                clock = c;
        }
        QVERIFY(clock);
        QVERIFY(r().doAction(*clock, 0));
        QVERIFY(xtest::WaitUntil([&] {
            return !windowWith(QStringLiteral("push button"), QStringLiteral("Cancel")).isNull();
        }));
        QVERIFY(key("Escape"));
    }

    // A dialog opens announced at once: built and named before it shows, it sends no name
    // changes as it opens, and the date dialog's explanation is its description alone.
    void dialogsOpenWithoutNameChanges() {
        EventLog log(r());
        log.take(300);
        QVERIFY(key("alt+o"));
        QVERIFY(xtest::WaitUntil([&] {
            return !windowWith(QStringLiteral("push button"), QStringLiteral("Finished")).isNull();
        }));
        QStringList events = log.take(500);
        QCOMPARE(EventLog::count(events, QStringLiteral("^PropertyChange:accessible-name")), 0);
        QCOMPARE(r().label(windowWith(QStringLiteral("push button"), QStringLiteral("Finished"))),
                 QStringLiteral("dialog: Options"));
        QVERIFY(key("alt+s"));
        QVERIFY(xtest::WaitUntil([&] {
            return !window(QStringLiteral("dialog"), QStringLiteral("Date & Time")).isNull();
        }));
        events = log.take(500);
        QCOMPARE(EventLog::count(events, QStringLiteral("^PropertyChange:accessible-name")), 0);
        const Ref dt = window(QStringLiteral("dialog"), QStringLiteral("Date & Time"));
        const QString explanation = QStringLiteral(
            "Sets the system date and time, in the format specified in your WIN.INI file.");
        QCOMPARE(r().description(dt), explanation);
        const auto asLabel = r().find(dt, QStringLiteral("label"), explanation);
        QVERIFY(!asLabel);
        QVERIFY(key("Escape"));
    }

    // The running seconds field is not heard while the user rests on it, and a Tab from
    // field to field sends no selection changes of its own: the focus tells the field.
    void fieldsRestQuietly_data() {
        QTest::addColumn<int>("tabs");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<int>("ms");
        QTest::newRow("resting on the seconds") << 5 << "^Text" << 3500;
        QTest::newRow("a Tab between fields") << 1 << "^TextSelectionChanged" << 1000;
    }
    void fieldsRestQuietly() {
        QFETCH(int, tabs);
        QFETCH(QString, pattern);
        QFETCH(int, ms);
        EventLog log(r());
        QVERIFY(key("alt+o"));
        QVERIFY(xtest::WaitUntil([&] {
            return !windowWith(QStringLiteral("push button"), QStringLiteral("Finished")).isNull();
        }));
        QVERIFY(key("alt+s"));
        QString seen;
        QVERIFY2(focusBecomes(QStringLiteral("text: Month"), &seen), qPrintable(seen));
        if (tabs > 1) {
            for (int i = 0; i < tabs; ++i)
                QVERIFY(key("Tab"));
            QVERIFY2(focusBecomes(QStringLiteral("text: Second"), &seen), qPrintable(seen));
            // The log hears the program: the focus moves were told.
            const QStringList moves = log.take(300);
            QVERIFY2(EventLog::count(moves, QStringLiteral("^Focus:")) > 0,
                     qPrintable(moves.join(u' ')));
        } else {
            log.take(300);
            QVERIFY(key("Tab"));
            QVERIFY2(focusBecomes(QStringLiteral("text: Day"), &seen), qPrintable(seen));
        }
        const QStringList events = log.take(ms);
        QVERIFY2(EventLog::count(events, pattern) == 0, qPrintable(events.join(u' ')));
        QVERIFY(key("Escape"));
    }

    // A list taking the focus has its element focused with it, which a screen reader says
    // with the list; while the list has not the focus, none of its elements is focused. The
    // options dialog opens with the focus in the greetings.
    void listSaysItsElement() {
        QVERIFY(key("alt+o"));
        QVERIFY(xtest::WaitUntil([&] {
            return !windowWith(QStringLiteral("push button"), QStringLiteral("Finished")).isNull();
        }));
        const Ref dlg = windowWith(QStringLiteral("push button"), QStringLiteral("Finished"));
        const QStringList inList{"list: GREETING:", "list item: Struth"};
        QStringList seen;
        QVERIFY2(xtest::WaitUntil([&] {
                     seen = r().focusedNodes(dlg);
                     return seen == inList;
                 }),
                 qPrintable(seen.join(u'|')));
        QVERIFY(key("Tab"));
        QVERIFY2(xtest::WaitUntil([&] {
                     seen = r().focusedNodes(dlg);
                     return seen.size() == 1 && !seen[0].startsWith(QLatin1String("list"));
                 }),
                 qPrintable(seen.join(u'|')));
        QVERIFY(key("shift+Tab"));
        QVERIFY2(xtest::WaitUntil([&] {
                     seen = r().focusedNodes(dlg);
                     return seen == inList;
                 }),
                 qPrintable(seen.join(u'|')));
        QVERIFY(key("Escape"));
    }
};

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    TestScreenReader t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_ScreenReader.moc"
