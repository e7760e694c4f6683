/*
 * Tells the running program's name and path, relying on the application object for both.
 */
#include "platform/Process.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>

namespace platform {

QString ExecutableName() {
    QString path;
    if (QCoreApplication::instance()) {
        path = QCoreApplication::applicationFilePath();
        if (path.isEmpty() && !QCoreApplication::arguments().isEmpty())
            path = QCoreApplication::arguments().constFirst();
    }
    // Only the last extension is dropped: "a.b.exe" gives "a.b". An empty path gives an empty
    // name, hence the fallback.
    QString name = QFileInfo(path).completeBaseName();
    if (name.isEmpty())
        name = QStringLiteral("meridola");
    return name.toUpper();
}

QString ExecutablePath() {
    return QCoreApplication::instance() ? QCoreApplication::applicationFilePath() : QString();
}

} // namespace platform
