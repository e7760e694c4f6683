/*
 * Checks how a clock time becomes a spoken phrase, a full sentence and a window caption. Data
 * tables pin the wording for the minute bands, the folded hour and the editable word lists, while
 * loops over many moments check which list entries get drawn. Most tests set the fake clock, go
 * through compose() and read the result from m_last; the band, caption and uniformity tests call
 * the phrase functions directly. The words follow the hour and minute passed in, and the choice of
 * list entries follows the clock's time of day, so a test can vary one and hold the other.
 * Elements, result and clock are shared members that are reset before each run.
 */
#include "phrase/Phrase.h"

#include "support/FakeServices.h"

#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <array>

namespace {

// Each entry is the stem plus its own index, so ("S", 4) gives S0 to S3. A test can then read from
// the finished sentence which entry was drawn.
QStringList Numbered(const QString& stem, int count) {
    QStringList out;
    for (int i = 0; i < count; ++i)
        out << stem + QString::number(i);
    return out;
}

} // namespace

Q_DECLARE_METATYPE(phrase::MessageElements)

class TestPhrase : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs the private slots as tests, apart from a few reserved names: init() and
    // cleanup() run around each test, and a slot ending in _data fills the rows for the test it is
    // named after. A helper such as compose() must therefore stay outside this section.
    void init();
    void cleanup();

    void bands_data();
    void bands();
    void hourFold_data();
    void hourFold();
    void elements_data();
    void elements();
    void caption_data();
    void caption();
    void captionFollowsTheClock();
    void composingLeavesTheElementsAlone();
    void everyElementComesUp();
    void drawsAreUniform();
    void reseededFromTimeOfDay();

private:
    // Composes as the main window does, at the fake clock's time of day.
    void compose(int hour, int minute) {
        // The clock's time is passed separately from hour and minute and need not agree with them.
        // A test that wants the draw to match the spoken time has to set the clock first.
        m_last = phrase::ComposeTimePhrase(hour, minute, m_elements, m_fakes.clock.now().time());
    }

    // One set of fakes serves the whole run, so a clock moved by one test stays moved until init()
    // sets it again.
    fakes::ScopedFakes m_fakes;
    phrase::MessageElements m_elements;
    phrase::ComposedPhrase m_last;
};

// Runs before every test function and before every data row. The default elements matter as much
// as the clock: many expected strings contain their "Struth", ".", "bit" and "about" without
// setting them.
void TestPhrase::init() {
    m_elements = {};
    m_last = {};
    m_fakes.clock.set(QDate(2026, 12, 22), QTime(10, 15, 0, 15));
}

void TestPhrase::cleanup() {}

