// The title-bar message on other programs' windows, against the in-memory desktop.
#include "platform/real/NoopWindowSystem.h"
#include "support/FakeServices.h"
#include "winsvc/core/TitleMessage.h"
#include "winsvc/core/TitleText.h"

#include <QRandomGenerator>
#include <QtTest>

using platform::WindowHandle;

namespace {

// The phrase the main window shows, as it hands it to the title-bar message.
QString g_timePhrase;

// Holds neither "<" nor ">", so whatever marker shows up in a test was put there by the code under
// test.
const QString kNotepad = QStringLiteral("Notepad - LETTER.TXT");
const QString kTenPast = QStringLiteral("about ten past four.");
const QString kSixty =
    QStringLiteral("0123456789abcdefghijklmnopqrstuvwxyz-0123456789ABCDEFGHIJKLMN");

} // namespace

// Each test builds a desktop in memory, calls PutTitleMessage on a handle and then looks at the
// stored titles and at titleWrites, the count of titles written. A message is two blanks, "< ",
// the text and " >" at the end of a title; style 0 shows the phrase, while 1 and -1 show the time
// in digits. The tests pin three rules: the program's own title comes back exactly, an unchanged
// message is not written again, and a window that vanishes halfway does no harm to the others.
class TstTitleMessage : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and each data row, so no phrase carries over.
    // Tests that leave it empty use the digital style, which doesn't show it.
    void init() { g_timePhrase.clear(); }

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
    void findWindowByTitle();
    void findMarkedWindow();
    void markerArithmetic_data();
    void markerArithmetic();
    void randomisedPutAndRemove();
};

void TstTitleMessage::putAndRemove_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<bool>("put");
    // 0 wraps the phrase as "It's ...", while 1 and -1 both give the digital time.
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("phrase");
    QTest::addColumn<QTime>("time");
    QTest::addColumn<QString>("after");

    const QTime t1610(16, 10);
    const QString marked = kNotepad + QStringLiteral("  < It's about ten past four. >");
    QTest::newRow("notepad, phrase") << kNotepad << true << 0 << kTenPast << t1610 << marked;
    QTest::newRow("notepad, phrase removed")
        << marked << false << 0 << kTenPast << t1610 << kNotepad;
    QTest::newRow("notepad, digital") << kNotepad << true << 1 << kTenPast << t1610
                                      << kNotepad + QStringLiteral("  < 04:10 pm >");
    // The clock has twelve hours, so five past midnight is 12:05 am and not 00:05. The style is -1
    // here, to show that it counts as digital too.
    QTest::newRow("notepad, digital at midnight")
        << kNotepad << true << -1 << kTenPast << QTime(0, 5)
        << kNotepad + QStringLiteral("  < 12:05 am >");
    QTest::newRow("digital removed") << kNotepad + QStringLiteral("  < 04:10 pm >") << false << 1
                                     << kTenPast << t1610 << kNotepad;
    // The old message is taken off before the new one goes on; otherwise the title would grow with
    // each change.
    QTest::newRow("new phrase replaces the old message")
        << marked << true << 0 << QStringLiteral("a bit after a quarter past four.") << t1610
        << kNotepad + QStringLiteral("  < It's a bit after a quarter past four. >");
    QTest::newRow("digital replaces phrase")
        << marked << true << 1 << kTenPast << t1610 << kNotepad + QStringLiteral("  < 04:10 pm >");

    // The whole title is kept, however long.
    const QString sixtyMarked = kSixty + QStringLiteral("  < It's about ten past four. >");
    QTest::newRow("60 characters, put") << kSixty << true << 0 << kTenPast << t1610 << sixtyMarked;
    QTest::newRow("60 characters, removed")
        << sixtyMarked << false << 0 << kTenPast << t1610 << kSixty;
    // 300 letters and a suffix, to show that the title isn't cut to some fixed length.
    const QString longTitle = QString(300, QLatin1Char('x')) + QStringLiteral(" - Browser");
    QTest::newRow("300 characters, put")
        << longTitle << true << 0 << kTenPast << t1610
        << longTitle + QStringLiteral("  < It's about ten past four. >");

    // A "<" of the title's own is the title's.
    const QString editor = QStringLiteral("a < b - Editor");
    // A single blank stands before this "<", so it doesn't open a message.
    QTest::newRow("own <, put") << editor << true << 0 << kTenPast << t1610
                                << editor + QStringLiteral("  < It's about ten past four. >");
    QTest::newRow("own <, removed") << editor + QStringLiteral("  < It's about ten past four. >")
                                    << false << 0 << kTenPast << t1610 << editor;
    QTest::newRow("title begins with <")
        << QStringLiteral("<untitled>") << true << 0 << kTenPast << t1610
        << QStringLiteral("<untitled>  < It's about ten past four. >");
    // Two blanks and "<" are not enough: the opening needs a blank after the "<" as well, and here
    // a letter follows.
    QTest::newRow("mail address after two blanks")
        << QStringLiteral("Mail  <john@example.org>") << true << 1 << kTenPast << t1610
        << QStringLiteral("Mail  <john@example.org>  < 04:10 pm >");
    // Only the last opening is ours. The earlier "  < y" stays, though it has the same form.
    QTest::newRow("own marker-like text, then ours, removed")
        << QStringLiteral("x  < y  < 04:10 pm >") << false << 1 << kTenPast << t1610
        << QStringLiteral("x  < y");
    // The two blanks of the title and the two of the marker make four in a row. Removing takes
    // exactly two of them, so "Foo  " keeps its own.
    QTest::newRow("trailing blanks kept") << QStringLiteral("Foo  ") << true << 1 << kTenPast
                                          << t1610 << QStringLiteral("Foo    < 04:10 pm >");
    QTest::newRow("trailing blanks back") << QStringLiteral("Foo    < 04:10 pm >") << false << 1
                                          << kTenPast << t1610 << QStringLiteral("Foo  ");
    QTest::newRow("unicode title") << QStringLiteral("Überblick – ☃.odt") << true << 1 << kTenPast
                                   << t1610 << QStringLiteral("Überblick – ☃.odt  < 04:10 pm >");
}

