#pragma once

#include <QString>
#include <QTime>

// The text arithmetic of the title-bar message, apart from any window.
//
// A marked title is the window's own title, then "  < ", the message, then " >". Only
// that marker is ours: a title is marked when it ends with " >" and has "  < " before
// it, and its base is everything before the last "  < ". Any other "<" in a title
// belongs to the title and is kept.
namespace winsvc {

inline const QString kMarkerOpen = QStringLiteral("  < ");
inline const QString kMarkerClose = QStringLiteral(" >");

// The message: style nonzero, the time as "hh:mm am/pm"; 0, "It's " + the phrase.
QString TitleMessageText(int style, const QTime& now, const QString& timePhrase);

bool IsMarkedTitle(const QString& title);
// The title without our marker; an unmarked title unchanged.
QString TitleBase(const QString& title);
// base + "  < " + message + " >". A message that would itself hold the marker's opening
// (a word list may contain anything) has its blanks before that "<" narrowed, so that
// the marker can always be found and removed again.
QString MarkedTitle(const QString& base, const QString& message);

} // namespace winsvc
