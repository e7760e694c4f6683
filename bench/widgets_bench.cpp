// One look of the title-bar message at the active window while nothing changes (the
// every-second case while the main window is minimised without window events), on the real
// X11 adaptor against a private Xvfb: time and X round trips per call. The call must not
// write.
#include "platform/Clock.h"
#include "platform/Services.h"
#include "platform/WakeSources.h"
#include "platform/x11/X11WindowSystem.h"
#include "support/X11Fixture.h"
#include "widgets/core/TitleBarMessage.h"

#include <QDateTime>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

namespace {

// The phrase the main window shows, as it hands it to the title-bar message.
QString g_timePhrase;

std::string g_display;

class FixedClock final : public platform::Clock {
public:
    QDateTime now() const override { return QDateTime(QDate(2026, 3, 4), QTime(16, 10, 0)); }
};

class NoWakes final : public platform::WakeSources {
public:
    void start() override {}
    void watchTitle(platform::WindowHandle) override {}
    void setFollowingWindows(bool) override {}
};

// `dialog`: the active window is a dialog whose owner carries the message (the parent
// step reads the owner's title and visibility too).
void IdlePut(benchmark::State& state, int style, bool dialog) {
    xtest::XClient other(g_display);
    auto ws = platform::X11WindowSystem::open(g_display.c_str());
    if (!other.ok() || !ws) {
        state.SkipWithError("cannot connect to the private X server");
        return;
    }
    FixedClock clock;
    NoWakes wakes;
    platform::Services services;
    services.clock = &clock;
    services.windows = ws.get();
    services.wakeSources = &wakes;
    g_timePhrase.clear();
    g_timePhrase = QStringLiteral("about ten past four.");

    const xcb_window_t owner = other.create(QStringLiteral("Notepad - LETTER.TXT"), true);
    const xcb_window_t target = dialog ? other.create(QStringLiteral("Find"), true, owner) : owner;
    std::optional<widgets::TitleBarMessage> message;
    message.emplace(services, widgets::TitleRecord());
    message->follow(target, true, widgets::TitleStyleOf(style), g_timePhrase); // the one write

    const quint64 trips = ws->roundTrips();
    const quint64 writes = ws->titleWrites();
    for (auto _ : state)
        message->follow(target, true, widgets::TitleStyleOf(style), g_timePhrase);
    const double calls = double(state.iterations());
    state.counters["round_trips"] = double(ws->roundTrips() - trips) / calls;
    state.counters["writes"] = double(ws->titleWrites() - writes);
    if (ws->titleWrites() != writes)
        state.SkipWithError("an idle look at the title wrote it");

    message.reset();
    other.destroy(target);
    if (dialog)
        other.destroy(owner);
}

void BM_IdleTitleMessage_Digital(benchmark::State& state) {
    IdlePut(state, 1, false);
}
void BM_IdleTitleMessage_Phrase(benchmark::State& state) {
    IdlePut(state, 0, false);
}
void BM_IdleTitleMessage_OnDialog(benchmark::State& state) {
    IdlePut(state, 1, true);
}

BENCHMARK(BM_IdleTitleMessage_Digital)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IdleTitleMessage_Phrase)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IdleTitleMessage_OnDialog)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    xtest::XServer server;
    std::string why;
    if (!server.start(false, &why)) {
        std::fprintf(stderr, "bench_widgets: %s\n", why.c_str());
        return 1;
    }
    g_display = server.display();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
