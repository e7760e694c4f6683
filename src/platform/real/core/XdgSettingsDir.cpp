#include "platform/real/core/XdgSettingsDir.h"

#include <QDir>
#include <QtGlobal>

namespace platform {

QString XdgSettingsDir::windowsDir() const {
    const QString xdg = qEnvironmentVariable("XDG_CONFIG_HOME");
    // XDG base directories: a relative path is invalid and is ignored.
    if (!xdg.isEmpty() && QDir::isAbsolutePath(xdg))
        return QDir::cleanPath(xdg);
    return QDir::homePath() + QStringLiteral("/.config");
}

} // namespace platform
