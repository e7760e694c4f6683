#pragma once

#include "settings/SettingsTable.h"

#include <QString>
#include <QStringList>
#include <QTime>

// The time phrase: the message elements, ComposeTimePhrase and the main window's caption.
namespace phrase {

// The word between the minutes and the hour after the half hour ("CEDANT" "pre"), and before
// it ("CEDANT" "ante").
enum class PreWord { To, Before };
enum class AnteWord { Past, After };
// The words the flags of the settings file name: nonzero counts as on.
constexpr PreWord PreWordOf(int flag) {
    return flag != 0 ? PreWord::Before : PreWord::To;
}
constexpr AnteWord AnteWordOf(int flag) {
    return flag != 0 ? AnteWord::After : AnteWord::Past;
}

// The message elements (loaded by the main window, edited by the options dialog); a default
// one holds the settings' defaults.
struct MessageElements {
    QStringList greetings = settings::DefaultList(settings::keys::Greeting);
    QStringList smallIntervals = settings::DefaultList(settings::keys::SmallInterval);
    QStringList abouts = settings::DefaultList(settings::keys::About);
    QString mark = settings::TextDefault(settings::keys::PunctuationMark);
    PreWord pre = PreWordOf(0);    // " to " or " before "
    AnteWord ante = AnteWordOf(0); // " past " or " after "
};

// The 13 hour words, 0..12: "twelve", "one", ..., "eleven", "twelve".
QStringList DefaultHourWords();

// The hour on the 12-hour clock the phrase is built for: 12..23 become 0..11.
int FoldHour(int hour);

// What one composition gives the main window: the sentence for its strip and the phrase
// alone (the title-bar message carries it).
struct ComposedPhrase {
    QString sentence;   // e.g. "Struth! It's about a quarter past ten."
    QString timePhrase; // e.g. "about a quarter past ten."
};

// The sentence for `hour` (0..23) and `minute`, its random choices re-seeded from the time of
// day `now` (so the same moment always gives the same sentence): greeting g, then s.
ComposedPhrase ComposeTimePhrase(int hour, int minute, const MessageElements& elements,
                                 const QTime& now);
// The main window's caption: "HH:MM AM/PM" while minimised, the program title otherwise.
QString MainCaption(bool minimised, const QTime& now);

// The pure steps of ComposeTimePhrase.

// `text` without its trailing blanks (leading blanks stay).
QString TrimTrailingBlanks(const QString& text);

// Greeting g without its trailing blanks, the mark, then " It's ".
QString SentencePrefix(const MessageElements& elements, int g);

// The phrase for `minute` (0..59) of the folded hour `hour` (0..11): the band of the minute,
// small-interval or about element s, and the -cedant words of the flags. Ends with ".".
QString TimePhraseFor(int minute, int hour, const MessageElements& elements, int s,
                      const QStringList& hourWords = DefaultHourWords());

// The two indices drawn after re-seeding: g in 0..9 for the greeting, then s in 0..3 for
// the small-interval or about list.
struct Draw {
    int g = 0;
    int s = 0;
};
Draw DrawIndices(quint32 seed);

} // namespace phrase
