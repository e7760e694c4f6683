#include "app/ApplicationIcon.h"

namespace app {

QString ApplicationIconName() {
    return QStringLiteral(MERIDOLA_APP_ID);
}

QIcon EmbeddedIcon() {
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
        icon.addFile(QStringLiteral(":/icons/%1x%1/%2.png").arg(size).arg(ApplicationIconName()),
                     QSize(size, size));
    }
    return icon;
}

QIcon ApplicationIcon() {
    return QIcon::fromTheme(ApplicationIconName(), EmbeddedIcon());
}

} // namespace app