void TstTitleMessage::putAndRemove() {
    QFETCH(QString, before);
    QFETCH(bool, put);
    QFETCH(int, style);
    QFETCH(QString, phrase);
    QFETCH(QTime, time);
    QFETCH(QString, after);

    fakes::ScopedFakes f;
    // The digital message takes its time from this clock, so it is set before the first put.
    f.clock.set(QDate(2026, 3, 4), time);
    g_timePhrase = phrase;
    // A second window, to catch a write that goes to the wrong handle.
    const WindowHandle other = f.windows.add(QStringLiteral("Other"));
    const WindowHandle h = f.windows.add(before);

    winsvc::PutTitleMessage(h, put, style, g_timePhrase);
    QCOMPARE(f.windows.windows[h].title, after);
    // A title that already is what it should be must not be written again. Each row here changes
    // the title, so one write is expected, also where an old message is replaced: taking off and
    // putting on are not two writes.
    QCOMPARE(f.windows.titleWrites, before == after ? 0 : 1);
    QCOMPARE(f.windows.windows[other].title, QStringLiteral("Other"));

    // Putting and then removing gives the title back exactly.
    if (put) {
        // The expected title is the base of the starting one, not the starting one itself, because
        // some rows start with a message. "Notepad - LETTER.TXT  < It's about ten past four. >"
        // must end as "Notepad - LETTER.TXT".
        winsvc::PutTitleMessage(h, false, style, g_timePhrase);
        QCOMPARE(f.windows.windows[h].title, winsvc::TitleBase(before));
    }
}

