#pragma once

class QWidget;

namespace platform {
struct Services;
}
namespace settings {
class Options;
}

namespace options {

// Shows fOpts modeless and returns at once. Its finish sequence shows mainWindow again and
// makes it topmost when "ON_TOP" "Float" is on.
void ShowOptionsDialog(QWidget* mainWindow, const platform::Services& services,
                       settings::Options& options);

} // namespace options
