// The settings reads of start-up: the three placement keys, the check for the file, the seven
// flags, the 18 list elements and the mark. Once as the start-up makes them (one reading of the
// file for all of them, in a SnapshotScope), once with each read opening and parsing the file
// afresh (as every read outside a scope does); on a realistic file, a 1 MB one and 20 MB ones
// of one big section and of many small ones. And one write, as the options dialog makes on every
// change.
#include "settings/Settings.h"
#include "settings/SettingsTable.h"
#include "support/FakeFeedback.h"
#include "support/FixedSettingsDir.h"

#include <QFile>
#include <QTemporaryDir>

#include <optional>

#include <benchmark/benchmark.h>

namespace {

// Every key of the table, as a user's file holds them after some years of use.
QByteArray realisticFile() {
    return "[POSITION]\nCentre=0\nLeft=\" 4305\"\nTop=\" 2910\"\n"
           "[EXCLAM]\n0=Struth\n1=Crikey\n2=Strewth\n3=Blimey\n4=Cor\n5=Gosh\n6=Golly\n"
           "7=Good grief\n8=Well I never\n9=Hey\n"
           "[PUNCTUATION]\nMark=!\n"
           "[DESCRIPTION]\n0=bit\n1=tad\n2=smidgen\n3=touch\n"
           "[MERIDOLA]\n0=about\n1=around\n2=roughly\n3=nearly\n"
           "[DIGITAL]\nShow=1\nShade=0\n[ON_TOP]\nFloat=0\n[TITLEBAR]\nOn=1\nStyle=0\n"
           "[CEDANT]\npre=0\nante=1\n";
}

// The same keys after `megabytes` of other lines (the worst place for them).
QByteArray bigFile(int megabytes) {
    QByteArray file = "; notes kept in the same file\n[NOTES]\n";
    for (int i = 0; file.size() < megabytes * 1024 * 1024; ++i)
        file += "note" + QByteArray::number(i) + "=" + QByteArray(60, 'n') + "\n";
    return file + realisticFile();
}

// The same keys after `megabytes` of small sections of two keys each, with the line end `eol`
// (a file where the section headers are most of what a reader must pass over).
QByteArray smallSectionsFile(int megabytes, const QByteArray& eol) {
    QByteArray file;
    for (int i = 0; file.size() < megabytes * 1024 * 1024; ++i) {
        const QByteArray n = QByteArray::number(i);
        file += "[S" + n + "]" + eol + "a=" + n + eol + "b=" + QByteArray(52, 'n') + eol;
    }
    QByteArray keys = realisticFile();
    keys.replace("\n", eol);
    return file + keys;
}

QByteArray megabyteFile() {
    return bigFile(1);
}

const QByteArray& twentyMegabyteFile() {
    static const QByteArray file = bigFile(20);
    return file;
}

struct Fixture {
    QTemporaryDir dir;
    fakes::FixedSettingsDir settingsDir{dir.path()};
    fakes::FakeFeedback feedback;
    explicit Fixture(const QByteArray& bytes) {
        QFile f(dir.filePath(QStringLiteral("MERIDOLA.INI")));
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            std::abort();
        settings::UseSettingsDir(&settingsDir);
    }
    ~Fixture() { settings::UseSettingsDir(nullptr); }
};

enum class Reading { Once, EachRead };

void startUpReads(benchmark::State& state, const QByteArray& bytes, Reading reading) {
    Fixture fixture(bytes);
    using namespace settings;
    const Setting* flags[] = {&keys::PositionCentre, &keys::PositionLeft,  &keys::PositionTop,
                              &keys::DigitalShow,    &keys::DigitalShade,  &keys::OnTopFloat,
                              &keys::TitleBarOn,     &keys::TitleBarStyle, &keys::CedantPre,
                              &keys::CedantAnte};
    const Setting* lists[] = {&keys::Greeting, &keys::SmallInterval, &keys::About};
    int sum = 0;
    for (auto _ : state) {
        std::optional<SnapshotScope> scope;
        if (reading == Reading::Once)
            scope.emplace();
        for (const Setting* s : flags)
            sum += ReadInt(*s);
        CheckIniFile(fixture.feedback);
        for (const Setting* s : lists) {
            for (int i = 0; i < s->count; ++i)
                benchmark::DoNotOptimize(ReadText(*s, i));
        }
        benchmark::DoNotOptimize(ReadText(keys::PunctuationMark));
    }
    benchmark::DoNotOptimize(sum);
    state.counters["reads"] = 30;
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

void BM_StartUpReads_Realistic(benchmark::State& state) {
    startUpReads(state, realisticFile(), Reading::Once);
}

void BM_StartUpReads_1MB(benchmark::State& state) {
    startUpReads(state, megabyteFile(), Reading::Once);
}

void BM_StartUpReads_20MB(benchmark::State& state) {
    startUpReads(state, twentyMegabyteFile(), Reading::Once);
}

void BM_StartUpReads_20MB_SmallSections(benchmark::State& state) {
    static const QByteArray file = smallSectionsFile(20, "\n");
    startUpReads(state, file, Reading::Once);
}

void BM_StartUpReads_20MB_SmallSectionsCrLf(benchmark::State& state) {
    static const QByteArray file = smallSectionsFile(20, "\r\n");
    startUpReads(state, file, Reading::Once);
}

void BM_StartUpReads_EachReadOpens_Realistic(benchmark::State& state) {
    startUpReads(state, realisticFile(), Reading::EachRead);
}

void BM_StartUpReads_EachReadOpens_20MB(benchmark::State& state) {
    startUpReads(state, twentyMegabyteFile(), Reading::EachRead);
}

void write(benchmark::State& state, const QByteArray& bytes) {
    const Fixture fixture(bytes);
    int n = 0;
    for (auto _ : state)
        settings::WriteInt(settings::keys::DigitalShow, ++n & 1);
}

void BM_OneWrite_Realistic(benchmark::State& state) {
    write(state, realisticFile());
}

void BM_OneWrite_1MB(benchmark::State& state) {
    write(state, megabyteFile());
}

void BM_OneWrite_20MB(benchmark::State& state) {
    write(state, twentyMegabyteFile());
}

} // namespace

BENCHMARK(BM_StartUpReads_Realistic)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StartUpReads_1MB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartUpReads_20MB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartUpReads_20MB_SmallSections)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartUpReads_20MB_SmallSectionsCrLf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartUpReads_EachReadOpens_Realistic)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StartUpReads_EachReadOpens_20MB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OneWrite_Realistic)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OneWrite_1MB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OneWrite_20MB)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
