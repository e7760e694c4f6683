// The settings file's reader and writer on one file, for bench/wine_profile.sh to hold against
// Wine's profile functions.
// Usage: bench_profile_tool read <file> <section> <key>         (the text, in hex UTF-8)
//        bench_profile_tool int <file> <section> <key>          (as a flag: nonzero is on)
//        bench_profile_tool write <file> <section> <key> <hex UTF-8 value>
#include "settings/ProfileFile.h"

#include <QFile>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    using namespace settings::profile;
    if (argc < 5)
        return 2;
    QFile file(QString::fromLocal8Bit(argv[2]));
    const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    file.close();
    const QString section = QString::fromUtf8(argv[3]);
    const QString key = QString::fromUtf8(argv[4]);
    if (std::strcmp(argv[1], "read") == 0) {
        std::printf("%s\n",
                    readText(bytes, section, key, u"<default>").toUtf8().toHex().constData());
    } else if (std::strcmp(argv[1], "int") == 0) {
        std::printf("%d\n", readFlag(Profile(bytes), section, key));
    } else if (std::strcmp(argv[1], "write") == 0 && argc == 6) {
        const std::optional<QByteArray> out =
            writeValue(bytes, section, key, QString::fromUtf8(QByteArray::fromHex(argv[5])));
        if (!out || !file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(*out) != out->size())
            return 1;
    } else {
        return 2;
    }
    return 0;
}
