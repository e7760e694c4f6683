#include "options/ShowOptionsDialog.h"

#include "options/OptionsDialog.h"

namespace options {

OptionsDialog* ShowOptionsDialog(const platform::Services& services, settings::Options& options) {
    // Modeless; the dialog unloads itself when it finishes.
    auto* dialog = new OptionsDialog(services, options);
    dialog->show(); // centred by its opening sequence, again once its frame is known
    return dialog;
}

} // namespace options
