#pragma once

#include <QString>

// The program's titles, shared by every window and box. The version comes from the project's
// own (CMakeLists.txt), the one place it is written.
namespace platform {

// "1.2": the major and minor version, as the titles show it (MERIDOLA_VERSION is the whole
// version, "1.2.0", as the command line and the package give it).
inline const QString kVersion = QStringLiteral(MERIDOLA_TITLE_VERSION);
// The main window's caption while it is not minimised, and the options dialog's.
inline const QString kProgramTitle = QStringLiteral("Meridola!");
// The caption of the program's own message boxes (two blanks before the version).
inline const QString kVersionedTitle = kProgramTitle + QStringLiteral("  ") + kVersion;
// The application title: the caption of the plain boxes that name none of their own.
inline const QString kApplicationTitle = QStringLiteral("MERIDOLA ©");

} // namespace platform
