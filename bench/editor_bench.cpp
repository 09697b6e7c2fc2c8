// One edit with its undo record, against the same edit alone in the same run.
#include <benchmark/benchmark.h>

#include <chrono>

#include "position/editor.h"

namespace pelmo {
namespace {

using Clock = std::chrono::steady_clock;
using Nanoseconds = std::chrono::duration<double, std::nano>;

// The initial position with a box of eleven pieces: copying it for the history is the cost.
Position busyPosition() {
    Position p;
    Init(p);
    for (char32_t kind : {glyph::Pawn, glyph::Pawn, glyph::Pawn, glyph::Rook, glyph::Queen, glyph::Knight})
        p.box.add({glyph::White, kind});
    for (char32_t kind : {glyph::Pawn, glyph::Pawn, glyph::Bishop, glyph::Bishop, glyph::King})
        p.box.add({glyph::Black, kind});
    return p;
}

// Lift e2, put it on e4, lift it, put it back: four acts that end where they began.
constexpr Square Clicks[] = {Square(5, 2), Square(5, 4), Square(5, 4), Square(5, 2)};

void BM_ActWithUndoRecord(benchmark::State& state) {
    Editor editor(busyPosition());
    // The history full, as after a long session: each act also drops the oldest step.
    for (std::size_t i = 0; i < Editor::HistoryLimit; ++i) editor.clickSquare(Clicks[i % 4], Button::Left);

    const auto start = Clock::now();
    for (auto _ : state)
        for (const Square square : Clicks) benchmark::DoNotOptimize(editor.clickSquare(square, Button::Left));
    const Nanoseconds recorded = Clock::now() - start;

    Position alone = busyPosition();
    const auto aloneStart = Clock::now();
    for (benchmark::IterationCount i = 0; i < state.iterations(); ++i)
        for (const Square square : Clicks) benchmark::DoNotOptimize(clickSquare(alone, square, Button::Left));
    const Nanoseconds aloneTime = Clock::now() - aloneStart;

    const double acts = 4.0 * static_cast<double>(state.iterations());
    state.counters["act_ns"] = recorded.count() / acts;
    state.counters["alone_ns"] = aloneTime.count() / acts;
    state.counters["x_alone"] = recorded.count() / aloneTime.count();
}
BENCHMARK(BM_ActWithUndoRecord)->Repetitions(5)->DisplayAggregatesOnly();

}  // namespace
}  // namespace pelmo
