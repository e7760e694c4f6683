// The title-bar message on other programs' windows, against the in-memory desktop: the rules
// of one mark (what is written, what comes back), and the schedule around them (the gap
// between writes, programs that put their own titles back, hidden and destroyed windows,
// the display's token, the record a killed run leaves).
#include "platform/NoopWindowSystem.h"
#include "support/FakeServices.h"
#include "widgets/core/TitleBarMessage.h"
#include "widgets/core/TitleRecord.h"
#include "widgets/core/TitleText.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include <sys/stat.h>

using platform::WindowHandle;
using Change = platform::WakeSources::WatchedChange;
using Timing = widgets::TitleBarMessage::Timing;

namespace {

const QString kNotepad = QStringLiteral("Notepad - LETTER.TXT");
const QString kTenPast = QStringLiteral("about ten past four.");
const QString kSixty =
    QStringLiteral("0123456789abcdefghijklmnopqrstuvwxyz-0123456789ABCDEFGHIJKLMN");
const QString kDigital = QStringLiteral("  < 04:10 pm >");

// The fakes at 16:10 with the message and the desktop, as the main window's tick drives it.
struct Desk {
    fakes::ScopedFakes f;
    std::unique_ptr<widgets::TitleBarMessage> message;
    explicit Desk(const QString& record = QString(), Timing timing = Timing{}) {
        f.clock.set(QDate(2026, 3, 4), QTime(16, 10, 0));
        message = std::make_unique<widgets::TitleBarMessage>(f.services(),
                                                             widgets::TitleRecord(record), timing);
    }
    ~Desk() { message.reset(); } // before the fakes
    // The tick while minimised with the message on, `active` the active window.
    void put(WindowHandle active, int style = 1, const QString& phrase = kTenPast) {
        f.windows.active = active;
        message->follow(active, true, widgets::TitleStyleOf(style), phrase);
    }
    QString& title(WindowHandle w) { return f.windows.windows[w].title; }
};

} // namespace

class TstTitleBarMessage : public QObject {
    Q_OBJECT

private slots:
    void putAndRemove_data();
    void putAndRemove();
    void repeatedPutWritesOnce();
    void givenBackAsStored_data();
    void givenBackAsStored();
    void windowsLeftAlone_data();
    void windowsLeftAlone();
    void parentGetsTheMessage_data();
    void parentGetsTheMessage();
    void vanishedInTheMiddle_data();
    void vanishedInTheMiddle();
    void noWindowSystem();
    void hiddenOrDestroyed_data();
    void hiddenOrDestroyed();
    void renamesAreCoalesced();
    void programThatPutsItsTitleBack();
    void programThatRetitlesItself();
    void onlyTheTokenHolderMarks();
    void recordFollowsEveryWrite();
    void cleanUpAfterCrash_data();
    void cleanUpAfterCrash();
    void untrustedRecord_data();
    void untrustedRecord();
    void randomisedPutAndRemove();
};

