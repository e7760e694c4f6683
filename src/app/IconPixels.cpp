// Build-time tool: turns the PNG files of the window icon into a C++ source of raw ARGB32
// pixels (0xAARRGGBB, not premultiplied, as _NET_WM_ICON takes them), each size packed with
// qCompress (zlib, which Qt loads in any case), so that the program gives a window its icon
// without decoding an image (no image plugins, no libpng) and carries 5 KiB, not 96 KiB.
//   meridola_icon_pixels <output.cpp> <size>=<file.png>...
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QList>
#include <QString>
#include <QTextStream>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: meridola_icon_pixels output.cpp size=file.png...\n");
        return 2;
    }
    QString text;
    QTextStream out(&text);
    out << "// Generated at build time from the PNG files of data/icons: do not edit.\n"
           "#include \"app/ApplicationIconPixels.h\"\n\n"
           "namespace app {\n\nnamespace {\n\n";
    QList<int> sizes;
    for (int i = 2; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        const int size = arg.section(u'=', 0, 0).toInt();
        const QImage image = QImage(arg.section(u'=', 1)).convertToFormat(QImage::Format_ARGB32);
        if (size <= 0 || image.isNull() || image.width() != size || image.height() != size) {
            std::fprintf(stderr, "meridola_icon_pixels: %s is not a %d-pixel square PNG\n", argv[i],
                         size);
            return 1;
        }
        QByteArray raw;
        for (int y = 0; y < size; ++y)
            raw.append(reinterpret_cast<const char*>(image.constScanLine(y)), size * 4);
        const QByteArray packed = qCompress(raw, 9);
        out << "constexpr unsigned char kPixels" << size << "[] = {";
        for (qsizetype b = 0; b < packed.size(); ++b)
            out << (b % 16 == 0 ? "\n    " : " ") << int(static_cast<unsigned char>(packed[b]))
                << ",";
        out << "\n};\n\n";
        sizes << size;
    }
    out << "constexpr IconPixels kSets[] = {";
    for (const int size : sizes)
        out << "{" << size << ", kPixels" << size << ", sizeof kPixels" << size << "}, ";
    out << "};\n\n} // namespace\n\n"
           "std::span<const IconPixels> BuiltInIconPixels() {\n    return kSets;\n}\n\n"
           "} // namespace app\n";
    out.flush();
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text.toUtf8()) < 0 ||
        !file.flush()) {
        std::fprintf(stderr, "meridola_icon_pixels: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
