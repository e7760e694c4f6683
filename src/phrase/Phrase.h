#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// The time phrase: message elements, TimePhrase, ComposeTimePhrase, SetMainCaption.
namespace phrase {

// The message elements (loaded by the main window, edited by the options dialog).
struct MessageElements {
    QStringList greetings = QStringList(10, QStringLiteral("Struth"));
    QStringList smallIntervals = QStringList(4, QStringLiteral("bit"));
    QStringList abouts = QStringList(4, QStringLiteral("about"));
    QString mark = QStringLiteral(".");
    int pre = 0;  // "CEDANT" "pre": 0 " to ", nonzero " before "
    int ante = 0; // "CEDANT" "ante": 0 " past ", nonzero " after "
};

// The 13 hour words, 0..12: "twelve", "one", ..., "eleven", "twelve".
QStringList DefaultHourWords();

// Process-wide state of this module: one struct, one accessor (a test resets it with
// `phrase::State() = {};`).
struct PhraseState {
    MessageElements elements;
    QStringList HourWords = DefaultHourWords(); // 0..12, filled again by the main window's load
    QString TimePhrase; // the phrase alone, e.g. "about a quarter past ten."
};
PhraseState& State();

// The seam to the main window: where the sentence and the caption go.
class CaptionTarget {
public:
    virtual ~CaptionTarget() = default;
    virtual void setPhraseText(const QString& sentence) = 0; // topLab
    virtual bool isMinimised() const = 0;
    virtual void setCaption(const QString& caption) = 0;
};
void SetCaptionTarget(CaptionTarget* target); // nullptr: none

// Folds nowHour in place (12..23 -> 0..11), re-seeds from the time of day, draws g then s,
// sets TimePhrase and the strip, then runs SetMainCaption.
void ComposeTimePhrase(int& nowHour, int nowMinute);
// "HH:MM AM/PM" while minimised, "Meridola!" otherwise.
void SetMainCaption();

// The pure steps of ComposeTimePhrase.

// `text` without its trailing blanks (leading blanks stay).
QString TrimTrailingBlanks(const QString& text);

// Greeting g without its trailing blanks, the mark, then " It's ".
QString SentencePrefix(const MessageElements& elements, int g);

// The phrase for `minute` (0..59) of the folded hour `hour` (0..11): the band of the minute,
// small-interval or about element s, and the -cedant words of the flags. Ends with ".".
QString TimePhraseFor(int minute, int hour, const MessageElements& elements, int s,
                      const QStringList& hourWords = DefaultHourWords());

// Of every sentence the elements allow (any greeting, minute and hour, any small-interval or
// about word), the widest as `width` measures it: the widest greeting with its mark and
// " It's ", then the widest phrase of any band. The strip's text size is fitted to it, so that
// no sentence of the day is cut.
QString WidestSentence(const MessageElements& elements, const QStringList& hourWords,
                       const std::function<qreal(const QString&)>& width);

// The two indices drawn after re-seeding: g in 0..9 for the greeting, then s in 0..3 for
// the small-interval or about list.
struct Draw {
    int g = 0;
    int s = 0;
};
Draw DrawIndices(quint32 seed);

} // namespace phrase