void TstTitleBarMessage::putAndRemove_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("phrase");
    QTest::addColumn<QTime>("time");
    QTest::addColumn<QString>("marked");

    const QTime t1610(16, 10);
    QTest::newRow("notepad, phrase")
        << kNotepad << 0 << kTenPast << t1610
        << kNotepad + QStringLiteral("  < It's about ten past four. >");
    QTest::newRow("notepad, digital") << kNotepad << 1 << kTenPast << t1610 << kNotepad + kDigital;
    QTest::newRow("notepad, digital at midnight")
        << kNotepad << -1 << kTenPast << QTime(0, 5) << kNotepad + QStringLiteral("  < 12:05 am >");
    // The whole title is kept, however long.
    QTest::newRow("60 characters") << kSixty << 1 << kTenPast << t1610 << kSixty + kDigital;
    const QString longTitle = QString(300, QLatin1Char('x')) + QStringLiteral(" - Browser");
    QTest::newRow("300 characters") << longTitle << 1 << kTenPast << t1610 << longTitle + kDigital;
    // Whatever a title holds is its own, even what looks like a marker.
    QTest::newRow("own <") << QStringLiteral("a < b - Editor") << 1 << kTenPast << t1610
                           << QStringLiteral("a < b - Editor") + kDigital;
    QTest::newRow("title begins with <") << QStringLiteral("<untitled>") << 1 << kTenPast << t1610
                                         << QStringLiteral("<untitled>") + kDigital;
    QTest::newRow("mail address after two blanks")
        << QStringLiteral("Mail  <john@example.org>") << 1 << kTenPast << t1610
        << QStringLiteral("Mail  <john@example.org>") + kDigital;
    QTest::newRow("looks marked, never was")
        << QStringLiteral("Chat  < 3 new >") << 1 << kTenPast << t1610
        << QStringLiteral("Chat  < 3 new >") + kDigital;
    QTest::newRow("our very marker, from someone else")
        << kNotepad + kDigital << 1 << kTenPast << t1610 << kNotepad + kDigital + kDigital;
    QTest::newRow("trailing blanks kept")
        << QStringLiteral("Foo  ") << 1 << kTenPast << t1610 << QStringLiteral("Foo  ") + kDigital;
    QTest::newRow("a phrase that holds a marker's opening")
        << kNotepad << 0 << QStringLiteral("about  < odd >.") << t1610
        << kNotepad + QStringLiteral("  < It's about  < odd >. >");
    QTest::newRow("unicode title") << QStringLiteral("Überblick – ☃.odt") << 1 << kTenPast << t1610
                                   << QStringLiteral("Überblick – ☃.odt") + kDigital;
}

// Put, then taken off: the title is exactly what it was, however it looked.
void TstTitleBarMessage::putAndRemove() {
    QFETCH(QString, before);
    QFETCH(int, style);
    QFETCH(QString, phrase);
    QFETCH(QTime, time);
    QFETCH(QString, marked);

    Desk d;
    d.f.clock.set(QDate(2026, 3, 4), time);
    const WindowHandle other = d.f.windows.add(QStringLiteral("Other"));
    const WindowHandle h = d.f.windows.add(before);
    d.put(h, style, phrase);
    QCOMPARE(d.title(h), marked);
    QCOMPARE(d.f.windows.titleWrites, 1);
    QCOMPARE(d.message->marked(), h);
    d.message->takeOff();
    QCOMPARE(d.title(h), before);
    QCOMPARE(d.message->marked(), WindowHandle(0));
    QCOMPARE(d.title(other), QStringLiteral("Other"));
    QCOMPARE(d.f.windows.titleWrites, 2);
}

void TstTitleBarMessage::repeatedPutWritesOnce() {
    Desk d;
    const WindowHandle h = d.f.windows.add(kNotepad);
    for (int second = 0; second < 50; ++second) {
        d.f.clock.advance(1); // still 16:10
        d.put(h, 1);
    }
    QCOMPARE(d.f.windows.titleWrites, 1);

    // A new minute: one write for the digital message; the phrase message stays as it is.
    d.f.clock.set(QDate(2026, 3, 4), QTime(16, 11, 0));
    d.put(h, 1);
    QCOMPARE(d.f.windows.titleWrites, 2);
    QCOMPARE(d.title(h), kNotepad + QStringLiteral("  < 04:11 pm >"));
    d.put(h, 0);
    d.f.clock.set(QDate(2026, 3, 4), QTime(16, 12, 0));
    d.put(h, 0);
    QCOMPARE(d.f.windows.titleWrites, 3);
    QCOMPARE(d.title(h), kNotepad + QStringLiteral("  < It's about ten past four. >"));

    // Taking off twice writes once; the user moving on takes it off and puts it on the next.
    d.message->takeOff();
    d.message->takeOff();
    QCOMPARE(d.f.windows.titleWrites, 4);
    const WindowHandle next = d.f.windows.add(QStringLiteral("Calculator"));
    d.put(h, 1);
    d.put(next, 1);
    QCOMPARE(d.title(h), kNotepad);
    QCOMPARE(d.title(next), QStringLiteral("Calculator") + QStringLiteral("  < 04:12 pm >"));
}