void TestPhrase::bands_data() {
    QTest::addColumn<int>("minute");
    QTest::addColumn<int>("pre");
    QTest::addColumn<int>("ante");
    QTest::addColumn<QString>("expected");

    // The first and the last minute of every band, at ten o'clock.
    const struct {
        // Both ends are inclusive and each band starts one minute after the previous one ends, so
        // the table covers 0 to 59 without a gap. From minute 33 on the phrases name the coming
        // hour, eleven instead of ten.
        int first, last;
        const char* phrase;
    } bands[] = {
        {0, 2, "a bit after ten."},
        {3, 7, "about five past ten."},
        {8, 12, "about ten past ten."},
        {13, 17, "about a quarter past ten."},
        {18, 22, "about twenty past ten."},
        {23, 27, "about twenty five past ten."},
        {28, 29, "a bit before half past ten."},
        {30, 32, "a bit after half past ten."},
        {33, 37, "about twenty five to eleven."},
        {38, 42, "about twenty to eleven."},
        {43, 47, "about a quarter to eleven."},
        {48, 52, "about ten to eleven."},
        {53, 57, "about five to eleven."},
        {58, 59, "a bit before eleven."},
    };
    for (const auto& b : bands) {
        // Testing both edges pins each switch between bands: minute 2 must still say "a bit after
        // ten." and minute 3 must already say "about five past ten."
        for (int m : {b.first, b.last})
            QTest::addRow("10:%02d", m) << m << 0 << 0 << QString::fromLatin1(b.phrase);
    }

    // The flags change the about bands only, each its own half of the hour.
    QTest::newRow("10:20 ante 1") << 20 << 0 << 1 << "about twenty after ten.";
    // A flag set for the other half of the hour changes nothing. The pre flag turns "to" into
    // "before" in minutes 33 to 57, and the ante flag turns "past" into "after" in minutes 3 to
    // 27.
    QTest::newRow("10:20 pre 1") << 20 << 1 << 0 << "about twenty past ten.";
    QTest::newRow("10:50 pre 1") << 50 << 1 << 0 << "about ten before eleven.";
    QTest::newRow("10:50 ante 1") << 50 << 0 << 1 << "about ten to eleven.";
    // The flags arrive as plain ints, and any value other than 0 must switch the word, here 2 and
    // in the next row -1.
    QTest::newRow("10:10 ante 2 counts as on") << 10 << 0 << 2 << "about ten after ten.";
    QTest::newRow("10:45 pre -1 counts as on") << 45 << -1 << 0 << "about a quarter before eleven.";
    QTest::newRow("10:03 both") << 3 << 1 << 1 << "about five after ten.";
    QTest::newRow("10:27 both") << 27 << 1 << 1 << "about twenty five after ten.";
    QTest::newRow("10:33 both") << 33 << 1 << 1 << "about twenty five before eleven.";
    QTest::newRow("10:57 both") << 57 << 1 << 1 << "about five before eleven.";
    QTest::newRow("10:01 both, fixed words") << 1 << 1 << 1 << "a bit after ten.";
    QTest::newRow("10:28 both, fixed words") << 28 << 1 << 1 << "a bit before half past ten.";
    QTest::newRow("10:31 both, fixed words") << 31 << 1 << 1 << "a bit after half past ten.";
    QTest::newRow("10:59 both, fixed words") << 59 << 1 << 1 << "a bit before eleven.";
}

void TestPhrase::bands() {
    QFETCH(int, minute);
    QFETCH(int, pre);
    QFETCH(int, ante);
    QFETCH(QString, expected);

    phrase::MessageElements e;
    e.pre = phrase::PreWordOf(pre);
    e.ante = phrase::AnteWordOf(ante);
    // The last argument is the list index. The default entries must read the same at all four
    // positions, so the expected phrase may not depend on it.
    for (int s = 0; s < 4; ++s)
        QCOMPARE(phrase::TimePhraseFor(minute, 10, e, s), expected);
}

void TestPhrase::hourFold_data() {
    QTest::addColumn<int>("hour");
    QTest::addColumn<int>("minute");
    QTest::addColumn<int>("folded");
    QTest::addColumn<QString>("expected");

    // Hours fold to 0 to 11, and 0 is spoken as "twelve". The coming hour has to wrap as well:
    // 00:40 and 12:45 lead to "one", while 11:58 and 23:58 lead to "twelve".
    QTest::newRow("00:00") << 0 << 0 << 0 << "a bit after twelve.";
    QTest::newRow("12:00") << 12 << 0 << 0 << "a bit after twelve.";
    QTest::newRow("00:40") << 0 << 40 << 0 << "about twenty to one.";
    QTest::newRow("12:45") << 12 << 45 << 0 << "about a quarter to one.";
    QTest::newRow("11:15") << 11 << 15 << 11 << "about a quarter past eleven.";
    QTest::newRow("11:58") << 11 << 58 << 11 << "a bit before twelve.";
    QTest::newRow("13:05") << 13 << 5 << 1 << "about five past one.";
    QTest::newRow("23:33") << 23 << 33 << 11 << "about twenty five to twelve.";
    QTest::newRow("23:58") << 23 << 58 << 11 << "a bit before twelve.";
}

void TestPhrase::hourFold() {
    QFETCH(int, hour);
    QFETCH(int, minute);
    QFETCH(int, folded);
    QFETCH(QString, expected);

    m_fakes.clock.set(QDate(2026, 12, 22), QTime(hour, minute, 0, 15));
    QCOMPARE(phrase::FoldHour(hour), folded);
    compose(hour, minute);
    QCOMPARE(m_last.timePhrase, expected);
    QCOMPARE(m_last.sentence, QStringLiteral("Struth. It's ") + expected);

    // Composing with the folded hour gives the same phrase.
    compose(folded, minute);
    // The clock has not moved since the first call, so only the hour argument differs. For 23:33
    // this compares hour 23 with hour 11.
    QCOMPARE(m_last.timePhrase, expected);
}

