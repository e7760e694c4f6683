#pragma once

namespace platform {
struct Services;
}
namespace settings {
class Options;
}

namespace options {

class OptionsDialog;

// Shows the options dialog modeless and returns it at once; it unloads itself when it
// finishes, and tells its opener with OptionsDialog::finished().
OptionsDialog* ShowOptionsDialog(const platform::Services& services, settings::Options& options);

} // namespace options
