#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/uci.h"
#include "position/types.h"

namespace pelmo {

struct EngineSettings {
    int threads = 1;
    int hashMb = 64;
    int answerMs = 5000;   // for "uciok", "readyok" and the best move after "stop"
    int searchMs = 20000;  // the longest search of one position
};

// One position for the engine, and how far to search it.
struct SearchRequest {
    SearchRequest(std::string fen, Side toMove, std::optional<int> depth = {}, std::optional<int> movetimeMs = {})
        : fen(std::move(fen)), toMove(toMove), depth(depth), movetimeMs(movetimeMs) {}

    std::string fen;
    Side toMove = Side::White;
    std::optional<int> depth;
    // Nothing: the settings' longest search, which also bounds a search to a depth.
    std::optional<int> movetimeMs;

    friend bool operator==(const SearchRequest&, const SearchRequest&) = default;
};

enum class EngineStatus : unsigned char {
    Off,          // not started, or told to quit
    Starting,     // started, not ready yet
    Searching,    // the position in the analysis is being searched
    Finished,     // the engine gave its best move for it
    Stopped,      // told to stop before it finished
    NotFound,     // no engine program
    CannotStart,  // the program is there, but does not run
    Crashed,      // the engine ended by itself
    NoAnswer,     // no answer in time: the engine was ended
};

// Whether a status ends the work on a position: nothing more will come for it.
constexpr bool isFinal(EngineStatus s) { return s != EngineStatus::Starting && s != EngineStatus::Searching; }
constexpr bool isFailure(EngineStatus s) { return s >= EngineStatus::NotFound; }

// What the engine said so far about one position.
struct EngineAnalysis {
    std::string fen;
    Side toMove = Side::White;
    // From White's side: positive when White is better; a mate in n for White is n, for Black
    // -n. A mate of 0 says the side to move is mated already.
    std::optional<uci::Score> score;
    int depth = 0;
    std::vector<std::string> line;  // the best line as UCI moves, the best move first

    friend bool operator==(const EngineAnalysis&, const EngineAnalysis&) = default;
};

struct EngineReport {
    EngineStatus status = EngineStatus::Off;
    EngineAnalysis analysis;  // of the position last asked about
    std::string engineName;   // as the engine names itself

    friend bool operator==(const EngineReport&, const EngineReport&) = default;
};

// What the session drives: a child process that runs the engine, and one timer.
class EngineLink {
public:
    virtual ~EngineLink() = default;
    // Starts the engine; the link answers with started() or failedToStart(), possibly at once.
    virtual void start() = 0;
    virtual void send(std::string_view line) = 0;
    // Ends the process now; its exit need not be reported.
    virtual void end() = 0;
    // timedOut() after `ms`; arming again replaces the earlier time.
    virtual void arm(int ms) = 0;
    virtual void disarm() = 0;
};

// The UCI conversation with one engine, as a state machine. It never waits: every call does its
// part and returns, and the link reports back what the process does. A changed position stops
// the search under way, and the new one starts when the engine has given up the old.
class EngineSession {
public:
    EngineSession(EngineLink& link, EngineSettings settings) : link_(link), settings_(settings) {}

    // Analyse this position, starting the engine when it is not running; replaces whatever
    // was asked before. A failed engine is started again.
    void analyse(const SearchRequest& request);
    // Stops the search; the analysis so far stays.
    void stop();
    // Tells the engine to quit; the link ends the process when it does not.
    void quit();

    // What the link reports.
    void started();
    void failedToStart(bool found);
    void received(std::string_view line);
    void exited();
    void timedOut();

    const EngineReport& report() const { return report_; }
    // Counts the changes of the report, for a view to notice them.
    std::uint64_t revision() const { return revision_; }

private:
    enum class Phase : unsigned char { Off, Launching, Handshake, Syncing, Idle, Searching, Stopping };

    void go();
    void fail(EngineStatus status);
    void handshake(std::string_view line);
    void searching(std::string_view line);
    void take(const uci::Info& info);
    void changed() { ++revision_; }

    EngineLink& link_;
    EngineSettings settings_;
    Phase phase_ = Phase::Off;
    std::optional<SearchRequest> pending_;
    EngineReport report_;
    std::uint64_t revision_ = 0;
};

}  // namespace pelmo
