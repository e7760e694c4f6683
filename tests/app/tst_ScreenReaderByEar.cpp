// What a screen reader hears of the real program, read as it reads it over AT-SPI: which
// objects report the focus after each key, what the windows tell beyond their controls' texts,
// and the events the program sends while a dialog opens and while a field rests. Keys are
// typed with xdotool on the test's own X server (see ScreenReaderFixture.h).
#include "support/ScreenReaderFixture.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QRegularExpression>
#include <QTest>

#include <utility>

namespace {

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
        if (m.member() == QLatin1String("Focus"))
            m_lastFocus = {m.service(), m.path()};
    }

public:
    // The object of the last focus event.
    const atspi::Ref& lastFocus() const { return m_lastFocus; }

private:
    QStringList m_events;
    atspi::Ref m_lastFocus;
};

} // namespace

class TestScreenReaderByEar : public ScreenReaderFixture {
    Q_OBJECT

private slots:
    void initTestCase() { startSession(); }
    void init() { startProgram(); }
    void cleanup() { stopProgram(); }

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
        // Tab comes into the grid on today, Thursday the 24th.
        QTest::newRow("Page Down") << QStringList{"Next"} << "January 2027"
                                   << "24";
        QTest::newRow("Page Up") << QStringList{"Prior"} << "November 2026"
                                 << "24";
        QTest::newRow("Right past the 31st")
            << QStringList(8, QStringLiteral("Right")) << "January 2027"
            << "1";
        QTest::newRow("Down past the last week") << QStringList{"Down", "Down"} << "January 2027"
                                                 << "7";
        QTest::newRow("Left past the 1st")
            << (QStringList(24, QStringLiteral("Left"))) << "November 2026"
            << "30";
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

    // The focus ends on the day or the element: a screen reader says the grid or the list as
    // it takes the focus, then what is current in it (it says no item with a view's focus).
    void focusEndsOnTheItem_data() {
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QString>("item");
        QTest::newRow("Tab into the grid")
            << QStringList{"Tab", "Tab", "Tab", "Tab"} << "cell: 24, today";
        QTest::newRow("the options dialog opens on the greetings")
            << QStringList{"alt+o"} << "list item: Struth";
        QTest::newRow("back into the greetings")
            << QStringList{"alt+o", "Tab", "shift+Tab"} << "list item: Struth";
    }
    void focusEndsOnTheItem() {
        QFETCH(QStringList, keys);
        QFETCH(QString, item);
        EventLog log(r());
        log.take(300);
        for (const QString& k : keys) {
            QVERIFY(key(k.toStdString()));
            log.take(400);
        }
        QString seen;
        QVERIFY2(xtest::WaitUntil(
                     [&] {
                         log.take(50);
                         seen = log.lastFocus().isNull() ? QString() : r().label(log.lastFocus());
                         return seen == item;
                     },
                     3000),
                 qPrintable(seen));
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
    TestScreenReaderByEar t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_ScreenReaderByEar.moc"
