#include "options/core/LoadLine.h"

#include "options/core/OptionsState.h"
#include "platform/Feedback.h"
#include "platform/Services.h"
#include "platform/SystemProfile.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>

namespace options {

namespace {

constexpr qsizetype kLoadLineMax = 127; // a 128-character buffer and its terminator

QString Lines(const QStringList& lines) {
    return lines.join(platform::LineBreak);
}

} // namespace

QString ReadLoadLine() {
    const platform::SystemProfile* profile = platform::services().systemProfile;
    if (!profile)
        return {};
    return profile->loadLine(ExecutableName()).left(kLoadLineMax);
}

QString ExecutableName() {
    QString name;
    if (QCoreApplication::instance())
        name = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    if (name.isEmpty())
        name = QStringLiteral("meridola");
    return name.toUpper();
}

bool IsInLoadLine(const QString& loadLine, const QString& exeName) {
    if (exeName.isEmpty())
        return false;
    return loadLine.toUpper().contains(exeName.toUpper());
}

void ReadLoadLineIntoState() {
    State().LoadLine = ReadLoadLine();
}

bool CheckLoadLine(const QString& exeName) {
    const bool found = IsInLoadLine(State().LoadLine, exeName);
    State().InLoadLine = found ? 1 : 0;
    return found;
}

QString AdviceText(bool inLoadLine, const QString& loadLine) {
    if (inLoadLine) {
        return Lines({QStringLiteral("MERIDOLA! \u00A9 is in the 'Load' line"),
                      QStringLiteral("of your existing WIN.INI file."),
                      QStringLiteral("No further action is necessary.")});
    }
    return Lines({QStringLiteral("To be most effective, MERIDOLA! \u00A9 should be loaded"),
                  QStringLiteral("automatically every time Windows is started."), QString(),
                  QStringLiteral("This is best done by entering the path and name of"),
                  QStringLiteral("MERIDOLA! \u00A9 in the LOAD line of your WIN.INI file."),
                  QStringLiteral("To illustrate, the next line has the first 128 characters"),
                  QStringLiteral("of your current LOAD line."), QString(),
                  QStringLiteral("Load=") + loadLine, QString(),
                  QStringLiteral("Use NOTEPAD or SYSEDIT to add MERIDOLA! \u00A9, in"),
                  QStringLiteral("the fashion:-"), QString(),
                  QStringLiteral("Load=calc.exe c:\\meridola\\meridola.exe")});
}

QString AboutCaption() {
    return QStringLiteral("About ") + phrase::kVersionedTitle.toUpper();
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
