#pragma once

#include "platform/ProgramTitles.h"
#include "platform/SystemProfile.h"

#include <QString>

// The start-up line advisor and the About box: reading and checking the load line, and the
// texts of the two boxes.
namespace options {

// The load line from the system profile: the command of the start-up entry that runs this
// program, else the commands of everything that starts. Read afresh each time the options
// dialog opens. It is checked whole, so that an entry that runs this program counts however
// long its command; the advice quotes it as a 128-character buffer holds it.
platform::LoadLine ReadLoadLine(const platform::SystemProfile& profile);

// Whether `exeName` occurs anywhere in `loadLine`, without regard to case: alone, with a
// folder, with an extension or inside a longer word. An empty name is never found.
bool IsInLoadLine(const QString& loadLine, const QString& exeName);
// Whether the line starts this program: as the profile tells where it can (an autostart
// entry whose program is this one), else by the name in the line.
bool IsInLoadLine(const platform::LoadLine& loadLine, const QString& exeName);

// The advice of "If not, click here.": three lines when the program is in the line, else the
// long advice with "Load=" and the line's first 127 characters.
QString AdviceText(bool inLoadLine, const QString& loadLine);

// "About MERIDOLA!  1.2" and its eight lines.
QString AboutCaption();
QString AboutText();

} // namespace options
