#pragma once

class QWidget;

namespace platform {
struct Services;
}
namespace settings {
class Options;
}

namespace datetime {

// Takes always-on-top from the caller, loads fDT, centres it and shows it modally; when it has
// closed, gives the caller its always-on-top state back if "ON_TOP" "Float" is on.
void ShowDateTimeDialog(QWidget* caller, const platform::Services& services,
                        const settings::Options& options);

} // namespace datetime
