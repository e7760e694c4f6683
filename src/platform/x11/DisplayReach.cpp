#include "platform/x11/DisplayReach.h"

#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QtGlobal>

#include <xcb/xcb.h>

#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace platform {

namespace {

// The connection of X11Reachable() while it is held.
xcb_connection_t*& HeldX11Connection() {
    static xcb_connection_t* connection = nullptr;
    return connection;
}

// The X server of DISPLAY answers; xcb is what Qt's X11 plugin connects with. A connection
// that answered is held until ReleaseReachedDisplay(): an X server resets when its last
// client leaves, and a connection made while it resets fails, so closing it at once would
// make Qt's own connection fail where this program is the server's first client.
bool X11Reachable() {
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection) != 0) {
        xcb_disconnect(connection);
        return false;
    }
    ReleaseReachedDisplay();
    HeldX11Connection() = connection;
    return true;
}

QString WaylandSocketPath() {
    const QString name = qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
                             ? QStringLiteral("wayland-0")
                             : qEnvironmentVariable("WAYLAND_DISPLAY");
    if (QDir::isAbsolutePath(name))
        return name;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return runtime.isEmpty() ? QString() : runtime + u'/' + name;
}

// A compositor listens on the socket, as libwayland-client finds it.
bool WaylandCompositorReachable() {
    if (!qEnvironmentVariableIsEmpty("WAYLAND_SOCKET"))
        return true; // an already connected socket handed down by the compositor
    const QByteArray path = QFile::encodeName(WaylandSocketPath());
    sockaddr_un address{};
    if (path.isEmpty() || static_cast<size_t>(path.size()) >= sizeof(address.sun_path))
        return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), static_cast<size_t>(path.size()));
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    const bool reachable =
        ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
    ::close(fd);
    return reachable;
}

// Qt's Wayland plugins (package qt6-wayland) are not part of every installation.
bool WaylandPluginInstalled() {
    QStringList dirs =
        qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH").split(u':', Qt::SkipEmptyParts);
    dirs << QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms");
    for (const QString& dir : std::as_const(dirs)) {
        if (!QDir(dir).entryList({QStringLiteral("libqwayland*.so")}, QDir::Files).isEmpty())
            return true;
    }
    return false;
}

QString Quoted(const char* variable) {
    return qEnvironmentVariableIsSet(variable)
               ? u'"' + qEnvironmentVariable(variable) + u'"'
               : QStringLiteral("(%1 not set)").arg(QLatin1String(variable));
}

} // namespace

QStringList QtPlatformCandidates() {
    const QString chosen = qEnvironmentVariable("QT_QPA_PLATFORM");
    if (!chosen.isEmpty())
        return chosen.split(u';', Qt::SkipEmptyParts);
    QStringList candidates;
    if (qEnvironmentVariableIsSet("WAYLAND_DISPLAY") ||
        qEnvironmentVariable("XDG_SESSION_TYPE") == u"wayland")
        candidates << QStringLiteral("wayland");
    candidates << QStringLiteral("xcb");
    return candidates;
}

QString UnreachableDisplays() {
    QStringList tried;
    for (const QString& candidate : QtPlatformCandidates()) {
        const QString plugin = candidate.section(u':', 0, 0);
        if (plugin == u"xcb") {
            if (X11Reachable())
                return {};
            tried << QStringLiteral("X11 display ") + Quoted("DISPLAY");
        } else if (plugin.startsWith(u"wayland")) {
            if (!WaylandPluginInstalled()) {
                tried << QStringLiteral("Wayland (Qt's Wayland plugin is not installed)");
                continue;
            }
            if (WaylandCompositorReachable())
                return {};
            tried << QStringLiteral("Wayland display ") +
                         (qEnvironmentVariableIsSet("WAYLAND_DISPLAY")
                              ? Quoted("WAYLAND_DISPLAY")
                              : QStringLiteral("\"wayland-0\""));
        } else {
            return {}; // offscreen, minimal, vnc, eglfs, linuxfb: no display server to ask
        }
    }
    return tried.join(QStringLiteral(", "));
}

void ReleaseReachedDisplay() {
    if (HeldX11Connection())
        xcb_disconnect(HeldX11Connection());
    HeldX11Connection() = nullptr;
}

} // namespace platform