void TstTitleMessage::repeatedPutWritesOnce() {
    fakes::ScopedFakes f;
    f.clock.set(QDate(2026, 3, 4), QTime(16, 10, 0));
    g_timePhrase = kTenPast;
    const WindowHandle shortTitle = f.windows.add(kNotepad);
    const WindowHandle longTitle = f.windows.add(kSixty);

    // The clock runs from 16:10:01 to 16:10:50, so the digital message stays the same through all
    // fifty rounds.
    for (int second = 0; second < 50; ++second) {
        f.clock.advance(1); // still 16:10
        winsvc::PutTitleMessage(shortTitle, true, 1, g_timePhrase);
        winsvc::PutTitleMessage(longTitle, true, 0, g_timePhrase);
    }
    // One write for each window, from the first round; the other 49 rounds write nothing.
    QCOMPARE(f.windows.titleWrites, 2);

    // A new minute: one write for the digital message; the phrase is unchanged.
    f.clock.set(QDate(2026, 3, 4), QTime(16, 11, 0));
    winsvc::PutTitleMessage(shortTitle, true, 1, g_timePhrase);
    winsvc::PutTitleMessage(longTitle, true, 0, g_timePhrase);
    // Only the digital message depends on the minute, so the third write belongs to the short
    // title.
    QCOMPARE(f.windows.titleWrites, 3);
    QCOMPARE(f.windows.windows[shortTitle].title, kNotepad + QStringLiteral("  < 04:11 pm >"));

    // Removing twice writes once; removing from a window that never had it writes nothing.
    winsvc::PutTitleMessage(longTitle, false, 0, g_timePhrase);
    // The first removal makes the fourth write; this second one finds no message and must add
    // none.
    winsvc::PutTitleMessage(longTitle, false, 0, g_timePhrase);
    QCOMPARE(f.windows.titleWrites, 4);
    QCOMPARE(f.windows.windows[longTitle].title, kSixty);
}

// What a window's program stored comes back as it was after the message is removed, form
// and all, unless the program has retitled the window meanwhile: then its new title stays,
// without our marker.
void TstTitleMessage::givenBackAsStored_data() {
    QTest::addColumn<QString>("title");
    // The form is kept beside the title in the fake. It shows whether the stored title itself came
    // back or only a text that looks the same.
    QTest::addColumn<QByteArray>("form");
    // The steps are found by searching this text for keywords, so one row can name several, as
    // "retitle, put" does.
    QTest::addColumn<QString>("meanwhile"); // what happens while the window is marked
    QTest::addColumn<QString>("retitle");   // the program's new title, if any
    QTest::addColumn<QString>("after");
    QTest::addColumn<QByteArray>("formAfter");

    const QByteArray latin1 = "latin1";
    QTest::newRow("nothing") << kNotepad << latin1 << QString() << QString() << kNotepad << latin1;
    // The second put finds a title that already has our message. What is kept for giving back must
    // still be the program's title, not the marked one.
    QTest::newRow("message changes")
        << kNotepad << latin1 << QStringLiteral("minute") << QString() << kNotepad << latin1;
    QTest::newRow("hidden, then shown")
        << kNotepad << latin1 << QStringLiteral("hide") << QString() << kNotepad << latin1;
    // The new title carries no message, so removing has nothing to do, and the form "own" shows
    // that it wasn't touched.
    QTest::newRow("retitled") << kNotepad << latin1 << QStringLiteral("retitle")
                              << QStringLiteral("Notepad - B.TXT")
                              << QStringLiteral("Notepad - B.TXT") << QByteArray("own");
    // This title looks like one of ours, so its end is taken off: "Doc  < y >" becomes "Doc". That
    // text was never stored by the program, so the form is expected to be empty.
    QTest::newRow("retitled with a marker of its own")
        << kNotepad << latin1 << QStringLiteral("retitle") << QStringLiteral("Doc  < y >")
        << QStringLiteral("Doc") << QByteArray();
    // The second put has to take note of the new title; giving back the first one would undo the
    // program's change.
    QTest::newRow("retitled, then marked again")
        << kNotepad << latin1 << QStringLiteral("retitle, put") << QStringLiteral("Second")
        << QStringLiteral("Second") << QByteArray("own");
    // The window had a message before the first put, so no stored title without one is known. The
    // base is written as plain text, and the old form is not expected back.
    QTest::newRow("a marker left by an earlier run")
        << kNotepad + QStringLiteral("  < 03:59 pm >") << latin1 << QString() << QString()
        << kNotepad << QByteArray();
}

