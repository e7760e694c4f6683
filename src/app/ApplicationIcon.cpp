#include "app/ApplicationIcon.h"

namespace app {

namespace {

const char* const kIconName = "org.meridola.Meridola";

} // namespace

QIcon EmbeddedIcon() {
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
        icon.addFile(QStringLiteral(":/icons/%1x%1/%2.png").arg(size).arg(QLatin1String(kIconName)),
                     QSize(size, size));
    }
    return icon;
}

QIcon ApplicationIcon() {
    return QIcon::fromTheme(QLatin1String(kIconName), EmbeddedIcon());
}

} // namespace app
