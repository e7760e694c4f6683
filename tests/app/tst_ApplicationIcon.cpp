// The program's icon: the theme's where it has one, the built-in copy where it has none.
#include "app/ApplicationIcon.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

namespace {

QImage Pixels(const QIcon& icon, int size) {
    return icon.pixmap(QSize(size, size))
        .toImage()
        .convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QImage Installed(int size) {
    return QImage(
               qEnvironmentVariable("MERIDOLA_SOURCE_DIR") +
               QStringLiteral("/data/icons/%1x%1/%2.png").arg(size).arg(app::ApplicationIconName()))
        .convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// An icon theme "hicolor" in `root` with a 32-pixel icon of the program, one plain colour.
void WriteTheme(const QString& root, QColor colour) {
    QDir(root).mkpath(QStringLiteral("hicolor/32x32/apps"));
    QFile index(root + QStringLiteral("/hicolor/index.theme"));
    QVERIFY(index.open(QIODevice::WriteOnly));
    index.write("[Icon Theme]\nName=hicolor\nDirectories=32x32/apps\n\n"
                "[32x32/apps]\nSize=32\nType=Fixed\n");
    index.close();
    QImage img(32, 32, QImage::Format_ARGB32_Premultiplied);
    img.fill(colour);
    QVERIFY(img.save(root +
                     QStringLiteral("/hicolor/32x32/apps/%1.png").arg(app::ApplicationIconName())));
}

} // namespace

class TestApplicationIcon : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    void init() {
        QIcon::setThemeSearchPaths({m_dir.path()});
        QIcon::setThemeName(QStringLiteral("hicolor"));
    }

    // Every size a window's icon is given, pixel for pixel the files of data/icons.
    void builtInCopy_data() {
        QTest::addColumn<int>("size");
        for (const int size : {16, 24, 32, 48, 64, 128})
            QTest::addRow("%d", size) << size;
    }
    void builtInCopy() {
        QFETCH(int, size);
        const QImage expected = Installed(size);
        QVERIFY(!expected.isNull());
        QVERIFY(app::EmbeddedIcon().availableSizes().contains(QSize(size, size)));
        QCOMPARE(Pixels(app::EmbeddedIcon(), size), expected);
    }

    void withoutThemeIconTheBuiltInCopy() {
        const QIcon icon = app::ApplicationIcon();
        QVERIFY(!icon.isNull());
        QCOMPARE(Pixels(icon, 32), Installed(32));
        QCOMPARE(Pixels(icon, 48), Installed(48));
        // The window icon stops at 128 pixels.
        QCOMPARE(icon.availableSizes(),
                 (QList<QSize>{{16, 16}, {24, 24}, {32, 32}, {48, 48}, {64, 64}, {128, 128}}));
    }

    void theThemesIconWhereItHasOne() {
        WriteTheme(m_dir.path(), Qt::red);
        QIcon::setThemeName(QStringLiteral("hicolor")); // the search starts afresh
        const QImage shown = Pixels(app::ApplicationIcon(), 32);
        QCOMPARE(shown.pixelColor(16, 16), QColor(Qt::red));
    }
};

QTEST_MAIN(TestApplicationIcon)
#include "tst_ApplicationIcon.moc"