void TstTitleMessage::givenBackAsStored() {
    QFETCH(QString, title);
    QFETCH(QByteArray, form);
    QFETCH(QString, meanwhile);
    QFETCH(QString, retitle);
    QFETCH(QString, after);
    QFETCH(QByteArray, formAfter);

    fakes::ScopedFakes f;
    f.clock.set(QDate(2026, 3, 4), QTime(16, 10, 0));
    const WindowHandle h = f.windows.add(title);
    // Set after add(), so that the form belongs to the title the window starts with.
    f.windows.windows[h].form = form;
    // The digital style needs no phrase, so the last argument is left to its default.
    winsvc::PutTitleMessage(h, true, 1);
    // TitleBase matters for the row that starts with an old message, which must be replaced and
    // not added to.
    QCOMPARE(f.windows.windows[h].title,
             winsvc::TitleBase(title) + QStringLiteral("  < 04:10 pm >"));

    if (meanwhile.contains(QLatin1String("minute"))) {
        // One minute on, the message changes from 04:10 to 04:11, which forces a second write on a
        // marked window.
        f.clock.set(QDate(2026, 3, 4), QTime(16, 11, 0));
        winsvc::PutTitleMessage(h, true, 1);
        QCOMPARE(f.windows.windows[h].title, kNotepad + QStringLiteral("  < 04:11 pm >"));
    }
    if (meanwhile.contains(QLatin1String("hide"))) {
        // A hidden window is passed over, so this removal must leave the message in place. It also
        // mustn't forget the stored title, because the removal further down, once the window is
        // visible again, still has to bring back the form "latin1".
        f.windows.windows[h].visible = false;
        winsvc::PutTitleMessage(h, false, 1);
        QCOMPARE(f.windows.windows[h].title, kNotepad + QStringLiteral("  < 04:10 pm >"));
        f.windows.windows[h].visible = true;
    }
    if (meanwhile.contains(QLatin1String("retitle"))) {
        // Written straight into the fake, as the program itself would do it: the code under test
        // isn't told, and titleWrites doesn't count it.
        f.windows.windows[h].title = retitle;
        f.windows.windows[h].form = "own";
    }
    if (meanwhile.contains(QLatin1String("put")))
        winsvc::PutTitleMessage(h, true, 1);

    // Every row ends with this removal on a visible window, whatever happened before.
    winsvc::PutTitleMessage(h, false, 1);
    QCOMPARE(f.windows.windows[h].title, after);
    QCOMPARE(f.windows.windows[h].form, formAfter);
    // Removing again changes nothing.
    const int writes = f.windows.titleWrites;
    // By now no message is left, so the write count must stand still, also for the row whose title
    // was cut to "Doc".
    winsvc::PutTitleMessage(h, false, 1);
    QCOMPARE(f.windows.titleWrites, writes);
}

// Two conditions, an empty title and an invisible window, each tried with put and with remove.
// Either one alone is enough to leave the window as it is.
void TstTitleMessage::windowsLeftAlone_data() {
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<bool>("put");

    QTest::newRow("no title, put") << QString() << true << true;
    QTest::newRow("no title, remove") << QString() << true << false;
    QTest::newRow("invisible, put") << kNotepad << false << true;
    // The message stays on a hidden window even when its removal is asked for.
    QTest::newRow("invisible marked, remove")
        << kNotepad + QStringLiteral("  < 04:10 pm >") << false << false;
}

void TstTitleMessage::windowsLeftAlone() {
    QFETCH(QString, title);
    QFETCH(bool, visible);
    QFETCH(bool, put);

    fakes::ScopedFakes f;
    const WindowHandle h = f.windows.add(title);
    f.windows.windows[h].visible = visible;
    // The write count is compared as well as the title, since writing the same text again would go
    // unseen in the title alone.
    winsvc::PutTitleMessage(h, put, 1, g_timePhrase);
    QCOMPARE(f.windows.windows[h].title, title);
    QCOMPARE(f.windows.titleWrites, 0);
}

