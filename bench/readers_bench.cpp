#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "diagram/fen.h"
#include "diagram/reader.h"
#include "readers/read.h"
#include "rules/rules.h"
#include "rules/san.h"

namespace pelmo {
namespace {

using Clock = std::chrono::steady_clock;
using Microseconds = std::chrono::duration<double, std::micro>;

// Forms a paste brings, each a board of the same position.
const std::u32string LetterBoard =
    U"8 r n b q k b n r\n7 p p . p p p p p\n6 . . . . . . . .\n5 . . p . . . . .\n"
    U"4 . . . . P . . .\n3 . . . . . N . .\n2 P P P P . P P P\n1 R N B Q K B . R\n"
    U"  a b c d e f g h\n";
const std::u32string BoxBoard =
    U" +---+---+---+---+---+---+---+---+\n | r | n | b | q | k | b | n | r | 8\n"
    U" +---+---+---+---+---+---+---+---+\n | p | p |   | p | p | p | p | p | 7\n"
    U" +---+---+---+---+---+---+---+---+\n |   |   |   |   |   |   |   |   | 6\n"
    U" +---+---+---+---+---+---+---+---+\n |   |   | p |   |   |   |   |   | 5\n"
    U" +---+---+---+---+---+---+---+---+\n |   |   |   |   | P |   |   |   | 4\n"
    U" +---+---+---+---+---+---+---+---+\n |   |   |   |   |   | N |   |   | 3\n"
    U" +---+---+---+---+---+---+---+---+\n | P | P | P | P |   | P | P | P | 2\n"
    U" +---+---+---+---+---+---+---+---+\n | R | N | B | Q | K | B |   | R | 1\n"
    U" +---+---+---+---+---+---+---+---+\n   a   b   c   d   e   f   g   h\n";
const std::u32string Link =
    U"https://lichess.org/editor/rnbqkbnr/pp1ppppp/8/2p5/4P3/5N2/PPPP1PPP/RNBQKB1R_b_KQkq_-_1_2";

// A game of up to a hundred moves a side, numbered as PGN numbers them, each move chosen from the
// legal ones by a fixed sequence, so that every run reads the same score.
std::u32string hundredMoveGame() {
    Position p;
    Init(p);
    std::u32string score;
    unsigned choice = 12345;
    for (int ply = 0; ply < 200; ++ply) {
        const std::vector<rules::Move> moves = rules::legalMoves(p);
        if (moves.empty()) break;
        choice = choice * 1103515245u + 12345u;
        const rules::Move m = moves[(choice >> 16) % moves.size()];
        if (ply % 2 == 0) {
            const std::string number = std::to_string(ply / 2 + 1) + ". ";
            score.append(number.begin(), number.end());
        }
        score += rules::toSan(p, m) + U' ';
        rules::play(p, m);
    }
    return score;
}
const std::u32string HundredMoveGame = hundredMoveGame();

void BM_ReadPosition(benchmark::State& state, const std::u32string& text) {
    const Position onto;
    for (auto _ : state) {
        Reading read = readPosition(text, onto);
        benchmark::DoNotOptimize(read);
    }
}

// About ten million characters of chat about chess that hold no position.
std::u32string prose() {
    const std::u32string line =
        U"The knight on f3 and the pawn on e4 control d5, so 12. Nd2 is slow; 黒番はどう指す？\n";
    std::u32string text;
    text.reserve(10'000'000 + line.size());
    while (text.size() < 10'000'000) text += line;
    return text;
}

// Refusing the prose, against what the paste did before other forms were read: a look for the
// diagram's separator, then for a FEN.
void BM_RefuseProse(benchmark::State& state) {
    const std::u32string text = prose();
    const Position onto;
    Microseconds readers{0}, before{0};
    for (auto _ : state) {
        const auto start = Clock::now();
        Reading read = readPosition(text, onto);
        benchmark::DoNotOptimize(read);
        const auto middle = Clock::now();
        std::optional<Position> old = Banin(text, onto);
        if (!old) old = readFen(text, onto);
        benchmark::DoNotOptimize(old);
        readers += middle - start;
        before += Clock::now() - middle;
    }
    state.counters["chars"] = static_cast<double>(text.size());
    state.counters["x_before"] = readers / before;
}

BENCHMARK_CAPTURE(BM_ReadPosition, Letters, LetterBoard)->Repetitions(5)->DisplayAggregatesOnly();
BENCHMARK_CAPTURE(BM_ReadPosition, Box, BoxBoard)->Repetitions(5)->DisplayAggregatesOnly();
BENCHMARK_CAPTURE(BM_ReadPosition, Game, HundredMoveGame)->Repetitions(5)->DisplayAggregatesOnly();
BENCHMARK_CAPTURE(BM_ReadPosition, Link, Link)->Repetitions(5)->DisplayAggregatesOnly();
BENCHMARK(BM_RefuseProse)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3)->DisplayAggregatesOnly();

}  // namespace
}  // namespace pelmo
