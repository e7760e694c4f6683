#include "platform/linux/XdgSettingsDir.h"

#include <QDir>
#include <QStandardPaths>
#include <QtGlobal>

namespace platform {

QString XdgConfigHome() {
    // XDG base directories: a relative XDG_CONFIG_HOME is invalid and is ignored. Qt 6.4's
    // QStandardPaths takes it as it stands, so that case is decided here.
    const QString xdg = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (!xdg.isEmpty() && QDir::isRelativePath(xdg))
        return QDir::homePath() + QStringLiteral("/.config");
    return QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
}

QString XdgSettingsDir::windowsDir() const {
    return XdgConfigHome();
}

} // namespace platform
