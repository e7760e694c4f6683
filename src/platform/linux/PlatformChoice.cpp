#include "platform/linux/PlatformChoice.h"

#include <QtGlobal>

namespace platform {

SessionEnvironment SessionEnvironmentOfProcess() {
    return {qEnvironmentVariable("QT_QPA_PLATFORM"), qEnvironmentVariable("WAYLAND_DISPLAY"),
            qEnvironmentVariable("DISPLAY"), qEnvironmentVariable("XDG_SESSION_TYPE")};
}

QString ChoosePlatform(const SessionEnvironment& env) {
    if (!env.qpaPlatform.isEmpty())
        return {};
    const bool wayland = !env.waylandDisplay.isEmpty() ||
                         env.sessionType.compare(u"wayland", Qt::CaseInsensitive) == 0;
    if (wayland && !env.display.isEmpty())
        return QStringLiteral("xcb");
    return {};
}

WindowCapabilities CapabilitiesOf(const QString& platformName, bool x11) {
    if (x11)
        return {};
    WindowCapabilities none;
    // Without X11 there are no other windows to reach and no always-on-top request; a
    // Wayland compositor also places the windows itself and tells no client where they are.
    none.otherWindows = false;
    none.keepOnTop = false;
    none.placement = !platformName.startsWith(u"wayland");
    return none;
}

} // namespace platform