// What a window's program stored comes back as it was, form and all, unless the program has
// retitled the window meanwhile: then its new title stays, with only our marker taken off
// where it kept it.
void TstTitleBarMessage::givenBackAsStored_data() {
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("meanwhile"); // what happens while the window is marked
    QTest::addColumn<QString>("retitle");   // the program's new title, if any
    QTest::addColumn<QString>("after");
    QTest::addColumn<QByteArray>("formAfter");

    const QByteArray latin1 = "latin1";
    QTest::newRow("nothing") << kNotepad << QString() << QString() << kNotepad << latin1;
    QTest::newRow("message changes")
        << kNotepad << QStringLiteral("minute") << QString() << kNotepad << latin1;
    QTest::newRow("hidden") << kNotepad << QStringLiteral("hide") << QString() << kNotepad
                            << latin1;
    QTest::newRow("retitled") << kNotepad << QStringLiteral("retitle")
                              << QStringLiteral("Notepad - B.TXT")
                              << QStringLiteral("Notepad - B.TXT") << QByteArray("own");
    QTest::newRow("retitled, keeping our marker")
        << kNotepad << QStringLiteral("retitle") << QStringLiteral("Notepad - B.TXT") + kDigital
        << QStringLiteral("Notepad - B.TXT") << QByteArray();
    QTest::newRow("retitled with a marker-like text of its own")
        << kNotepad << QStringLiteral("retitle") << QStringLiteral("Doc  < y >")
        << QStringLiteral("Doc  < y >") << QByteArray("own");
    QTest::newRow("retitled, then marked again")
        << kNotepad << QStringLiteral("retitle, put") << QStringLiteral("Second")
        << QStringLiteral("Second") << QByteArray("own");
    QTest::newRow("a marker nobody here wrote")
        << kNotepad + kDigital << QString() << QString() << kNotepad + kDigital << latin1;
}

void TstTitleBarMessage::givenBackAsStored() {
    QFETCH(QString, title);
    QFETCH(QString, meanwhile);
    QFETCH(QString, retitle);
    QFETCH(QString, after);
    QFETCH(QByteArray, formAfter);

    Desk d;
    const WindowHandle h = d.f.windows.add(title);
    d.f.windows.windows[h].form = "latin1";
    d.put(h);
    QCOMPARE(d.title(h), title + kDigital);

    if (meanwhile.contains(QLatin1String("minute"))) {
        d.f.clock.set(QDate(2026, 3, 4), QTime(16, 11, 0));
        d.put(h);
        QCOMPARE(d.title(h), kNotepad + QStringLiteral("  < 04:11 pm >"));
    }
    if (meanwhile.contains(QLatin1String("hide")))
        d.f.windows.windows[h].visible = false; // given back all the same
    if (meanwhile.contains(QLatin1String("retitle"))) {
        d.title(h) = retitle;
        d.f.windows.windows[h].form = "own";
    }
    if (meanwhile.contains(QLatin1String("put"))) {
        d.f.clock.advance(5);
        d.put(h);
        QCOMPARE(d.title(h), retitle + QStringLiteral("  < 04:10 pm >"));
    }

    d.message->takeOff();
    QCOMPARE(d.title(h), after);
    QCOMPARE(d.f.windows.windows[h].form, formAfter);
    const int writes = d.f.windows.titleWrites;
    d.message->takeOff();
    QCOMPARE(d.f.windows.titleWrites, writes);
}

void TstTitleBarMessage::windowsLeftAlone_data() {
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("visible");
    QTest::newRow("no title") << QString() << true;
    QTest::newRow("invisible") << kNotepad << false;
}

void TstTitleBarMessage::windowsLeftAlone() {
    QFETCH(QString, title);
    QFETCH(bool, visible);
    Desk d;
    const WindowHandle h = d.f.windows.add(title);
    d.f.windows.windows[h].visible = visible;
    d.put(h);
    d.message->takeOff();
    QCOMPARE(d.title(h), title);
    QCOMPARE(d.f.windows.titleWrites, 0);
    QCOMPARE(d.f.wake.watched, WindowHandle(0));
}

void TstTitleBarMessage::parentGetsTheMessage_data() {
    QTest::addColumn<QString>("parentTitle");
    QTest::addColumn<bool>("parentVisible");
    QTest::addColumn<bool>("toParent");
    QTest::newRow("titled visible parent") << kNotepad << true << true;
    QTest::newRow("parent without title") << QString() << true << false;
    QTest::newRow("invisible parent") << kNotepad << false << false;
}

