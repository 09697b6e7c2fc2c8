/*
 * Times writing and reading a position as FEN and through Banout and Banin, for the initial
 * position and for a position with every square taken. Each benchmark passes its operation to
 * againstCopy, which times the benchmark loop and then, in the same call, copies a string of the
 * same length as often. The two read benchmarks write their text once before the loop, so only the
 * reading is timed.
 */
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "diagram/fen.h"
#include "diagram/reader.h"
#include "diagram/writer.h"

namespace pelmo {
namespace {

using Clock = std::chrono::steady_clock;
using Nanoseconds = std::chrono::duration<double, std::nano>;

// Every square taken, pawn-born pieces among them, the star on d4, eleven pieces in the box:
// the longest text an ordinary position gives.
Position fullPosition() {
    Position s;
    s.ban = initialBan();
    // Ranks 3 to 6 are filled here; initialBan already fills ranks 1, 2, 7 and 8, so no square is
    // left empty.
    for (int file = 1; file <= 8; ++file) {
        s.ban[Square(file, 3)] = {glyph::WhitePromoted, glyph::Queen};
        s.ban[Square(file, 4)] = {glyph::White, glyph::Knight};
        s.ban[Square(file, 5)] = {glyph::Black, glyph::Bishop};
        s.ban[Square(file, 6)] = {glyph::BlackPromoted, glyph::Rook};
    }
    for (char32_t kind : {glyph::Pawn, glyph::Pawn, glyph::Pawn, glyph::Rook, glyph::Queen, glyph::Knight})
        s.box.add({glyph::White, kind});
    for (char32_t kind : {glyph::Pawn, glyph::Pawn, glyph::Bishop, glyph::Bishop, glyph::King})
        s.box.add({glyph::Black, kind});
    s.last = Square(4, 4);
    return s;
}

Position initialPosition() {
    Position s;
    s.ban = initialBan();
    return s;
}

// With no options and all options, the diagram's text is at its shortest and its longest.
constexpr Options NoOptions{};
constexpr Options AllOptions{.coordinates = CoordinateStyle::Text | CoordinateStyle::Html,
                             .star = true,
                             .legendTemplate = true,
                             .captured = true};

// Runs `op` in the benchmark loop, then copies a text as long as the diagram as often, and
// reports the ratio: a noisy machine weighs on both figures alike.
template <class Op>
void againstCopy(benchmark::State& state, std::size_t length, Op op) {
    const auto start = Clock::now();
    for (auto _ : state) op();
    // Wall time on a steady clock, so time the benchmark thread spends waiting counts too.
    const Nanoseconds opTime = Clock::now() - start;

    // Only the length matters here: the copy costs the same whatever character fills it.
    const std::u32string model(length, U'＿');
    const auto copyStart = Clock::now();
    for (benchmark::IterationCount i = 0; i < state.iterations(); ++i) {
        std::u32string copy = model;
        benchmark::DoNotOptimize(copy.data());
        // Makes the copy count as written to memory, so the compiler cannot drop the loop as
        // unused.
        benchmark::ClobberMemory();
    }
    const Nanoseconds copyTime = Clock::now() - copyStart;

    const auto n = static_cast<double>(state.iterations());
    state.counters["chars"] = static_cast<double>(length);
    state.counters["copy_ns"] = copyTime.count() / n;
    // For example, 400 ns per operation against 100 ns per copy gives x_copy = 4.
    state.counters["x_copy"] = opTime.count() / copyTime.count();
}

void BM_Banout(benchmark::State& state, Position s, Options options) {
    // This call only measures the text's length and runs before the timed loop.
    againstCopy(state, Banout(s, options).size(), [&] {
        std::u32string text = Banout(s, options);
        benchmark::DoNotOptimize(text.data());
    });
}

void BM_Banin(benchmark::State& state, Position s, Options options) {
    const std::u32string text = Banout(s, options);
    // Reads onto a default Position, the same one each iteration.
    const Position target;
    againstCopy(state, text.size(), [&] {
        std::optional<Position> read = Banin(text, target);
        benchmark::DoNotOptimize(read);
    });
}

void BM_WriteFen(benchmark::State& state, Position s) {
    againstCopy(state, writeFen(s).text.size(), [&] {
        FenText fen = writeFen(s);
        benchmark::DoNotOptimize(fen.text.data());
    });
}

void BM_ReadFen(benchmark::State& state, Position s) {
    const std::u32string text = writeFen(s).text;
    const Position target;
    againstCopy(state, text.size(), [&] {
        std::optional<Position> read = readFen(text, target);
        benchmark::DoNotOptimize(read);
    });
}

// Five repetitions each; only their mean, median and spread are shown.
BENCHMARK_CAPTURE(BM_WriteFen, Initial, initialPosition())->Repetitions(5)->DisplayAggregatesOnly();
BENCHMARK_CAPTURE(BM_WriteFen, Full, fullPosition())->Repetitions(5)->DisplayAggregatesOnly();
BENCHMARK_CAPTURE(BM_ReadFen, Initial, initialPosition())->Repetitions(5)->DisplayAggregatesOnly();
BENCHMARK_CAPTURE(BM_ReadFen, Full, fullPosition())->Repetitions(5)->DisplayAggregatesOnly();
BENCHMARK_CAPTURE(BM_Banout, Initial, initialPosition(), NoOptions)->Repetitions(5)->DisplayAggregatesOnly();
BENCHMARK_CAPTURE(BM_Banout, FullAllOptions, fullPosition(), AllOptions)->Repetitions(5)->DisplayAggregatesOnly();
BENCHMARK_CAPTURE(BM_Banin, Initial, initialPosition(), NoOptions)->Repetitions(5)->DisplayAggregatesOnly();
BENCHMARK_CAPTURE(BM_Banin, FullAllOptions, fullPosition(), AllOptions)->Repetitions(5)->DisplayAggregatesOnly();

}  // namespace
}  // namespace pelmo
