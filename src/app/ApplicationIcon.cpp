#include "app/ApplicationIcon.h"

#include "app/ApplicationIconPixels.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPixmap>

#include <array>

namespace app {

namespace {

// The sizes a window's icon is given: window managers draw 16 to 64 pixels, 128 at twice the
// scale. A 256-pixel copy would hold 256 KiB in the display's copy of the window's icon for as
// long as the program runs; the desktop takes its larger pictures from the icon theme.
constexpr std::array kWindowIconSizes{16, 24, 32, 48, 64, 128};

// The built-in copy: its pixels are made into a pixmap each time one is asked for (when a
// window is given the icon), so that no size is kept for the rest of the run.
class BuiltInIconEngine : public QIconEngine {
public:
    QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override {
        const std::span<const IconPixels> sets = BuiltInIconPixels();
        if (sets.empty() || size.isEmpty())
            return {};
        const int wanted = qMax(size.width(), size.height());
        const IconPixels* chosen = &sets.back();
        for (const IconPixels& set : sets) {
            if (set.size >= wanted) {
                chosen = &set;
                break;
            }
        }
        const QByteArray argb = qUncompress(chosen->packed, chosen->packedBytes);
        if (argb.size() != qsizetype(chosen->size) * chosen->size * 4)
            return {};
        const QImage image(reinterpret_cast<const uchar*>(argb.constData()), chosen->size,
                           chosen->size, chosen->size * 4, QImage::Format_ARGB32);
        if (chosen->size == size.width() && chosen->size == size.height())
            return QPixmap::fromImage(image);
        return QPixmap::fromImage(
            image.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
    }
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
        const int side = qMin(size.width(), size.height());
        return {side, side};
    }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        QList<QSize> sizes;
        for (const IconPixels& set : BuiltInIconPixels())
            sizes << QSize(set.size, set.size);
        return sizes;
    }
    QString key() const override { return QStringLiteral("meridola-built-in"); }
    QIconEngine* clone() const override { return new BuiltInIconEngine; }
};

// The lines "Inherits=" and "Directories=" (with "ScaledDirectories=") of a theme's
// index.theme.
struct ThemeIndex {
    QStringList inherits;
    QStringList directories;
};

ThemeIndex ReadThemeIndex(const QString& path) {
    ThemeIndex index;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return index;
    bool inHeader = false;
    while (!file.atEnd()) {
        const QByteArray line = file.readLine().trimmed();
        if (line.startsWith('[')) {
            if (inHeader)
                break; // the header group ends the keys read here
            inHeader = line == "[Icon Theme]";
            continue;
        }
        if (!inHeader)
            continue;
        const qsizetype eq = line.indexOf('=');
        if (eq < 0)
            continue;
        const QByteArray key = line.left(eq).trimmed();
        const QStringList values =
            QString::fromUtf8(line.mid(eq + 1)).split(u',', Qt::SkipEmptyParts);
        if (key == "Inherits")
            index.inherits = values;
        else if (key == "Directories" || key == "ScaledDirectories")
            index.directories += values;
    }
    return index;
}

// Where the package puts its own copy of the icon (hicolor under the installation's data
// folder): the same pixels as the built-in copy.
bool IsPackagesOwnCopy(const QString& themeDir) {
    return QFileInfo(themeDir).canonicalFilePath() ==
           QFileInfo(QStringLiteral(MERIDOLA_INSTALL_DATADIR "/icons/hicolor")).canonicalFilePath();
}

// Whether an icon theme the lookup would search (the current theme, the themes it inherits
// from, the fallback theme and hicolor) holds a file of the program's icon other than the
// package's own copy. Reads only the themes' index files and looks for the few file names:
// the theme lookup itself loads every index and cache of the search path.
bool ThemeHasOwnIcon() {
    QStringList themes;
    for (const QString& theme :
         {QIcon::themeName(), QIcon::fallbackThemeName(), QStringLiteral("hicolor")}) {
        if (!theme.isEmpty() && !themes.contains(theme))
            themes << theme;
    }
    const QStringList bases = QIcon::themeSearchPaths();
    const QString name = ApplicationIconName();
    const QStringList files{name + QStringLiteral(".png"), name + QStringLiteral(".svg"),
                            name + QStringLiteral(".svgz"), name + QStringLiteral(".xpm")};
    for (qsizetype t = 0; t < themes.size() && t < 32; ++t) {
        for (const QString& base : bases) {
            const QString dir = base + u'/' + themes.at(t);
            if (base.startsWith(u':') || !QFileInfo(dir).isDir())
                continue;
            const ThemeIndex index = ReadThemeIndex(dir + QStringLiteral("/index.theme"));
            for (const QString& inherited : index.inherits) {
                if (!themes.contains(inherited.trimmed()))
                    themes << inherited.trimmed();
            }
            if (IsPackagesOwnCopy(dir))
                continue;
            for (const QString& sub : index.directories) {
                for (const QString& file : files) {
                    if (QFileInfo::exists(dir + u'/' + sub.trimmed() + u'/' + file))
                        return true;
                }
            }
        }
    }
    return false;
}

} // namespace

QString ApplicationIconName() {
    return QStringLiteral(MERIDOLA_APP_ID);
}

QIcon EmbeddedIcon() {
    return QIcon(new BuiltInIconEngine);
}

QIcon ApplicationIcon() {
    if (!ThemeHasOwnIcon())
        return EmbeddedIcon();
    const QIcon themed = QIcon::fromTheme(ApplicationIconName());
    if (themed.isNull())
        return EmbeddedIcon();
    QIcon icon;
    for (const int size : kWindowIconSizes) {
        const QPixmap pixmap = themed.pixmap(QSize(size, size), 1.0);
        if (!pixmap.isNull())
            icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace app
