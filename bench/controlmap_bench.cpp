#include "control/controlmap.h"
#include "control/reachers.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <ctime>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pelmo {
namespace {

// The piece-placement field of a FEN (the text up to the first space) as a board:
// uppercase letters are white (△), lowercase black (▼). Nothing when it is not 8 full ranks.
std::optional<Ban> fromFenPlacement(std::string_view fen) {
    constexpr std::string_view Letters = "kqbnrp";
    constexpr char32_t Kinds[] = {glyph::King, glyph::Queen, glyph::Bishop, glyph::Knight, glyph::Rook, glyph::Pawn};
    Ban ban{};
    int file = 1;
    int rank = 8;
    for (const char c : fen.substr(0, fen.find(' '))) {
        if (c == '/') {
            if (file != 9 || rank == 1) return std::nullopt;
            file = 1;
            --rank;
        } else if (c >= '1' && c <= '8') {
            file += c - '0';
        } else {
            const bool white = c >= 'A' && c <= 'Z';
            const auto kind = Letters.find(static_cast<char>(white ? c - 'A' + 'a' : c));
            if (kind == std::string_view::npos || file > 8) return std::nullopt;
            ban[Square(file++, rank)] = {white ? glyph::White : glyph::Black, Kinds[kind]};
        }
        if (file > 9) return std::nullopt;
    }
    if (file != 9 || rank != 1) return std::nullopt;
    return ban;
}

// One board per FEN line of the shared benchmark positions; '#' lines and blank lines are skipped.
std::vector<Ban> loadPositions() {
    std::vector<Ban> boards;
    std::ifstream in(PELMO_BENCH_POSITIONS);
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line.front() == '#') continue;
        if (const auto ban = fromFenPlacement(line)) {
            boards.push_back(*ban);
        } else {
            std::fprintf(stderr, "%s: not a FEN placement: %s\n", PELMO_BENCH_POSITIONS, line.c_str());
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

// The tooltip's text for every square of every benchmark position, one text at a time. The
// baseline copies the same texts, made beforehand, as often; the text is held to 2 µs.
void BM_ReachText(benchmark::State& state) {
    const std::vector<Ban>& boards = positions();
    if (boards.empty()) {
        state.SkipWithError("no benchmark positions in " PELMO_BENCH_POSITIONS);
        return;
    }
    std::vector<std::u32string> made;
    for (const Ban& ban : boards)
        for (const Square square : allSquares) made.push_back(reachText(ban, square));

    const double textStart = cpuSeconds();
    for (auto _ : state)
        for (const Ban& ban : boards)
            for (const Square square : allSquares) {
                std::u32string text = reachText(ban, square);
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

}  // namespace
}  // namespace pelmo