// A message meant for a window with a parent goes to the parent, but only if that has a title and
// is visible. Otherwise the window itself gets it.
void TstTitleMessage::parentGetsTheMessage_data() {
    QTest::addColumn<QString>("parentTitle");
    QTest::addColumn<bool>("parentVisible");
    QTest::addColumn<bool>("toParent");

    QTest::newRow("titled visible parent") << kNotepad << true << true;
    QTest::newRow("parent without title") << QString() << true << false;
    QTest::newRow("invisible parent") << kNotepad << false << false;
}

void TstTitleMessage::parentGetsTheMessage() {
    QFETCH(QString, parentTitle);
    QFETCH(bool, parentVisible);
    QFETCH(bool, toParent);

    fakes::ScopedFakes f;
    f.clock.set(QDate(2026, 3, 4), QTime(16, 10, 0));
    const WindowHandle parent = f.windows.add(parentTitle);
    f.windows.windows[parent].visible = parentVisible;
    // The second argument makes the new window a child of the first.
    const WindowHandle dialog = f.windows.add(QStringLiteral("Find"), parent);
    const QString marker = QStringLiteral("  < 04:10 pm >");

    winsvc::PutTitleMessage(dialog, true, 1, g_timePhrase);
    QCOMPARE(f.windows.windows[parent].title, toParent ? parentTitle + marker : parentTitle);
    // Exactly one of the two windows carries the message; the other keeps its title.
    QCOMPARE(f.windows.windows[dialog].title,
             toParent ? QStringLiteral("Find") : QStringLiteral("Find") + marker);

    // Removing through the dialog takes it from the same window.
    winsvc::PutTitleMessage(dialog, false, 1, g_timePhrase);
    // The removal is given the dialog's handle too and must follow the same path as the put. In
    // all three rows both windows end with the titles they started with.
    QCOMPARE(f.windows.windows[parent].title, parentTitle);
    QCOMPARE(f.windows.windows[dialog].title, QStringLiteral("Find"));
}

void TstTitleMessage::vanishedInTheMiddle_data() {
    // Names the call of the fake during which the window goes away; an empty text means it is gone
    // before the first call.
    QTest::addColumn<QString>("when");
    QTest::newRow("before the call") << QString();
    QTest::newRow("at the parent step") << QStringLiteral("parent");
    QTest::newRow("after reading the title") << QStringLiteral("exists");
    QTest::newRow("at the visibility test") << QStringLiteral("isVisible");
    QTest::newRow("at the write") << QStringLiteral("setTitle");
}

void TstTitleMessage::vanishedInTheMiddle() {
    QFETCH(QString, when);

    fakes::ScopedFakes f;
    const WindowHandle h = f.windows.add(kNotepad);
    const WindowHandle other = f.windows.add(QStringLiteral("Other"));
    if (when.isEmpty())
        f.windows.remove(h);
    // The hook runs inside the fake's calls, so the window disappears between two steps of one
    // PutTitleMessage. It looks at the handle as well, so calls for the other window don't set it
    // off.
    f.windows.onCall = [&](const char* call, WindowHandle w) {
        if (w == h && when == QLatin1String(call))
            f.windows.remove(h);
    };
    winsvc::PutTitleMessage(h, true, 1, g_timePhrase);
    // The removal runs on a handle that is already dead, which must be as harmless as the put.
    winsvc::PutTitleMessage(h, false, 1, g_timePhrase);
    // Asked with contains(), because indexing a map with a missing key would add an entry.
    QVERIFY(!f.windows.windows.contains(h));
    // Also holds for the row "setTitle": a write to a window that has just gone doesn't count as
    // one.
    QCOMPARE(f.windows.titleWrites, 0);
    QCOMPARE(f.windows.windows[other].title, QStringLiteral("Other"));

    // Handle 0 is no window at all.
    winsvc::PutTitleMessage(0, true, 1, g_timePhrase);
    QCOMPARE(f.windows.titleWrites, 0);
}