void TestPhrase::elements_data() {
    QTest::addColumn<QString>("greeting");
    QTest::addColumn<QString>("mark");
    QTest::addColumn<QString>("small");
    QTest::addColumn<QString>("about");
    QTest::addColumn<int>("minute");
    QTest::addColumn<QString>("sentence");
    QTest::addColumn<QString>("timePhrase");

    QTest::newRow("mark .") << "Struth"
                            << "."
                            << "bit"
                            << "about" << 5 << "Struth. It's about five past ten."
                            << "about five past ten.";
    QTest::newRow("mark !") << "Struth"
                            << "!"
                            << "bit"
                            << "about" << 15 << "Struth! It's about a quarter past ten."
                            << "about a quarter past ten.";
    // Blanks are cut from the end of an element only, so these rows count spaces exactly. Tidying
    // the spacing in an expected string would change what is tested.
    QTest::newRow("greeting: trailing blanks go")
        << "Cripes   "
        << "!"
        << "bit"
        << "about" << 15 << "Cripes! It's about a quarter past ten."
        << "about a quarter past ten.";
    QTest::newRow("greeting: leading and inner blanks stay")
        << "  Fair dinkum "
        << "!"
        << "bit"
        << "about" << 15 << "  Fair dinkum! It's about a quarter past ten."
        << "about a quarter past ten.";
    QTest::newRow("greeting: only blanks") << "   "
                                           << "."
                                           << "bit"
                                           << "about" << 5 << ". It's about five past ten."
                                           << "about five past ten.";
    // The phrase puts "a " before the interval and a blank after it. With " tad  " the end is
    // trimmed and the leading blank stays, giving "a", two blanks, "tad", one blank, "after ten."
    QTest::newRow("small interval: trailing blanks go, leading stay")
        << "Struth"
        << "."
        << " tad  "
        << "about" << 1 << "Struth. It's a  tad after ten."
        << "a  tad after ten.";
    QTest::newRow("small interval: empty gives two blanks")
        << "Struth"
        << "."
        << ""
        << "about" << 0 << "Struth. It's a  after ten."
        << "a  after ten.";
    QTest::newRow("about: trailing blanks go")
        << "Struth"
        << "."
        << "bit"
        << "roughly   " << 10 << "Struth. It's roughly ten past ten."
        << "roughly ten past ten.";
    // An empty word still keeps the blank that follows it, so the phrase starts with a space and
    // the sentence has two blanks after "It's".
    QTest::newRow("about: empty") << "Struth"
                                  << "."
                                  << "bit"
                                  << "" << 40 << "Struth. It's  twenty to eleven."
                                  << " twenty to eleven.";
}

void TestPhrase::elements() {
    QFETCH(QString, greeting);
    QFETCH(QString, mark);
    QFETCH(QString, small);
    QFETCH(QString, about);
    QFETCH(int, minute);
    QFETCH(QString, sentence);
    QFETCH(QString, timePhrase);

    phrase::MessageElements& e = m_elements;
    // Every slot gets the same text, so the result does not depend on which index the clock draws.
    // The sizes, 10 greetings and 4 entries in each other list, match the index ranges checked in
    // drawsAreUniform().
    e.greetings = QStringList(10, greeting);
    e.mark = mark;
    e.smallIntervals = QStringList(4, small);
    e.abouts = QStringList(4, about);

    compose(10, minute);
    QCOMPARE(m_last.sentence, sentence);
    QCOMPARE(m_last.timePhrase, timePhrase);
    // The elements themselves are left as they were.
    QCOMPARE(e.greetings.first(), greeting);
    QCOMPARE(e.smallIntervals.first(), small);
}

void TestPhrase::caption_data() {
    QTest::addColumn<bool>("minimised");
    QTest::addColumn<QTime>("time");
    QTest::addColumn<QString>("caption");

    // Seconds are dropped, not rounded: 15:07:59 still reads 03:07 PM. Midnight and noon both show
    // 12, told apart by AM and PM.
    QTest::newRow("minimised 09:05") << true << QTime(9, 5, 30) << "09:05 AM";
    QTest::newRow("minimised 00:05") << true << QTime(0, 5) << "12:05 AM";
    QTest::newRow("minimised 12:00") << true << QTime(12, 0) << "12:00 PM";
    QTest::newRow("minimised 15:07") << true << QTime(15, 7, 59) << "03:07 PM";
    QTest::newRow("normal 09:05") << false << QTime(9, 5) << "Meridola!";
    QTest::newRow("normal 15:07") << false << QTime(15, 7) << "Meridola!";
}

