#pragma once

#include "platform/WindowSystem.h"

#include <QString>
#include <QStringList>

namespace app {

// Process-wide state of the main window, shared with the dialogs. One struct, one accessor:
// a test resets it with `app::State() = {};`.
struct AppState {
    int NowHour = 0;
    int NowMinute = 0;
    int LastMinute = 0;
    int ShownYear = 0;
    int ShownMonth = 0;
    platform::WindowHandle TitleWindow = 0;
    QString CallerForm;      // "fCalen" or "fOpts": the form that last opened the date dialog
    QStringList MonthAbbrev; // index 1..12 (index 0 empty)

    // The option flags; nonzero means on.
    int DigitalShow = 0;   // "DIGITAL" "Show"
    int DigitalShade = 0;  // "DIGITAL" "Shade"
    int Float = 0;         // "ON_TOP" "Float"
    int TitleBarOn = 0;    // "TITLEBAR" "On"
    int TitleBarStyle = 0; // "TITLEBAR" "Style"
};
AppState& State();

} // namespace app
