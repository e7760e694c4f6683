#pragma once

#include <optional>

namespace app {

// What the program takes from its command line, before any application object exists:
// --help and --version print and end the program (status 0; 1 with a message on stderr when
// their text cannot be written) without opening a display or the settings file; an unknown
// option or any other argument prints the usage to stderr (status 2). Nothing else is read
// from the command line; only the session manager's "-session <id>", which Qt itself takes, is
// let through. Then, when no display can be reached, one line says so (status 1). Returns the
// exit status when the program ends here.
std::optional<int> HandleCommandLine(int argc, char** argv);

// Qt ends the process with abort() when no platform plugin starts (an unknown name in
// QT_QPA_PLATFORM, say). While the application object is being made, such an end is one line
// on stderr and status 1 instead of a core dump; call again with false once it is made.
void ExitQuietlyOnQtFatal(bool on);

} // namespace app