void TstTitleBarMessage::parentGetsTheMessage() {
    QFETCH(QString, parentTitle);
    QFETCH(bool, parentVisible);
    QFETCH(bool, toParent);
    Desk d;
    const WindowHandle parent = d.f.windows.add(parentTitle);
    d.f.windows.windows[parent].visible = parentVisible;
    const WindowHandle dialog = d.f.windows.add(QStringLiteral("Find"), parent);

    d.put(dialog);
    QCOMPARE(d.title(parent), toParent ? parentTitle + kDigital : parentTitle);
    QCOMPARE(d.title(dialog),
             toParent ? QStringLiteral("Find") : QStringLiteral("Find") + kDigital);
    QCOMPARE(d.f.wake.watched, toParent ? parent : dialog);
    d.message->takeOff();
    QCOMPARE(d.title(parent), parentTitle);
    QCOMPARE(d.title(dialog), QStringLiteral("Find"));
}

void TstTitleBarMessage::vanishedInTheMiddle_data() {
    QTest::addColumn<QString>("when");
    QTest::newRow("before the call") << QString();
    QTest::newRow("at the parent step") << QStringLiteral("parent");
    QTest::newRow("at the visibility test") << QStringLiteral("isVisible");
    QTest::newRow("at the write") << QStringLiteral("setTitle");
}

void TstTitleBarMessage::vanishedInTheMiddle() {
    QFETCH(QString, when);
    Desk d;
    const WindowHandle h = d.f.windows.add(kNotepad);
    const WindowHandle other = d.f.windows.add(QStringLiteral("Other"));
    if (when.isEmpty())
        d.f.windows.remove(h);
    d.f.windows.onCall = [&](const char* call, WindowHandle w) {
        if (w == h && when == QLatin1String(call))
            d.f.windows.remove(h);
    };
    d.put(h);
    d.message->takeOff();
    QVERIFY(!d.f.windows.windows.contains(h));
    QCOMPARE(d.f.windows.titleWrites, 0);
    QCOMPARE(d.message->marked(), WindowHandle(0));
    QCOMPARE(d.title(other), QStringLiteral("Other"));
    d.put(0); // no window at all
    QCOMPARE(d.f.windows.titleWrites, 0);
}

// Where other programs' windows cannot be reached (a Wayland session): nothing happens.
void TstTitleBarMessage::noWindowSystem() {
    platform::NoopWindowSystem none;
    Desk d; // gone before `none`
    d.f.services().windows = &none;
    d.put(0x400001);
    d.message->takeOff();
    d.message->cleanUpAfterCrash();
    QCOMPARE(d.message->marked(), WindowHandle(0));
}

// A marked window that its program hides (closed to a tray, a dialog hidden instead of
// destroyed) gets its title back at once, and carries it when it is shown again; one that is
// destroyed is forgotten.
void TstTitleBarMessage::hiddenOrDestroyed_data() {
    QTest::addColumn<Change>("change");
    QTest::newRow("hidden") << Change::Hidden;
    QTest::newRow("destroyed") << Change::Destroyed;
}

void TstTitleBarMessage::hiddenOrDestroyed() {
    QFETCH(Change, change);
    Desk d;
    const WindowHandle h = d.f.windows.add(kNotepad);
    d.f.windows.windows[h].form = "latin1";
    d.put(h);
    QCOMPARE(d.f.wake.watched, h);
    if (change == Change::Hidden)
        d.f.windows.windows[h].visible = false;
    else
        d.f.windows.remove(h);
    const int writes = d.f.windows.titleWrites;
    d.f.wake.report(change);
    QCOMPARE(d.message->marked(), WindowHandle(0));
    QCOMPARE(d.f.wake.watched, WindowHandle(0));
    if (change == Change::Destroyed) {
        QCOMPARE(d.f.windows.titleWrites, writes);
        return;
    }
    QCOMPARE(d.title(h), kNotepad);
    QCOMPARE(d.f.windows.windows[h].form, QByteArray("latin1"));
    d.put(h); // still active, still hidden: left alone
    QCOMPARE(d.title(h), kNotepad);
    d.f.windows.windows[h].visible = true; // shown again, and the tick comes
    d.f.clock.advance(2);
    d.put(h);
    QCOMPARE(d.title(h), kNotepad + kDigital);
}