// Where other programs' windows cannot be reached (the no-op window system of a Wayland
// session): nothing is found and nothing is put.
void TstTitleMessage::noWindowSystem() {
    fakes::ScopedFakes f;
    platform::NoopWindowSystem none;
    // The services are given only a pointer, so the object must live through the calls below.
    platform::services().windows = &none;
    // The handle is merely not 0, so that the call gets past a test for "no window". The call has
    // no result to compare; it only has to return.
    winsvc::PutTitleMessage(0x400001, true, 1, g_timePhrase);
    QCOMPARE(winsvc::FindWindowByTitle(QStringLiteral("notepad")), WindowHandle(0));
    QCOMPARE(winsvc::FindMarkedWindow(), WindowHandle(0));
}

void TstTitleMessage::findWindowByTitle() {
    fakes::ScopedFakes f;
    // An empty desktop gives 0, the handle that stands for no window.
    QCOMPARE(winsvc::FindWindowByTitle(QStringLiteral("<")), WindowHandle(0));

    // An untitled window comes first in the list, so each search has to get past it.
    const WindowHandle untitled = f.windows.add(QString());
    const WindowHandle notepad = f.windows.add(kNotepad);
    const WindowHandle first = f.windows.add(QStringLiteral("Write - A.WRI  < 04:10 pm >"));
    const WindowHandle second = f.windows.add(QStringLiteral("Paint  < 04:10 pm >"));
    Q_UNUSED(untitled);

    // Upper and lower case don't matter, and a part of the title is enough: "letter.txt" finds
    // "Notepad - LETTER.TXT".
    QCOMPARE(winsvc::FindWindowByTitle(QStringLiteral("letter.txt")), notepad);
    // Here "<" is plain text, not a marker. Two titles contain it, and the earlier one in the list
    // is returned.
    QCOMPARE(winsvc::FindWindowByTitle(QStringLiteral("<")), first);
    QCOMPARE(winsvc::FindWindowByTitle(QStringLiteral("paint")), second);
    QCOMPARE(winsvc::FindWindowByTitle(QStringLiteral("Calculator")), WindowHandle(0));
    // In the platform's order: the first of the list wins.
    f.windows.order.move(f.windows.order.indexOf(second), 0);
    // The titles are unchanged and only the order differs, so the answer depends on the list and
    // not on the handles.
    QCOMPARE(winsvc::FindWindowByTitle(QStringLiteral("<")), second);
    // An empty text is in every title: the first titled window.
    QCOMPARE(winsvc::FindWindowByTitle(QString()), second);
}

// Stricter than searching for "<": the three titles added first all contain that sign, but none
// has a complete message, so the answer is 0.
void TstTitleMessage::findMarkedWindow() {
    fakes::ScopedFakes f;
    f.windows.add(QStringLiteral("a < b - Editor"));
    f.windows.add(QStringLiteral("<untitled>"));
    f.windows.add(QStringLiteral("Mail  <john@example.org>"));
    QCOMPARE(winsvc::FindMarkedWindow(), WindowHandle(0));

    const WindowHandle first = f.windows.add(QStringLiteral("Write - A.WRI  < 04:10 pm >"));
    // A phrase message counts as much as a digital one.
    const WindowHandle second = f.windows.add(kNotepad + QStringLiteral("  < It's late. >"));
    QCOMPARE(winsvc::FindMarkedWindow(), first);
    // With both windows marked, moving the second to the front makes it the answer.
    f.windows.order.move(f.windows.order.indexOf(second), 0);
    QCOMPARE(winsvc::FindMarkedWindow(), second);
}

