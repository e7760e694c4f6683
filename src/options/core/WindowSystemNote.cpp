#include "options/core/WindowSystemNote.h"

#include <QStringList>

namespace options {

QString WindowSystemNote(const platform::WindowCapabilities& caps) {
    QStringList missing;
    if (!caps.placement)
        missing << QStringLiteral("the start position");
    if (!caps.keepOnTop)
        missing << QStringLiteral("always on top");
    if (!caps.otherWindows)
        missing << QStringLiteral("the title-bar message");
    if (missing.isEmpty()) {
        // X11, under a window manager that never minimises a window (i3): the message goes on
        // other windows only while this one is minimised.
        if (!caps.minimise)
            return QStringLiteral("This window manager never minimises a window, so the "
                                  "title-bar message cannot appear.");
        return {};
    }
    QString list = missing.takeLast();
    if (!missing.isEmpty())
        list = missing.join(QStringLiteral(", ")) + QStringLiteral(" and ") + list;
    return QStringLiteral("Without X11, %1 cannot work in this session.").arg(list);
}

} // namespace options
