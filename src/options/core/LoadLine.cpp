/*
 * Works out whether the program is started with the session and builds the texts that tell the
 * user so. ReadLoadLine fetches the line, IsInLoadLine judges it, and AdviceText turns that
 * verdict and the line's text into a message. The functions keep nothing between calls, so the
 * caller carries the results from one to the next.
 */
#include "options/core/LoadLine.h"

#include "platform/Feedback.h"
#include "platform/Process.h"
#include "platform/Services.h"
#include "platform/SystemProfile.h"

#include <QStringList>

namespace options {

namespace {

// An empty string in the list comes out as a blank line in the box.
QString Lines(const QStringList& lines) {
    return lines.join(platform::LineBreak);
}

} // namespace

platform::LoadLine ReadLoadLine(const platform::SystemProfile& profile) {
    return profile.loadLine(platform::ExecutablePath());
}

bool IsInLoadLine(const platform::LoadLine& loadLine, const QString& exeName) {
    // A verdict from the profile wins even when it is false and the name occurs in the text; the
    // text search serves only when there is none.
    return loadLine.runsProgram ? *loadLine.runsProgram : IsInLoadLine(loadLine.text, exeName);
}

bool IsInLoadLine(const QString& loadLine, const QString& exeName) {
    // Needed because QString::contains finds an empty string in every text.
    if (exeName.isEmpty())
        return false;
    return loadLine.toUpper().contains(exeName.toUpper());
}

QString AdviceText(bool inLoadLine, const QString& loadLine) {
    if (inLoadLine) {
        return Lines({QStringLiteral("MERIDOLA! \u00A9 is in the 'Load' line"),
                      QStringLiteral("of your existing WIN.INI file."),
                      QStringLiteral("No further action is necessary.")});
    }
    // Only the quoted line is shortened here; the verdict comes in ready-made, so a name beyond
    // the cut can still count.
    return Lines({QStringLiteral("To be most effective, MERIDOLA! \u00A9 should be loaded"),
                  QStringLiteral("automatically every time Windows is started."), QString(),
                  QStringLiteral("This is best done by entering the path and name of"),
                  QStringLiteral("MERIDOLA! \u00A9 in the LOAD line of your WIN.INI file."),
                  QStringLiteral("To illustrate, the next line has the first 128 characters"),
                  QStringLiteral("of your current LOAD line."), QString(),
                  QStringLiteral("Load=") + loadLine.left(platform::kProfileTextMax), QString(),
                  QStringLiteral("Use NOTEPAD or SYSEDIT to add MERIDOLA! \u00A9, in"),
                  QStringLiteral("the fashion:-"), QString(),
                  QStringLiteral("Load=calc.exe c:\\meridola\\meridola.exe")});
}

QString AboutCaption() {
    // Only the title is put in capitals; "About " keeps its case.
    return QStringLiteral("About ") + platform::kVersionedTitle.toUpper();
}

QString AboutText() {
    return Lines({QStringLiteral("The MERIDOLA.INI file must be in your"),
                  QStringLiteral("WINDOWS (or WIN or whatever) directory."), QString(),
                  QStringLiteral("MERIDOLA! \u00A9 does NOT modify your WIN.INI or"),
                  QStringLiteral("SYSTEM.INI files, nor any other files."), QString(),
                  QStringLiteral("And don't leave grubby stuff on your screen for the"),
                  QStringLiteral("kids to see.")});
}

} // namespace options
