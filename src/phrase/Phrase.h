#pragma once

#include <QString>
#include <QStringList>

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

// Process-wide state of this module: one struct, one accessor (a test resets it with
// `phrase::State() = {};`).
struct PhraseState {
    MessageElements elements;
    QStringList HourWords; // 13 texts, 0..12, filled by the main window's load
    QString TimePhrase;    // the phrase alone, e.g. "about a quarter past ten."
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

} // namespace phrase