// However fast its program renames the marked window, the title is read once per gap and
// written at most once per gap; the message returns within the gap after the last rename.
void TstTitleBarMessage::renamesAreCoalesced() {
    Desk d(QString(), Timing{100, 3, 10000});
    const WindowHandle h = d.f.windows.add(kNotepad);
    d.put(h);
    int reads = 0;
    d.f.windows.onCall = [&](const char* call, WindowHandle) {
        if (qstrcmp(call, "storedTitle") == 0)
            ++reads;
    };
    for (int i = 0; i < 200; ++i) {
        d.title(h) = QStringLiteral("Notepad - %1%").arg(i);
        d.f.wake.report(Change::Renamed);
    }
    QCOMPARE(reads, 0);
    QCOMPARE(d.f.windows.titleWrites, 1);
    QVERIFY(!d.f.wake.renames); // not even asked for while the look is due
    d.f.clock.current = d.f.clock.current.addMSecs(100);
    QTRY_COMPARE(d.title(h), QStringLiteral("Notepad - 199%") + kDigital);
    QCOMPARE(d.f.windows.titleWrites, 2);
    QCOMPARE(reads, 1);
    QVERIFY(d.f.wake.renames);
    // A rename long after the last write is answered at once.
    d.f.clock.advance(5);
    d.title(h) = QStringLiteral("Notepad - done");
    d.f.wake.report(Change::Renamed);
    QCOMPARE(d.title(h), QStringLiteral("Notepad - done") + kDigital);
}

// A program that puts its own title back over the marker every time is not fought: after the
// third time within the window it keeps its title, untouched, until another window has been
// active.
void TstTitleBarMessage::programThatPutsItsTitleBack() {
    Desk d(QString(), Timing{100, 3, 10000});
    const WindowHandle h = d.f.windows.add(kNotepad);
    const WindowHandle other = d.f.windows.add(QStringLiteral("Other"));
    for (int round = 0; round < 6; ++round) {
        d.put(h);
        d.title(h) = kNotepad; // its program at once
        d.f.wake.report(Change::Renamed);
        d.f.clock.current = d.f.clock.current.addMSecs(150);
        QTest::qWait(150);
    }
    QCOMPARE(d.f.windows.titleWrites, 3);
    QCOMPARE(d.title(h), kNotepad);
    QCOMPARE(d.message->marked(), WindowHandle(0));
    d.f.clock.advance(60); // the minute turns, it renames itself: still left alone
    d.put(h);
    d.f.wake.report(Change::Renamed);
    QTest::qWait(150);
    QCOMPARE(d.title(h), kNotepad);
    QCOMPARE(d.f.windows.titleWrites, 3);

    // The user moves elsewhere and back: marked again.
    d.put(other);
    QCOMPARE(d.f.wake.watched, other);
    d.put(h);
    QCOMPARE(d.title(h), kNotepad + QStringLiteral("  < 04:11 pm >"));

    // Left alone again, then destroyed while still the active window: a new window that gets
    // the same id (a window server reuses the ids of programs that ended) is marked.
    for (int round = 0; round < 4; ++round) {
        d.title(h) = kNotepad;
        d.f.wake.report(Change::Renamed);
        d.f.clock.current = d.f.clock.current.addMSecs(150);
        QTest::qWait(150);
    }
    QCOMPARE(d.title(h), kNotepad);
    QCOMPARE(d.f.wake.watched, h); // for its destruction alone
    d.f.wake.report(Change::Destroyed);
    QCOMPARE(d.f.wake.watched, WindowHandle(0));
    d.title(h) = QStringLiteral("Calculator"); // the new window
    d.f.clock.advance(2);
    d.put(h);
    QCOMPARE(d.title(h), QStringLiteral("Calculator  < 04:11 pm >"));
}

