// title_peer: a window of "another program" that keeps its own title, for the benchmarks.
// Usage: title_peer <display> <puts-back|retitles> <seconds>
// Prints "window <id>" at once, then after <seconds> "own_writes <n> others_writes <m>".
#include "support/TitlePeer.h"

#include <cstdio>
#include <cstring>
#include <thread>

int main(int argc, char** argv) {
    if (argc != 4 ||
        (std::strcmp(argv[2], "puts-back") != 0 && std::strcmp(argv[2], "retitles") != 0)) {
        std::fprintf(stderr, "usage: title_peer <display> <puts-back|retitles> <seconds>\n");
        return 2;
    }
    const bool putsBack = std::strcmp(argv[2], "puts-back") == 0;
    xtest::TitlePeer peer(
        argv[1],
        putsBack ? xtest::TitlePeer::Mode::PutsItsTitleBack : xtest::TitlePeer::Mode::Retitles,
        putsBack ? QStringLiteral("Terminal - vi") : QStringLiteral("Progress 0"));
    if (!peer.ok()) {
        std::fprintf(stderr, "title_peer: cannot open a window on %s\n", argv[1]);
        return 1;
    }
    std::printf("window %u\n", unsigned(peer.window()));
    std::fflush(stdout);
    peer.start();
    std::this_thread::sleep_for(std::chrono::seconds(std::atoi(argv[3])));
    peer.stop();
    std::printf("own_writes %d others_writes %d\n", peer.ownWrites(), peer.othersWrites());
    return 0;
}
