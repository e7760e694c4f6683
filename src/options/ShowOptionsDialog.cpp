#include "options/ShowOptionsDialog.h"

#include "options/OptionsDialog.h"

namespace options {

void ShowOptionsDialog(QWidget* mainWindow, const platform::Services& services,
                       settings::Options& options) {
    // Modeless; the dialog unloads itself when it finishes.
    auto* dialog = new OptionsDialog(mainWindow, services, options);
    dialog->show(); // centred by its opening sequence, again once its frame is known
}

} // namespace options