// A program that keeps retitling its window (a progress display) is not a fight: its newest
// title carries the message once per gap, and it is never left alone for it.
void TstTitleBarMessage::programThatRetitlesItself() {
    Desk d(QString(), Timing{50, 3, 10000});
    const WindowHandle h = d.f.windows.add(QStringLiteral("Copying 0%"));
    d.put(h);
    for (int i = 1; i <= 100; ++i) {
        d.title(h) = QStringLiteral("Copying %1%").arg(i);
        d.f.wake.report(Change::Renamed);
        d.f.clock.current = d.f.clock.current.addMSecs(20);
        QTest::qWait(2);
        QCoreApplication::processEvents();
    }
    QTRY_COMPARE(d.title(h), QStringLiteral("Copying 100%") + kDigital);
    // 2 s of renames with a gap of 50 ms: at most one write a gap.
    QVERIFY2(d.f.windows.titleWrites <= 1 + 2000 / 50 + 1,
             qPrintable(QString::number(d.f.windows.titleWrites)));
    QVERIFY(d.f.windows.titleWrites >= 3);
    QCOMPARE(d.message->marked(), h);
}

// Only the copy that holds the display's token marks; one that loses it gives back at once,
// one that gains it marks at once.
void TstTitleBarMessage::onlyTheTokenHolderMarks() {
    Desk d;
    const WindowHandle h = d.f.windows.add(kNotepad);
    d.f.wake.token = false;
    d.put(h);
    QCOMPARE(d.title(h), kNotepad);
    d.f.wake.setToken(true);
    QCOMPARE(d.title(h), kNotepad + kDigital);
    d.f.wake.setToken(false);
    QCOMPARE(d.title(h), kNotepad);
    QCOMPARE(d.f.wake.watched, WindowHandle(0));
    // Taken off by the main window meanwhile: gaining the token later marks nothing.
    d.message->takeOff();
    d.f.wake.setToken(true);
    QCOMPARE(d.title(h), kNotepad);
}

// Before each write the record names the window, its title before the first mark, and what
// is about to be written; it goes when the window has its title back, and the file is the
// user's alone.
void TstTitleBarMessage::recordFollowsEveryWrite() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("meridola.titles"));
    Desk d(path);
    const WindowHandle h = d.f.windows.add(kNotepad);
    std::optional<QList<widgets::RecordedTitle>> atWrite;
    d.f.windows.onCall = [&](const char* call, WindowHandle) {
        if (qstrcmp(call, "setTitle") == 0)
            atWrite = widgets::TitleRecord(path).load(QStringLiteral(":fake"));
    };
    d.put(h);
    QVERIFY(atWrite && atWrite->size() == 1);
    QCOMPARE(atWrite->at(0).window, h);
    QCOMPARE(atWrite->at(0).titles, QStringList{kNotepad + kDigital});
    QCOMPARE(atWrite->at(0).markers, QStringList{kDigital});
    QVERIFY(!atWrite->at(0).before.isEmpty());
    struct stat st {};
    QCOMPARE(::stat(QFile::encodeName(path).constData(), &st), 0);
    QCOMPARE(st.st_mode & 0777, 0600u);

    // The next message: recorded beside the last one.
    d.f.clock.set(QDate(2026, 3, 4), QTime(16, 11, 0));
    d.put(h);
    QCOMPARE(atWrite->at(0).titles,
             (QStringList{kNotepad + QStringLiteral("  < 04:11 pm >"), kNotepad + kDigital}));
    d.message->takeOff();
    QVERIFY(!QFile::exists(path));
    d.f.clock.advance(2); // past the gap since the last write
    d.put(h);
    QVERIFY(QFile::exists(path));
    d.message.reset(); // an orderly end
    QVERIFY(!QFile::exists(path));
    QCOMPARE(d.title(h), kNotepad);
}

// A start after a crash: what the record names gets its title back where it still carries
// exactly what was written, or loses only the marker; nothing else is touched.
void TstTitleBarMessage::cleanUpAfterCrash_data() {
    QTest::addColumn<QString>("now"); // the window's title at the start
    QTest::addColumn<bool>("exists");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QByteArray>("formAfter");
    const QString marked = kNotepad + kDigital;
    QTest::newRow("as written") << marked << true << kNotepad << QByteArray("latin1");
    QTest::newRow("the write before it")
        << kNotepad + QStringLiteral("  < 04:09 pm >") << true << kNotepad << QByteArray("latin1");
    QTest::newRow("retitled, marker kept") << QStringLiteral("Notepad - B.TXT") + kDigital << true
                                           << QStringLiteral("Notepad - B.TXT") << QByteArray();
    QTest::newRow("retitled, marker gone")
        << QStringLiteral("Notepad - B.TXT") << true << QStringLiteral("Notepad - B.TXT")
        << QByteArray("own");
    QTest::newRow("a look-alike of another marker")
        << kNotepad + QStringLiteral("  < 11:00 am >") << true
        << kNotepad + QStringLiteral("  < 11:00 am >") << QByteArray("own");
    QTest::newRow("window gone") << marked << false << QString() << QByteArray();
}

