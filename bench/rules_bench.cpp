// Perft: every legal move sequence to a depth counted, beside Debian's chess engine counting the
// same in the same run. The engine's own start-up is not timed: only its answer to "go perft".
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "diagram/fen.h"
#include "rules/rules.h"

extern char** environ;

namespace pelmo {
namespace {

using Clock = std::chrono::steady_clock;
using Milliseconds = std::chrono::duration<double, std::milli>;

constexpr std::u32string_view StartFen = U"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

struct Deep {
    std::u32string_view fen;
    int depth;
    std::uint64_t nodes;  // as published
};
// The usual test positions, each at the depth the unit tests leave out.
constexpr Deep DeepCounts[] = {
    {StartFen, 5, 4'865'609},
    {U"r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq -", 4, 4'085'603},
    {U"8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - -", 5, 674'624},
    {U"r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1", 4, 422'333},
    {U"rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8", 4, 2'103'487},
    {U"r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1 w - - 0 10", 4, 3'894'594},
};

void BM_Perft(benchmark::State& state) {
    const Deep& deep = DeepCounts[state.range(0)];
    const Position p = readFen(deep.fen, Position{}).value_or(Position{});
    std::uint64_t nodes = 0;
    for (auto _ : state) benchmark::DoNotOptimize(nodes = rules::perft(p, deep.depth));
    if (nodes != deep.nodes) state.SkipWithError("the count is not the published one");
    state.counters["nodes"] = static_cast<double>(nodes);
    state.counters["nps"] =
        benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_Perft)->DenseRange(0, std::size(DeepCounts) - 1)->Unit(benchmark::kMillisecond);

// The engine as a child process, spoken to through two pipes.
class Engine {
public:
    explicit Engine(const char* program) {
        int in[2], out[2];
        if (pipe(in) != 0 || pipe(out) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], 0);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        char* argv[] = {const_cast<char*>(program), nullptr};
        const bool started = posix_spawn(&pid_, program, &actions, nullptr, argv, environ) == 0;
        posix_spawn_file_actions_destroy(&actions);
        close(in[0]);
        close(out[1]);
        to_ = fdopen(in[1], "w");
        from_ = fdopen(out[0], "r");
        if (!started) pid_ = 0;
    }
    ~Engine() {
        if (to_) std::fclose(to_);
        if (from_) std::fclose(from_);
        if (pid_ > 0) waitpid(pid_, nullptr, 0);
    }
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Sends `command` and reads up to the line that starts with `answer`; false when the engine ends first.
    bool ask(const char* command, std::string_view answer) {
        if (pid_ <= 0 || !to_ || !from_) return false;
        std::fputs(command, to_);
        std::fflush(to_);
        char line[4096];
        while (std::fgets(line, sizeof line, from_))
            if (std::string_view(line).starts_with(answer)) return true;
        return false;
    }

private:
    pid_t pid_ = 0;
    std::FILE* to_ = nullptr;
    std::FILE* from_ = nullptr;
};

const char* stockfishPath() {
    for (const char* path : {"/usr/games/stockfish", "/usr/bin/stockfish", "/usr/local/bin/stockfish"})
        if (access(path, X_OK) == 0) return path;
    return nullptr;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Perft 5 from the start, Pelmo's and the engine's in turn, so a busy machine weighs on both
// alike. The figure is their ratio, held to 4.
void BM_Perft5AgainstStockfish(benchmark::State& state) {
    const char* program = stockfishPath();
    if (!program) {
        state.SkipWithError("stockfish is not installed");
        return;
    }
    Engine engine(program);
    if (!engine.ask("uci\n", "uciok") || !engine.ask("isready\n", "readyok")) {
        state.SkipWithError("stockfish does not answer");
        return;
    }
    const Position start = readFen(StartFen, Position{}).value_or(Position{});
    std::vector<double> ours, theirs;
    for (auto _ : state) {
        const Clock::time_point a = Clock::now();
        benchmark::DoNotOptimize(rules::perft(start, 5));
        const Clock::time_point b = Clock::now();
        if (!engine.ask("position startpos\ngo perft 5\n", "Nodes searched")) {
            state.SkipWithError("stockfish ended");
            return;
        }
        theirs.push_back(Milliseconds(Clock::now() - b).count());
        ours.push_back(Milliseconds(b - a).count());
    }
    engine.ask("quit\n", "never");
    state.counters["pelmo_ms"] = median(ours);
    state.counters["stockfish_ms"] = median(theirs);
    state.counters["x_stockfish"] = median(ours) / median(theirs);
}
BENCHMARK(BM_Perft5AgainstStockfish)->Iterations(9)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pelmo
