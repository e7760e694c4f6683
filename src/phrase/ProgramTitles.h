#pragma once

#include <QString>

// The program's titles, shared by every window and box.
namespace phrase {

// The main window's caption while it is not minimised, and the options dialog's.
inline const QString kProgramTitle = QStringLiteral("Meridola!");
// The caption of the program's own message boxes (two blanks before the version).
inline const QString kVersionedTitle = QStringLiteral("Meridola!  1.2");
// The application title: the caption of the plain boxes that name none of their own.
inline const QString kApplicationTitle = QStringLiteral("MERIDOLA ©");

} // namespace phrase
