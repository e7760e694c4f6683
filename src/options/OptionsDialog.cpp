#include "options/OptionsDialog.h"

#include "options/FOpts.h"
#include "winsvc/Placement.h"

namespace options {

void ShowOptionsDialog(QWidget* mainWindow, QLabel* digitalClock) {
    // Modeless; the dialog unloads itself when it finishes.
    auto* dialog = new FOpts(mainWindow, digitalClock);
    dialog->show();
    // Centred once more now that the window has its frame (until it is shown, the frame is
    // the client area alone).
    winsvc::CentreWindow(dialog);
}

} // namespace options
