#include "app/words.h"
#include "control/analysis.h"
#include "control/controlmap.h"
#include "control/reachers.h"
#include "diagram/fen.h"
#include "position/bitboard.h"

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

// The floor: the same rules written as plain bitboard code for the pieces a FEN brings (△ and ▼,
// none pawn-born), from sets per side and kind made beforehand, into the same levels. What a
// bitboard map costs on this machine; ControlMap::build, which reads every marker, is held to it.
struct FloorBoard {
    bits::Bitboard side[2];
    bits::Bitboard kind[6];  // king, queen, rook, bishop, knight, pawn
};

FloorBoard floorBoardOf(const Ban& ban) {
    FloorBoard b{};
    for (const Square s : allSquares)
        if (const Cell c = ban[s]; !c.empty()) {
            b.side[index(c.side())] |= bits::bit(s.index());
            b.kind[kindSlot(c.kind)] |= bits::bit(s.index());
        }
    return b;
}

// Up to the first blocker, and one square more when the blocker is one of `past`.
template <int D>
bits::Bitboard floorRay(int from, bits::Bitboard blockers, bits::Bitboard past) {
    const bits::Bitboard reached = bits::rayAttacks<D>(from, blockers);
    const bits::Bitboard last = reached & blockers;
    if (!(last & past)) return reached;
    const int at = bits::lowest(last);
    return reached | (bits::tables.ray[D][at] & bits::tables.king[at]);
}

void floorAdd(ControlMap::Levels& levels, int side, bits::Bitboard squares) {
    while (squares) levels[bits::popLowest(squares)][side] += UnitStep;
}

void floorMap(const FloorBoard& b, ControlMap::Levels& levels) {
    enum { K, Q, R, B, N, P };
    for (auto& square : levels) square = {BaseLevel, BaseLevel};
    const bits::Bitboard occupied = b.side[0] | b.side[1];
    for (int side = 0; side < 2; ++side) {
        const bits::Bitboard own = b.side[side];
        for (bits::Bitboard p = own & b.kind[K]; p;) floorAdd(levels, side, bits::tables.king[bits::popLowest(p)]);
        for (bits::Bitboard p = own & b.kind[N]; p;) floorAdd(levels, side, bits::tables.knight[bits::popLowest(p)]);
        for (bits::Bitboard p = own & b.kind[P]; p;)
            floorAdd(levels, side, bits::tables.pawn[side][bits::popLowest(p)]);
        const bits::Bitboard kings = own & b.kind[K], pawns = kings | (own & b.kind[P]);
        const bits::Bitboard up = side == 0 ? pawns : kings, down = side == 0 ? kings : pawns;
        const bits::Bitboard diagonal = occupied & ~(own & (b.kind[Q] | b.kind[B]));
        const bits::Bitboard straight = occupied & ~(own & (b.kind[Q] | b.kind[R]));
        for (bits::Bitboard p = own & (b.kind[Q] | b.kind[B]); p;) {
            const int from = bits::popLowest(p);
            floorAdd(levels, side,
                     floorRay<2>(from, diagonal, up) | floorRay<3>(from, diagonal, up) |
                         floorRay<6>(from, diagonal, down) | floorRay<7>(from, diagonal, down));
        }
        for (bits::Bitboard p = own & (b.kind[Q] | b.kind[R]); p;) {
            const int from = bits::popLowest(p);
            floorAdd(levels, side,
                     floorRay<0>(from, straight, kings) | floorRay<1>(from, straight, kings) |
                         floorRay<4>(from, straight, kings) | floorRay<5>(from, straight, kings));
        }
    }
}

// The floor's time for `iterations` maps of every board, or nothing when its levels differ from
// ControlMap's on any board.
std::optional<double> floorSeconds(const std::vector<Ban>& boards, benchmark::IterationCount iterations) {
    std::vector<FloorBoard> floorBoards;
    ControlMap::Levels levels;
    ControlMap map;
    for (const Ban& ban : boards) {
        floorBoards.push_back(floorBoardOf(ban));
        floorMap(floorBoards.back(), levels);
        map.build(ban);
        for (const Square s : allSquares)
            for (const Side side : {Side::White, Side::Black})
                if (levels[s.index()][index(side)] != map.level(s, side)) return std::nullopt;
    }
    const double start = cpuSeconds();
    for (benchmark::IterationCount i = 0; i < iterations; ++i)
        for (const FloorBoard& b : floorBoards) {
            floorMap(b, levels);
            benchmark::DoNotOptimize(levels);
        }
    return cpuSeconds() - start;
}

// A full control map of every benchmark position per iteration. The baselines, resetting
// the levels as often and the bitboard floor, run right after in the same call, so a busy
// machine weighs on all alike; their ratios are the figures to compare across machines.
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

    const std::optional<double> floorTime = floorSeconds(boards, state.iterations());
    if (!floorTime) {
        state.SkipWithError("the floor's map differs from ControlMap's");
        return;
    }

    const auto maps = static_cast<double>(state.iterations()) * static_cast<double>(boards.size());
    using benchmark::Counter;
    // Shown in seconds with an SI prefix: "per_map=150ns".
    state.counters["per_map"] =
        Counter(static_cast<double>(boards.size()), Counter::kIsIterationInvariantRate | Counter::kInvert);
    state.counters["positions"] = static_cast<double>(boards.size());
    state.counters["reset_ns"] = resetTime * 1e9 / maps;
    state.counters["x_reset"] = buildTime / resetTime;
    state.counters["floor_ns"] = *floorTime * 1e9 / maps;
    state.counters["x_floor"] = buildTime / *floorTime;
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
