#include "app/ApplicationIcon.h"

#include <QImageReader>
#include <QPixmap>

#include <array>

namespace app {

namespace {

// The package's sizes, and those a window's icon is given: window managers draw 16 to 64
// pixels, 128 at twice the scale. A 256-pixel copy would hold 256 KiB in the program, and as
// much in the display's copy of the window's icon, for as long as it runs; the desktop
// takes its larger pictures from the icon theme.
constexpr std::array kPackageSizes{16, 24, 32, 48, 64, 128, 256};
constexpr std::array kWindowIconSizes{16, 24, 32, 48, 64, 128};

QPixmap EmbeddedPixmap(int size) {
    // Read as PNG, the format they are in: guessing the format would load every image plugin
    // the system has (about 200 KiB kept for the rest of the run).
    QImageReader reader(QStringLiteral(":/icons/%1x%1/%2.png").arg(size).arg(ApplicationIconName()),
                        "png");
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

} // namespace

QString ApplicationIconName() {
    return QStringLiteral(MERIDOLA_APP_ID);
}

QIcon EmbeddedIcon() {
    QIcon icon;
    for (const int size : kPackageSizes)
        icon.addPixmap(EmbeddedPixmap(size));
    return icon;
}

QIcon ApplicationIcon() {
    const QIcon themed = QIcon::fromTheme(ApplicationIconName());
    QIcon icon;
    for (const int size : kWindowIconSizes) {
        // The built-in copy only where the theme has none.
        const QPixmap pixmap =
            themed.isNull() ? EmbeddedPixmap(size) : themed.pixmap(QSize(size, size), 1.0);
        if (!pixmap.isNull())
            icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace app