// IsMarkedTitle and TitleBase have to agree: for a title that isn't marked, the base is the title
// unchanged.
void TstTitleMessage::markerArithmetic_data() {
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("marked");
    QTest::addColumn<QString>("base");

    QTest::newRow("plain") << kNotepad << false << kNotepad;
    QTest::newRow("ours") << QStringLiteral("T  < 04:10 pm >") << true << QStringLiteral("T");
    // The opening may stand at the very start, which leaves an empty base.
    QTest::newRow("ours on an empty base") << QStringLiteral("  < 04:10 pm >") << true << QString();
    QTest::newRow("ends with > only")
        << QStringLiteral("a -> b >") << false << QStringLiteral("a -> b >");
    QTest::newRow("opening without closing")
        << QStringLiteral("T  < 04:10 pm") << false << QStringLiteral("T  < 04:10 pm");
    // The opening "  < " and the closing " >" may not share a blank. In "T  < >" the single blank
    // between the signs would have to serve both, so this is no message.
    QTest::newRow("opening overlaps closing")
        << QStringLiteral("T  < >") << false << QStringLiteral("T  < >");
    // Searching from the end gives the base "a  < b"; searching from the start would cut it down
    // to "a".
    QTest::newRow("the last opening counts")
        << QStringLiteral("a  < b  < c >") << true << QStringLiteral("a  < b");
    QTest::newRow("empty") << QString() << false << QString();
}

void TstTitleMessage::markerArithmetic() {
    QFETCH(QString, title);
    QFETCH(bool, marked);
    QFETCH(QString, base);
    QCOMPARE(winsvc::IsMarkedTitle(title), marked);
    QCOMPARE(winsvc::TitleBase(title), base);
}

