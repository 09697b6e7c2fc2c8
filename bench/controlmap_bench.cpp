#include "app/words.h"
#include "control/analysis.h"
#include "control/controlmap.h"
#include "control/reachers.h"
#include "diagram/fen.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <ctime>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace pelmo {
namespace {

// One board per FEN line of the shared benchmark positions; '#' lines and blank lines are skipped.
std::vector<Ban> loadPositions() {
    std::vector<Ban> boards;
    std::ifstream in(PELMO_BENCH_POSITIONS);
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line.front() == '#') continue;
        if (const std::optional<Position> p = readFen(std::u32string(line.begin(), line.end()), Position{})) {
            boards.push_back(p->ban);
        } else {
            std::fprintf(stderr, "%s: not a FEN: %s\n", PELMO_BENCH_POSITIONS, line.c_str());
            return {};
        }
    }
    return boards;
}

const std::vector<Ban>& positions() {
    static const std::vector<Ban> boards = loadPositions();
    return boards;
}

// Processor time, as the benchmark's own CPU column: another job on the machine does not count.
double cpuSeconds() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

// A full control map of every benchmark position per iteration. The baseline, resetting
// the levels as often, runs right after in the same call, so a busy machine weighs on
// both alike; their ratio is the figure to compare across machines.
void BM_ControlMapBuild(benchmark::State& state) {
    const std::vector<Ban>& boards = positions();
    if (boards.empty()) {
        state.SkipWithError("no benchmark positions in " PELMO_BENCH_POSITIONS);
        return;
    }
    ControlMap map;

    const double buildStart = cpuSeconds();
    for (auto _ : state)
        for (const Ban& ban : boards) {
            map.build(ban);
            benchmark::DoNotOptimize(map);
        }
    const double buildTime = cpuSeconds() - buildStart;

    const double resetStart = cpuSeconds();
    for (benchmark::IterationCount i = 0; i < state.iterations(); ++i)
        for (std::size_t p = 0; p < boards.size(); ++p) {
            map.reset();
            benchmark::DoNotOptimize(map);
        }
    const double resetTime = cpuSeconds() - resetStart;

    const auto maps = static_cast<double>(state.iterations()) * static_cast<double>(boards.size());
    using benchmark::Counter;
    // Shown in seconds with an SI prefix: "per_map=150ns".
    state.counters["per_map"] =
        Counter(static_cast<double>(boards.size()), Counter::kIsIterationInvariantRate | Counter::kInvert);
    state.counters["positions"] = static_cast<double>(boards.size());
    state.counters["reset_ns"] = resetTime * 1e9 / maps;
    state.counters["x_reset"] = buildTime / resetTime;
}
BENCHMARK(BM_ControlMapBuild);

// The tooltip's text for every square of every benchmark position, one text at a time, from the
// position's analysis as the board holds it, in the window's words. The baseline copies the same texts, made
// beforehand, as often; the text is held to 2 µs.
void BM_ReachText(benchmark::State& state) {
    const std::vector<Ban>& boards = positions();
    if (boards.empty()) {
        state.SkipWithError("no benchmark positions in " PELMO_BENCH_POSITIONS);
        return;
    }
    std::vector<std::u32string> made;
    std::vector<Analysis> analyses;
    for (const Ban& ban : boards) {
        analyses.push_back(analyse(ban));
        for (const Square square : allSquares)
            made.push_back(Words::reach(ban, square, reachers(ban, square)).toStdU32String());
    }

    const double textStart = cpuSeconds();
    for (auto _ : state)
        for (std::size_t b = 0; b < boards.size(); ++b)
            for (const Square square : allSquares) {
                QString text = Words::reach(boards[b], square, analyses[b].reachers(square));
                benchmark::DoNotOptimize(text.data());
            }
    const double textTime = cpuSeconds() - textStart;

    const double copyStart = cpuSeconds();
    for (benchmark::IterationCount i = 0; i < state.iterations(); ++i)
        for (const std::u32string& original : made) {
            std::u32string text = original;
            benchmark::DoNotOptimize(text.data());
        }
    const double copyTime = cpuSeconds() - copyStart;

    const auto texts = static_cast<double>(state.iterations()) * static_cast<double>(made.size());
    state.counters["per_text_ns"] = textTime * 1e9 / texts;
    state.counters["copy_ns"] = copyTime * 1e9 / texts;
    state.counters["x_copy"] = textTime / copyTime;
}
BENCHMARK(BM_ReachText);

// The whole analysis of every benchmark position, what each change of the position pays, against
// the control map alone in the same call.
void BM_Analyse(benchmark::State& state) {
    const std::vector<Ban>& boards = positions();
    if (boards.empty()) {
        state.SkipWithError("no benchmark positions in " PELMO_BENCH_POSITIONS);
        return;
    }
    const double analyseStart = cpuSeconds();
    for (auto _ : state)
        for (const Ban& ban : boards) {
            const Analysis analysis = analyse(ban);
            benchmark::DoNotOptimize(&analysis);
        }
    const double analyseTime = cpuSeconds() - analyseStart;

    ControlMap map;
    const double mapStart = cpuSeconds();
    for (benchmark::IterationCount i = 0; i < state.iterations(); ++i)
        for (const Ban& ban : boards) {
            map.build(ban);
            benchmark::DoNotOptimize(map);
        }
    const double mapTime = cpuSeconds() - mapStart;

    const auto analyses = static_cast<double>(state.iterations()) * static_cast<double>(boards.size());
    state.counters["per_analysis_ns"] = analyseTime * 1e9 / analyses;
    state.counters["map_ns"] = mapTime * 1e9 / analyses;
    state.counters["x_map"] = analyseTime / mapTime;
}
BENCHMARK(BM_Analyse);

}  // namespace
}  // namespace pelmo