void TstTitleBarMessage::cleanUpAfterCrash() {
    QFETCH(QString, now);
    QFETCH(bool, exists);
    QFETCH(QString, after);
    QFETCH(QByteArray, formAfter);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("meridola.titles"));
    fakes::ScopedFakes f;
    const WindowHandle w = f.windows.add(kNotepad);
    f.windows.windows[w].form = "latin1";
    const QByteArray before = f.windows.storedTitle(w).bytes;
    const WindowHandle lookAlike = f.windows.add(kNotepad + kDigital);
    f.windows.windows[w].title = now;
    f.windows.windows[w].form = "own";
    QVERIFY(widgets::TitleRecord(path).save(
        QStringLiteral(":fake"),
        {{w,
          before,
          {kNotepad + kDigital, kNotepad + QStringLiteral("  < 04:09 pm >")},
          {kDigital, QStringLiteral("  < 04:09 pm >")}}}));
    if (!exists)
        f.windows.remove(w);

    // A run that ends before its first frame leaves the record for the next.
    delete new widgets::TitleBarMessage(f.services(), widgets::TitleRecord(path));
    QVERIFY(QFile::exists(path));
    {
        widgets::TitleBarMessage started(f.services(), widgets::TitleRecord(path));
        started.cleanUpAfterCrash();
        QVERIFY(!QFile::exists(path));
        if (exists) {
            QCOMPARE(f.windows.windows[w].title, after);
            QCOMPARE(f.windows.windows[w].form, formAfter);
        }
        QCOMPARE(f.windows.windows[lookAlike].title, kNotepad + kDigital);
    }
    // Cleaned once: a second start finds nothing.
    widgets::TitleBarMessage again(f.services(), widgets::TitleRecord(path));
    const int writes = f.windows.titleWrites;
    again.cleanUpAfterCrash();
    QCOMPARE(f.windows.titleWrites, writes);
}

// A record that cannot be trusted is ignored, with one line on standard error, and never
// leads to a write.
void TstTitleBarMessage::untrustedRecord_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("kind"); // "file", "link", "dir"
    const QByteArray good =
        "{\"format\":\"meridola-marked-titles/1\",\"display\":\":fake\",\"windows\":[{\"window\":"
        "\"400001\",\"before\":\"\",\"titles\":[\"Notepad - LETTER.TXT  < 04:10 pm >\"],"
        "\"markers\":[\"  < 04:10 pm >\"]}]}";
    QTest::newRow("readable by others") << good << 0644 << QStringLiteral("file");
    QTest::newRow("symbolic link") << good << 0600 << QStringLiteral("link");
    QTest::newRow("a folder") << QByteArray() << 0700 << QStringLiteral("dir");
    QTest::newRow("not JSON") << QByteArray("\x00\xff garbage", 10) << 0600
                              << QStringLiteral("file");
    QTest::newRow("another format")
        << QByteArray("{\"format\":\"x\",\"windows\":[]}") << 0600 << QStringLiteral("file");
    QTest::newRow("another display")
        << QByteArray(good).replace(":fake", ":9") << 0600 << QStringLiteral("file");
    QTest::newRow("window id not a number")
        << QByteArray(good).replace("400001", "zz") << 0600 << QStringLiteral("file");
    QTest::newRow("before not base64")
        << QByteArray(good).replace("\"before\":\"\"", "\"before\":\"@@\"") << 0600
        << QStringLiteral("file");
    QTest::newRow("titles not a list")
        << QByteArray(good).replace("\"titles\":[", "\"titles\":7,\"x\":[") << 0600
        << QStringLiteral("file");
    QTest::newRow("too large") << QByteArray(widgets::TitleRecord::kMaxBytes + 1, ' ') << 0600
                               << QStringLiteral("file");
}

