// Prints the program's accessible tree as a screen reader reads it over AT-SPI, on an X
// server and buses of its own, after typing the given keys (xdotool key names).
// Usage: atspi_tree <meridola> [key...]      e.g.  atspi_tree build/meridola Tab Tab alt+o
#include "support/AtSpiSession.h"

#include <QCoreApplication>

#include <cstdio>
#include <fstream>
#include <thread>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <meridola> [key...]\n", argv[0]);
        return 2;
    }
    atspi::Session session;
    std::string why;
    if (!session.start(&why)) {
        std::fprintf(stderr, "atspi_tree: %s\n", why.c_str());
        return 1;
    }
    std::ofstream(session.configDir() + "/MERIDOLA.INI") << "[POSITION]\nCentre=1\n";
    if (!session.startProgram(argv[1], "@2026-12-24 10:14:35", &why)) {
        std::fprintf(stderr, "atspi_tree: %s\n", why.c_str());
        return 1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    for (int i = 2; i < argc; ++i) {
        session.keys({argv[i]});
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }
    std::fputs(qPrintable(session.reader().dump(session.application())), stdout);
    return 0;
}
