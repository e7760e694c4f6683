#pragma once

#include <QString>

// Facts of this program that several modules name in their texts.
namespace platform {

// The running program's file name without folder and extension, in capitals, as a Windows
// file name shows it ("meridola" -> "MERIDOLA"): from the executable's path, else from the
// command line's first word, else "MERIDOLA".
QString ExecutableName();
// The running program's path (empty before the application object exists).
QString ExecutablePath();

// The years the program shows and steps through: 100..9999.
inline constexpr int kMinYear = 100;
inline constexpr int kMaxYear = 9999;

} // namespace platform