void TestPhrase::caption() {
    QFETCH(bool, minimised);
    QFETCH(QTime, time);
    QFETCH(QString, caption);

    QCOMPARE(phrase::MainCaption(minimised, time), caption);
}

// The text under the icon follows the clock minute by minute.
void TestPhrase::captionFollowsTheClock() {
    m_fakes.clock.set(QDate(2026, 12, 22), QTime(15, 7, 0, 15));
    QCOMPARE(phrase::MainCaption(true, m_fakes.clock.now().time()), QStringLiteral("03:07 PM"));
    // The step is in seconds, so 15:07:00.015 becomes 15:08:00.015.
    m_fakes.clock.advance(60);
    QCOMPARE(phrase::MainCaption(true, m_fakes.clock.now().time()), QStringLiteral("03:08 PM"));
    QCOMPARE(phrase::MainCaption(false, m_fakes.clock.now().time()), QStringLiteral("Meridola!"));
}

// Composing is a function of its inputs: the same moment gives the same sentence, and the
// elements are left as they were.
void TestPhrase::composingLeavesTheElementsAlone() {
    // This must be a copy. A reference would follow any change made to m_elements, and the
    // comparisons below could not fail.
    const phrase::MessageElements before = m_elements;
    compose(22, 15);
    QCOMPARE(m_last.timePhrase, QStringLiteral("about a quarter past ten."));
    // Copied because the next compose() overwrites m_last.
    const phrase::ComposedPhrase first = m_last;
    compose(22, 15);
    QCOMPARE(m_last.sentence, first.sentence);
    QCOMPARE(m_elements.greetings, before.greetings);
    QCOMPARE(m_elements.abouts, before.abouts);
}

// Minute after minute, as the main window's tick composes: every greeting and every element
// of both lists comes up, in every pairing, and nothing outside the lists.
void TestPhrase::everyElementComesUp() {
    phrase::MessageElements& e = m_elements;
    e.greetings = Numbered(QStringLiteral("G"), 10);
    e.smallIntervals = Numbered(QStringLiteral("S"), 4);
    e.abouts = Numbered(QStringLiteral("A"), 4);

    // Exactly one of groups 2 and 3 takes part in a match: an about phrase such as "A3 ten past
    // four" fills group 2, an interval phrase such as "a S1 after four" fills group 3. The literal
    // full stop after the greeting relies on the default mark.
    static const QRegularExpression parts(
        QStringLiteral(R"(^G(\d+)\. It's (?:A(\d+) [a-z ]+|a S(\d+) [a-z ]+)\.$)"));
    std::array<int, 10> greetings{};
    std::array<int, 4> smalls{};
    std::array<int, 4> abouts{};
    QSet<int> pairs;
    m_fakes.clock.set(QDate(2026, 12, 22), QTime(0, 0, 0, 15));
    // At one draw a minute this spans 50 hours. Ten minutes of each hour use the small intervals,
    // so about 500 draws test that list and 2500 the other.
    const int draws = 3000;
    for (int i = 0; i < draws; ++i) {
        const QTime t = m_fakes.clock.now().time();
        compose(t.hour(), t.minute());
        const QRegularExpressionMatch m = parts.match(m_last.sentence);
        QVERIFY2(m.hasMatch(), qPrintable(m_last.sentence));
        const int g = m.captured(1).toInt();
        // A group that took no part in the match has length 0, which tells the two kinds of phrase
        // apart.
        const bool isAbout = m.capturedLength(2) > 0;
        const int s = (isAbout ? m.captured(2) : m.captured(3)).toInt();
        // The pattern accepts any number of digits, so the range is checked before the values
        // index the arrays. A failed check leaves the test function at once.
        QVERIFY2(g >= 0 && g < 10 && s >= 0 && s < 4, qPrintable(m_last.sentence));
        ++greetings[g];
        ++(isAbout ? abouts : smalls)[s];
        // With s below 4 every pair gets its own key, from 0 for G0 with entry 0 to 39 for G9 with
        // entry 3. Both lists share these keys.
        pairs.insert(g * 4 + s);
        // A tick a minute, landing a few milliseconds later each time.
        m_fakes.clock.advanceMs(60 * 1000 + 7);
    }
    for (int g = 0; g < 10; ++g)
        QVERIFY2(greetings[g] > 0, qPrintable(QStringLiteral("greeting %1 never drawn").arg(g)));
    for (int s = 0; s < 4; ++s) {
        QVERIFY2(smalls[s] > 0, qPrintable(QStringLiteral("small interval %1 never drawn").arg(s)));
        QVERIFY2(abouts[s] > 0, qPrintable(QStringLiteral("about %1 never drawn").arg(s)));
    }
    // 10 greetings times 4 list positions.
    QCOMPARE(pairs.size(), 40);
}

