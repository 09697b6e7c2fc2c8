// A UCI engine for the tests, which answers as the environment tells it:
//   FAKE_ENGINE      normal | slow | crash | silent | garbage | mate | mated | bare | hang | stubborn
//   FAKE_ENGINE_LOG  a file that gets every line it reads
//   FAKE_ENGINE_PID  a file that gets its process id when it starts
// It searches nothing: its lines are made up, the same for every position, except that the
// score of "slow" counts the positions it was given, so a test can tell which one it shows.
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

namespace {

std::string mode;
std::ofstream log;
int positions = 0;

void say(const std::string& line) { std::cout << line << '\n' << std::flush; }

void handshake(const std::string& line) {
    if (mode == "silent") return;
    if (line == "uci") {
        if (mode == "garbage") {
            say("\x01\x02\xff\xfe binary junk");
            say(std::string(100000, 'x'));  // longer than any line the reader keeps
            say("uciok but not quite");
            say("readyok");  // nobody asked yet
        }
        say("id name Fake Engine 1.0");
        say("id author the tests");
        say("option name Hash type spin default 16 min 1 max 1024");
        say("uciok");
    } else if (line == "isready") {
        say("readyok");
    }
}

void garbageLines() {
    say("info depth x score cp 999 pv a1a1");
    say("info depth 3 score cp");
    say("info depth 4 score pawns 7 pv e2e4");
    say("info depth 5 score cp 99999999999999999999 pv e2e4");
    say("info depth 6 score cp 777 pv e2e9");
    say("bestmove z9z9");
    say("info depth 9 score cp 555 multipv 2 pv d2d4");
    say("info depth 9 score cp 666 lowerbound pv d2d4");
    say("   ");
}

// What the engine says after "go"; "slow" and "hang" wait for "stop" before their best move.
void go() {
    if (mode == "crash") std::abort();
    if (mode == "bare") return say("bestmove e2e4");
    if (mode == "garbage") garbageLines();
    if (mode == "mate" || mode == "mated") {
        say("info depth 1 score cp 500 pv d1h5");
        say(std::string("info depth 7 seldepth 9 score mate ") + (mode == "mate" ? "2" : "-3") +
            " nodes 1200 nps 100000 pv d1h5 g7g6 h5e5");
        return say("bestmove d1h5 ponder g7g6");
    }
    if (mode == "slow" || mode == "hang")
        return say("info depth 1 score cp " + std::to_string(positions) + " pv d2d4 d7d5 string position " +
                   std::to_string(positions));
    say("info depth 1 seldepth 1 multipv 1 score cp 20 nodes 20 nps 20000 time 1 pv e2e4");
    say("info depth 2 currmove e2e4 currmovenumber 1");
    say("info depth 2 seldepth 3 multipv 1 score cp 35 wdl 60 900 40 nodes 80 nps 40000 time 2 pv e2e4 e7e5 g1f3");
    say("info string the end");
    say("bestmove e2e4 ponder e7e5");
}

void answer(const std::string& line) {
    if (line.rfind("position ", 0) == 0) ++positions;
    if (line.rfind("go", 0) == 0 && mode != "silent") go();
    if (line == "stop" && (mode == "slow" || mode == "garbage")) say("bestmove d2d4");
    handshake(line);
}

}  // namespace

int main() {
    const char* m = std::getenv("FAKE_ENGINE");
    mode = m ? m : "normal";
    if (const char* path = std::getenv("FAKE_ENGINE_LOG")) log.open(path, std::ios::app);
    if (const char* path = std::getenv("FAKE_ENGINE_PID")) std::ofstream(path) << ::getpid() << '\n';
    if (mode == "stubborn") {
        std::signal(SIGTERM, SIG_IGN);
        std::signal(SIGHUP, SIG_IGN);
        std::signal(SIGPIPE, SIG_IGN);
    }
    std::string line;
    while (std::getline(std::cin, line)) {
        if (log.is_open()) log << line << std::endl;
        if (line == "quit" && mode != "stubborn" && mode != "silent") return 0;
        answer(line);
    }
    // Only a stubborn engine stays after its input closes: nothing but a kill ends it.
    while (mode == "stubborn") ::pause();
    return 0;
}