void TstTitleBarMessage::untrustedRecord() {
    QFETCH(QByteArray, content);
    QFETCH(int, mode);
    QFETCH(QString, kind);
    fakes::ScopedFakes f;
    const WindowHandle w = f.windows.add(kNotepad + kDigital);
    content.replace("400001", QByteArray::number(w, 16)); // the window the record names
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("meridola.titles"));
    const QString target = kind == u"link" ? dir.filePath(QStringLiteral("elsewhere")) : path;
    if (kind == u"dir") {
        QVERIFY(QDir().mkdir(path));
    } else {
        QFile file(target);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();
        QVERIFY(::chmod(QFile::encodeName(target).constData(), mode_t(mode)) == 0);
        if (kind == u"link")
            QVERIFY(QFile::link(target, path));
    }
    widgets::TitleBarMessage started(f.services(), widgets::TitleRecord(path));
    started.cleanUpAfterCrash();
    QCOMPARE(f.windows.titleWrites, 0);
    QCOMPARE(f.windows.windows[w].title, kNotepad + kDigital);
}

// Put and taken off in a random order while the programs change their titles and windows
// come and go: after every removal, every window has exactly the title its program set.
void TstTitleBarMessage::randomisedPutAndRemove() {
    const quint32 seed = qEnvironmentVariableIsSet("MERIDOLA_SEED")
                             ? quint32(qEnvironmentVariableIntValue("MERIDOLA_SEED"))
                             : 20260304u;
    qInfo("seed %u (set MERIDOLA_SEED to repeat another run)", seed);
    QRandomGenerator rng(seed);
    const QStringList pieces = {kNotepad,
                                QStringLiteral("a < b"),
                                QStringLiteral("<"),
                                QStringLiteral(">"),
                                QStringLiteral(" >"),
                                QStringLiteral("  < "),
                                kDigital,
                                QStringLiteral("x  < y >"),
                                QStringLiteral("   "),
                                QStringLiteral("Überblick – ☃"),
                                kSixty,
                                QStringLiteral("It's"),
                                QStringLiteral("\t")};
    const QStringList phrases = {kTenPast, QStringLiteral("a bit after a quarter past four."),
                                 QStringLiteral("  < odd >"), QStringLiteral(" < x")};
    auto randomTitle = [&] {
        if (rng.bounded(10) == 0)
            return QString();
        QString t;
        for (int n = 1 + int(rng.bounded(3)); n > 0; --n)
            t += pieces[int(rng.bounded(pieces.size()))];
        return t;
    };

    Desk d;
    QHash<WindowHandle, QString> programTitle; // what each program set last
    auto addWindow = [&] {
        const QString t = randomTitle();
        programTitle.insert(d.f.windows.add(t), t);
    };
    for (int i = 0; i < 4; ++i)
        addWindow();
    QString phrase = kTenPast;
    int removals = 0;
    for (int step = 0; step < 5000; ++step) {
        const QList<WindowHandle> live = programTitle.keys();
        const WindowHandle h = live[int(rng.bounded(live.size()))];
        switch (rng.bounded(8)) {
        case 0: { // the program retitles its window, and says so if it is watched
            const QString t = randomTitle();
            d.title(h) = t;
            programTitle[h] = t;
            if (d.f.wake.watched == h)
                d.f.wake.report(Change::Renamed);
            break;
        }
        case 1: // a window closes, another opens
            d.f.windows.remove(h);
            programTitle.remove(h);
            if (d.f.wake.watched == h)
                d.f.wake.report(Change::Destroyed);
            addWindow();
            break;
        case 2: // the clock or the phrase moves on
            d.f.clock.advance(int(rng.bounded(120)));
            phrase = phrases[int(rng.bounded(phrases.size()))];
            break;
        case 3:
        case 4:
        case 5: // the tick, on the active window
            d.put(h, int(rng.bounded(2)), phrase);
            if (!programTitle[h].isEmpty() && d.message->marked() == h)
                QVERIFY(d.title(h).startsWith(programTitle[h]));
            break;
        default: // restored
            d.message->takeOff();
            ++removals;
            for (auto it = programTitle.cbegin(); it != programTitle.cend(); ++it)
                QCOMPARE(d.title(it.key()), it.value());
            break;
        }
    }
    QVERIFY(removals > 1000);
}

QTEST_GUILESS_MAIN(TstTitleBarMessage)
#include "tst_titlebarmessage.moc"
