/*
 * Settles the user's configuration folder, for windowsDir() and the autostart list alike.
 */
#include "platform/real/core/XdgSettingsDir.h"

#include <QDir>
#include <QtGlobal>

namespace platform {

QString XdgConfigHome() {
    const QString xdg = qEnvironmentVariable("XDG_CONFIG_HOME");
    // A relative value such as "conf" counts as unset.
    if (!xdg.isEmpty() && QDir::isAbsolutePath(xdg))
        return QDir::cleanPath(xdg);
    return QDir::homePath() + QStringLiteral("/.config");
}

QString XdgSettingsDir::windowsDir() const {
    return XdgConfigHome();
}

} // namespace platform