// Put and remove in a random order while the programs change their titles and windows come
// and go. After every removal, a window whose program set a title that does not itself look
// like our marker has exactly that title again.
void TstTitleMessage::randomisedPutAndRemove() {
    // The seed is fixed unless the environment variable gives another, and it is printed so that a
    // failure can be tied to its seed.
    const quint32 seed = qEnvironmentVariableIsSet("MERIDOLA_SEED")
                             ? quint32(qEnvironmentVariableIntValue("MERIDOLA_SEED"))
                             : 20260304u;
    qInfo("seed %u (set MERIDOLA_SEED to repeat another run)", seed);
    QRandomGenerator rng(seed);

    // Many pieces are parts of a marker, so joining them makes halves, near misses and now and
    // then a whole one: "  < ", "It's" and " >" give "  < It's >", a marked title with an empty
    // base.
    const QStringList pieces = {kNotepad,
                                QStringLiteral("a < b"),
                                QStringLiteral("<"),
                                QStringLiteral(">"),
                                QStringLiteral(" >"),
                                QStringLiteral("  < "),
                                QStringLiteral("  <x>"),
                                QStringLiteral("x  < y >"),
                                QStringLiteral("   "),
                                QStringLiteral("Überblick – ☃"),
                                kSixty,
                                QString(200, QLatin1Char('w')),
                                QStringLiteral("It's"),
                                QStringLiteral("\t")};
    // Some phrases contain the marker's own signs. Although the last opening counts, a title with
    // such a phrase must still lead back to the program's whole title, which the put step below
    // tests.
    const QStringList phrases = {kTenPast, QStringLiteral("a bit after a quarter past four."),
                                 QStringLiteral("  < odd >"), QStringLiteral(" < x"),
                                 QStringLiteral("about <twelve>.")};
    auto randomTitle = [&] {
        // One title in ten is empty, the case in which nothing may be put.
        if (rng.bounded(10) == 0)
            return QString();
        QString t;
        // Joins one to three pieces, as bounded(3) gives 0 to 2.
        for (int n = 1 + int(rng.bounded(3)); n > 0; --n)
            t += pieces[int(rng.bounded(pieces.size()))];
        return t;
    };

    fakes::ScopedFakes f;
    f.clock.set(QDate(2026, 3, 4), QTime(16, 10, 0));
    // The test's own record, kept apart from the fake's titles, which also carry our messages.
    // Every step that adds, removes or retitles a window must change both, or the comparisons
    // below mean nothing.
    QHash<WindowHandle, QString> programTitle; // what each program set last
    auto addWindow = [&] {
        const QString t = randomTitle();
        const WindowHandle h = f.windows.add(t);
        programTitle.insert(h, t);
    };
    for (int i = 0; i < 4; ++i)
        addWindow();

    int removals = 0;
    for (int step = 0; step < 5000; ++step) {
        const QList<WindowHandle> live = programTitle.keys();
        // The number of windows stays at four, since both steps that can take one away add
        // another. The 0 covers an empty list, for which bounded() would have no range.
        const WindowHandle h = live.isEmpty() ? 0 : live[int(rng.bounded(live.size()))];
        // Of the eight equally likely values, four go to the single cases, two to putting and two
        // to removing.
        switch (rng.bounded(8)) {
        case 0: { // the program retitles its window
            if (!h)
                break;
            const QString t = randomTitle();
            // The window may carry our message at this moment, and the new title wipes it out. The
            // next removal must not bring back the title from before.
            f.windows.windows[h].title = t;
            programTitle[h] = t;
            break;
        }
        case 1: // a window closes, another opens
            if (h) {
                // The window closes with its message still on, without a removal first.
                f.windows.remove(h);
                programTitle.remove(h);
            }
            addWindow();
            break;
        case 2: // the clock or the phrase moves on
            // Moves on by 0 to 119 seconds, so the digital message sometimes changes and sometimes
            // doesn't.
            f.clock.advance(int(rng.bounded(120)));
            g_timePhrase = phrases[int(rng.bounded(phrases.size()))];
            break;
        case 3: // a window vanishes while the message is being put
            if (!h)
                break;
            // The handle is captured by value and the rest by reference. The window goes when its
            // existence is asked about, in the middle of the put, and the record loses its entry
            // in the same moment.
            f.windows.onCall = [&, h](const char* call, WindowHandle w) {
                if (w == h && qstrcmp(call, "exists") == 0) {
                    f.windows.remove(h);
                    programTitle.remove(h);
                }
            };
            winsvc::PutTitleMessage(h, true, int(rng.bounded(2)), g_timePhrase);
            // Taken off before the next step; otherwise a later put on the same window would make
            // it vanish unannounced.
            f.windows.onCall = nullptr;
            // The window is replaced only if the hook really removed it.
            if (!f.windows.windows.contains(h))
                addWindow();
            break;
        case 4:
        case 5: { // put, and a second put with the same message writes nothing
            if (!h)
                break;
            // Gives 0 or 1, the phrase or the digital time.
            const int style = int(rng.bounded(2));
            winsvc::PutTitleMessage(h, true, style, g_timePhrase);
            const int writes = f.windows.titleWrites;
            // Style, phrase and clock are the same as a moment ago, so the message is too. This
            // must hold for every title, also an empty one or one that looks marked.
            winsvc::PutTitleMessage(h, true, style, g_timePhrase);
            QCOMPARE(f.windows.titleWrites, writes);
            const QString& own = programTitle[h];
            // Two kinds of title are left out: an empty one gets no message, and one that looks
            // marked loses its end, so its base isn't the whole title.
            if (!own.isEmpty() && !winsvc::IsMarkedTitle(own)) {
                QVERIFY2(winsvc::IsMarkedTitle(f.windows.windows[h].title), qPrintable(own));
                // The title with the message on must lead back to the program's title, whatever
                // "<" signs the title or the phrase contains.
                QCOMPARE(winsvc::TitleBase(f.windows.windows[h].title), own);
            }
            break;
        }
        default: { // remove
            if (!h)
                break;
            // The style is 0 here even if the message was put with 1, as taking it off doesn't
            // depend on its kind. The window may also never have had a message, and then its title
            // must simply stay.
            winsvc::PutTitleMessage(h, false, 0, g_timePhrase);
            ++removals;
            const QString& own = programTitle[h];
            // A title such as "x  < y >" can't be told from our own marking, and its end may go.
            // Empty titles are compared too and must stay empty.
            if (!winsvc::IsMarkedTitle(own))
                QCOMPARE(f.windows.windows[h].title, own);
            break;
        }
        }
    }
    // Guards against a run that hardly tests anything: two cases in eight over 5000 steps make
    // about 1250 removals, well above the limit.
    QVERIFY(removals > 1000);
}

// The desktop is only data in memory, so an application object without a GUI is enough.
QTEST_GUILESS_MAIN(TstTitleMessage)
#include "tst_titlemessage.moc"
