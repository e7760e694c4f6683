#pragma once

#include <QString>
#include <QTime>

// The text arithmetic of the title-bar message, apart from any window.
//
// A marked title is the window's own title, then the marker: "  < ", the message, " >". Only
// a marker this program wrote is ever taken off again, and only where the title still ends
// with exactly that marker: whatever else a title holds, "<" and ">" included, is the
// title's own.
namespace widgets {

// What the message says: "It's " + the phrase, or the time as "hh:mm am/pm".
enum class TitleStyle { Phrase, Digital };
// The style "TITLEBAR" "Style" names: nonzero counts as on (the digital time).
constexpr TitleStyle TitleStyleOf(int flag) {
    return flag != 0 ? TitleStyle::Digital : TitleStyle::Phrase;
}

QString TitleMessageText(TitleStyle style, const QTime& now, const QString& timePhrase);

// "  < " + message + " >".
QString TitleMarker(const QString& message);

// The title without `marker`, where it ends with exactly that marker; else the title as it is.
QString WithoutMarker(const QString& title, const QString& marker);

} // namespace widgets