// Equal chances: over many seeds each index is drawn close to its share, and the greeting
// index says nothing about the list index.
void TestPhrase::drawsAreUniform() {
    // The expected shares are 10000 for each greeting, 25000 for each list index and 2500 for each
    // pair.
    const int n = 100000;
    std::array<int, 10> g{};
    std::array<int, 4> s{};
    std::array<int, 40> pair{};
    for (int seed = 0; seed < n; ++seed) {
        // The cast comes before the multiplication so that the product wraps as unsigned, which
        // happens from seed 71583 on. The wrapped values are still all different, since multiples
        // of 60000 repeat modulo 2^32 only after 2^27 steps.
        const phrase::Draw d = phrase::DrawIndices(quint32(seed) * 60000u + 15u);
        QVERIFY(d.g >= 0 && d.g < 10);
        QVERIFY(d.s >= 0 && d.s < 4);
        ++g[d.g];
        ++s[d.s];
        ++pair[d.g * 4 + d.s];
    }
    // Bounds of about six standard deviations.
    for (int c : g)
        QVERIFY2(qAbs(c - n / 10) < 600, qPrintable(QString::number(c)));
    for (int c : s)
        QVERIFY2(qAbs(c - n / 4) < 850, qPrintable(QString::number(c)));
    // Both single counts can be even while the two indices depend on each other. That would show
    // here as some pairs well above 2500 and others well below.
    for (int c : pair)
        QVERIFY2(qAbs(c - n / 40) < 300, qPrintable(QString::number(c)));
}

// The draws follow the time of day: the same moment gives the same sentence, whatever came
// before it and whatever the date.
void TestPhrase::reseededFromTimeOfDay() {
    phrase::MessageElements& e = m_elements;
    e.greetings = Numbered(QStringLiteral("G"), 10);
    e.abouts = Numbered(QStringLiteral("A"), 4);

    const int count = 20;
    QStringList first;
    for (int i = 0; i < count; ++i) {
        // Steps of 61 seconds change both the minute and the second of the clock, from 10:15:00 up
        // to 10:34:19.
        m_fakes.clock.set(QDate(2026, 12, 22), QTime(10, 15, 0, 15).addSecs(i * 61));
        // The spoken time stays at 10:15 while the clock moves, so the sentences can differ only
        // through the drawn greeting and about word.
        compose(10, 15);
        first << m_last.sentence;
    }
    // If every moment gave the same sentence, the comparison below would pass without showing
    // anything.
    QVERIFY(QSet<QString>(first.begin(), first.end()).size() > 1);
    // Going backwards on another date gives each moment a different predecessor than in the first
    // pass. A draw that depended on earlier calls or on the date would show up as a mismatch.
    for (int i = count - 1; i >= 0; --i) {
        m_fakes.clock.set(QDate(2027, 3, 1), QTime(10, 15, 0, 15).addSecs(i * 61));
        compose(10, 15);
        QCOMPARE(m_last.sentence, first.at(i));
    }
}

// The guiless main creates a QCoreApplication, so the tests need no display. The .moc include has
// to follow the class because a Q_OBJECT class declared in a .cpp file gets its meta-object code
// that way.
QTEST_GUILESS_MAIN(TestPhrase)
#include "tst_Phrase.moc"
