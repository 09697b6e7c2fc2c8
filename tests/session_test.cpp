// The UCI conversation as a state machine, driven line by line through a link that records
// what the session asks of it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/session.h"

namespace pelmo {
namespace {

constexpr const char* Start = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";
// Standard start position, and the position after e2e4 with Black to move for the tests that pass
// Side::Black.
constexpr const char* AfterE4 = "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1";

// Every call of the session on the link, as one line each: "start", "send uci", "arm 5000", ...
class RecordingLink : public EngineLink {
public:
    // Every override appends here in call order. take() hands the record over and leaves it empty,
    // so each check sees only the calls made since the last take.
    std::vector<std::string> calls;
    // Lets a test call back into the session from inside start(), before start() returns.
    std::function<void()> onStart;  // what the process does at once, inside start()

    void start() override {
        calls.push_back("start");
        if (onStart) onStart();
    }
    void send(std::string_view line) override { calls.push_back("send " + std::string(line)); }
    void end() override { calls.push_back("end"); }
    void arm(int ms) override { calls.push_back("arm " + std::to_string(ms)); }
    void disarm() override { calls.push_back("disarm"); }

    std::vector<std::string> take() { return std::exchange(calls, {}); }
};

// Each test gets a fresh link and session. The link is declared first so that it is built before
// the session it is given to.
class Session : public ::testing::Test {
protected:
    using Calls = std::vector<std::string>;

    RecordingLink link;
    // Read off the expectations below: Threads 1, Hash 64, a 5000 ms wait armed for each awaited
    // answer, and go movetime 20000. A search arms its movetime plus the wait: 20000 + 5000 =
    // 25000.
    EngineSession session{link, EngineSettings{1, 64, 5000, 20000}};

    EngineStatus status() const { return session.report().status; }

    // Started and ready, searching `fen`.
    void searching(const char* fen, Side side = Side::White) {
        // Runs analyse and the handshake up to readyok, which sends position and go. It then drops
        // those calls, so the test's first take holds only what follows.
        session.analyse({fen, side});
        session.started();
        session.received("uciok");
        session.received("readyok");
        link.take();
    }
};

// The whole conversation in order: start first, then uci with the wait armed. Options and isready
// come only after uciok. Position and go come only after readyok, with the wait disarmed first and
// armed again for 25000.
TEST_F(Session, StartsConfiguresAndSearches) {
    session.analyse({Start, Side::White});
    EXPECT_EQ(status(), EngineStatus::Starting);
    EXPECT_EQ(link.take(), (Calls{"start"}));
    session.started();
    EXPECT_EQ(link.take(), (Calls{"send uci", "arm 5000"}));
    // The id line supplies engineName. The option line sends nothing, and uciok sends Threads
    // before Hash.
    session.received("id name Fishy 1");
    session.received("option name Hash type spin default 16 min 1 max 33554432");
    session.received("uciok");
    EXPECT_EQ(link.take(), (Calls{"send setoption name Threads value 1", "send setoption name Hash value 64",
                                  "send isready", "arm 5000"}));
    EXPECT_EQ(status(), EngineStatus::Starting);
    session.received("readyok");
    EXPECT_EQ(link.take(),
              (Calls{"disarm", std::string("send position fen ") + Start, "send go movetime 20000", "arm 25000"}));
    EXPECT_EQ(status(), EngineStatus::Searching);
    EXPECT_EQ(session.report().engineName, "Fishy 1");

    // Each scored info line replaces the analysis whole: after depth 2 the report holds cp 31 and
    // d2d4 d7d5, and nothing of depth 1.
    session.received("info depth 1 score cp 20 pv e2e4");
    session.received("info depth 2 score cp 31 pv d2d4 d7d5");
    EXPECT_EQ(session.report().analysis,
              (EngineAnalysis{Start, Side::White, uci::Score{uci::Score::Kind::Centipawns, 31}, 2, {"d2d4", "d7d5"}}));
    // bestmove only disarms the wait. The depth 2 line stays as the reported line, and status
    // turns Finished.
    session.received("bestmove d2d4 ponder d7d5");
    EXPECT_EQ(status(), EngineStatus::Finished);
    EXPECT_EQ(link.take(), (Calls{"disarm"}));
    EXPECT_EQ(session.report().analysis.line, (std::vector<std::string>{"d2d4", "d7d5"}));
}

TEST_F(Session, ScoresFromWhitesSide) {
    // With Black to move, scores are turned to White's side: cp 40 becomes -40, and mate -2
    // becomes mate 2.
    searching(AfterE4, Side::Black);
    session.received("info depth 5 score cp 40 pv e7e5");
    EXPECT_EQ(session.report().analysis.score, (uci::Score{uci::Score::Kind::Centipawns, -40}));
    session.received("info depth 6 score mate -2 pv e7e5");
    EXPECT_EQ(session.report().analysis.score, (uci::Score{uci::Score::Kind::Mate, 2}));
}

TEST_F(Session, PassesOverBoundsOtherLinesAndLinesWithoutAScore) {
    searching(Start);
    session.received("info depth 3 score cp 10 pv e2e4");
    const EngineAnalysis before = session.report().analysis;
    // Each of these must leave both the analysis and the status alone: a lowerbound score, a
    // second multipv line, info without a score, a depth that is no number, handshake replies out
    // of turn, a bestmove with no move, and one naming rank 9.
    for (const char* line : {"info depth 4 score cp 90 lowerbound pv g1f3", "info depth 4 multipv 2 score cp 5 pv a2a3",
                             "info depth 4 currmove b1c3 currmovenumber 3", "info depth four", "readyok", "uciok",
                             "bestmove", "bestmove e9e4"})
        session.received(line);
    EXPECT_EQ(session.report().analysis, before);
    EXPECT_EQ(status(), EngineStatus::Searching);
}

TEST_F(Session, ANewPositionStopsTheSearchAndOnlyTheLastIsSearchedNext) {
    searching(Start);
    session.received("info depth 9 score cp 30 pv e2e4");
    // A new position during a search sends one stop and arms the wait. The report shows the new
    // position at once, with no score, depth 0 and no line.
    session.analyse({AfterE4, Side::Black});
    EXPECT_EQ(link.take(), (Calls{"send stop", "arm 5000"}));
    // The new position shows nothing of the old one's analysis.
    EXPECT_EQ(session.report().analysis, (EngineAnalysis{AfterE4, Side::Black, {}, 0, {}}));
    // While the stop is pending, a further position only replaces the pending one.
    session.analyse({Start, Side::White});
    EXPECT_TRUE(link.take().empty()) << "one stop is enough";
    session.received("info depth 10 score cp 31 pv e2e4");  // the old search still talking
    EXPECT_EQ(session.report().analysis.score, std::nullopt);
    // The old search's bestmove ends it. Only then is the last position asked for searched: Start,
    // not AfterE4.
    session.received("bestmove e2e4");
    EXPECT_EQ(link.take(),
              (Calls{"disarm", std::string("send position fen ") + Start, "send go movetime 20000", "arm 25000"}));
    EXPECT_EQ(status(), EngineStatus::Searching);
}

TEST_F(Session, AskedWhileStartingSearchesTheLastPositionOnceReady) {
    session.analyse({Start, Side::White});
    session.analyse({AfterE4, Side::Black});
    session.started();
    session.received("uciok");
    link.take();
    session.received("readyok");
    EXPECT_EQ(link.take(),
              (Calls{"disarm", std::string("send position fen ") + AfterE4, "send go movetime 20000", "arm 25000"}));
}

TEST_F(Session, DepthAndTimeLimits) {
    searching(Start);
    session.received("bestmove e2e4");
    link.take();
    // The third and fourth request fields are a depth and a movetime. Depth 8 joins the default
    // 20000 ms in go, and [1] skips the leading disarm.
    session.analyse({Start, Side::White, 8, std::nullopt});
    EXPECT_EQ(link.take()[1], "send go depth 8 movetime 20000");
    session.received("bestmove e2e4");
    // A movetime of 300 replaces the default, so the wait becomes 300 + 5000 = 5300.
    session.analyse({Start, Side::White, std::nullopt, 300});
    EXPECT_EQ(link.take(),
              (Calls{"disarm", std::string("send position fen ") + Start, "send go movetime 300", "arm 5300"}));
}

TEST_F(Session, StopKeepsWhatWasFound) {
    searching(Start);
    session.received("info depth 12 score cp 25 pv e2e4 e7e5");
    // Status turns Stopped at once. The bestmove that follows keeps it Stopped rather than
    // Finished, and info sent after the stop is dropped, so depth stays 12.
    session.stop();
    EXPECT_EQ(link.take(), (Calls{"send stop", "arm 5000"}));
    EXPECT_EQ(status(), EngineStatus::Stopped);
    session.received("info depth 13 score cp 99 pv d2d4");
    session.received("bestmove e2e4");
    EXPECT_EQ(status(), EngineStatus::Stopped);
    EXPECT_EQ(session.report().analysis.depth, 12);
    EXPECT_EQ(link.take(), (Calls{"disarm"}));
    session.stop();
    EXPECT_TRUE(link.take().empty());
}

TEST_F(Session, StopWhileStartingSearchesNothing) {
    session.analyse({Start, Side::White});
    // Stopping during start-up lets the handshake finish, but no go is sent.
    session.stop();
    EXPECT_EQ(status(), EngineStatus::Stopped);
    session.started();
    session.received("uciok");
    session.received("readyok");
    for (const std::string& call : link.take()) EXPECT_EQ(call.find("go"), std::string::npos) << call;
}

TEST_F(Session, ABestMoveAloneIsTheLine) {
    searching(Start);
    // With no info line, the best move alone becomes the line, with no score and depth 0.
    session.received("bestmove g1f3");
    EXPECT_EQ(status(), EngineStatus::Finished);
    EXPECT_EQ(session.report().analysis, (EngineAnalysis{Start, Side::White, {}, 0, {"g1f3"}}));
}

TEST_F(Session, NoMoveInAMatedPosition) {
    searching("7k/6Q1/6K1/8/8/8/8/8 b - - 0 1", Side::Black);
    session.received("info depth 0 score mate 0");
    // '(none)' leaves the line empty, while the mate 0 score from the info line stays.
    session.received("bestmove (none)");
    EXPECT_EQ(status(), EngineStatus::Finished);
    EXPECT_EQ(session.report().analysis.score, (uci::Score{uci::Score::Kind::Mate, 0}));
    EXPECT_TRUE(session.report().analysis.line.empty());
}

TEST_F(Session, NotFoundOrNotRunnableAtOnce) {
    // Here failedToStart is called inside start(): false gives NotFound and true gives
    // CannotStart. Each failure disarms, and the next analyse calls start again.
    link.onStart = [this] { session.failedToStart(false); };
    session.analyse({Start, Side::White});
    EXPECT_EQ(status(), EngineStatus::NotFound);
    link.onStart = [this] { session.failedToStart(true); };
    session.analyse({Start, Side::White});
    EXPECT_EQ(status(), EngineStatus::CannotStart);
    EXPECT_EQ(link.take(), (Calls{"start", "disarm", "start", "disarm"})) << "tried again for the next position";
}

TEST_F(Session, StartedAtOnceInsideStart) {
    link.onStart = [this] { session.started(); };
    session.analyse({Start, Side::White});
    EXPECT_EQ(link.take(), (Calls{"start", "send uci", "arm 5000"}));
    EXPECT_EQ(status(), EngineStatus::Starting);
}

TEST_F(Session, ACrashIsSaidAndTheNextPositionStartsAgain) {
    searching(Start);
    // exited() while searching is a crash: the wait is disarmed, later output changes nothing, and
    // the next analyse starts a new process.
    session.exited();
    EXPECT_EQ(status(), EngineStatus::Crashed);
    EXPECT_EQ(link.take(), (Calls{"disarm"}));
    session.received("bestmove e2e4");  // late output of the dead process
    EXPECT_EQ(status(), EngineStatus::Crashed);
    session.analyse({AfterE4, Side::Black});
    EXPECT_EQ(link.take(), (Calls{"start"}));
    EXPECT_EQ(status(), EngineStatus::Starting);
}

// No answer in time, whichever answer was awaited: the engine is ended and that is said.
class Timeouts : public Session, public ::testing::WithParamInterface<int> {};

TEST_P(Timeouts, EndTheEngine) {
    session.analyse({Start, Side::White});
    const std::vector<std::function<void()>> steps = {
        [this] { session.started(); }, [this] { session.received("uciok"); }, [this] { session.received("readyok"); },
        [this] { session.stop(); }};
    // Runs the steps up to and including index GetParam(). So 0 leaves the session awaiting uciok,
    // 1 readyok, 2 bestmove, and 3 bestmove after stop.
    for (int i = 0; i <= GetParam(); ++i) steps[static_cast<std::size_t>(i)]();
    link.take();
    // A timeout disarms and then ends the process, whichever answer was awaited.
    session.timedOut();
    EXPECT_EQ(status(), EngineStatus::NoAnswer);
    EXPECT_EQ(link.take(), (Calls{"disarm", "end"}));
    session.exited();  // the end that the session caused is no crash
    EXPECT_EQ(status(), EngineStatus::NoAnswer);
    session.analyse({Start, Side::White});
    EXPECT_EQ(link.take(), (Calls{"start"}));
}

constexpr const char* Awaited[] = {"Uciok", "Readyok", "BestMove", "BestMoveAfterStop"};
INSTANTIATE_TEST_SUITE_P(Awaiting, Timeouts, ::testing::Range(0, 4),
                         [](const auto& info) { return std::string(Awaited[info.param]); });

TEST_F(Session, QuitEndsQuietly) {
    searching(Start);
    // quit disarms and sends quit. After that, neither exited nor timedOut changes Off or calls
    // the link.
    session.quit();
    EXPECT_EQ(link.take(), (Calls{"disarm", "send quit"}));
    EXPECT_EQ(status(), EngineStatus::Off);
    session.exited();
    session.timedOut();
    EXPECT_EQ(status(), EngineStatus::Off);
    EXPECT_TRUE(link.take().empty());
}

TEST_F(Session, EveryChangeIsCounted) {
    // The revision rises with each change the report shows. The handshake raises it, a currmove
    // line leaves it, and a scored line raises it again.
    const auto before = session.revision();
    searching(Start);
    const auto searchingRevision = session.revision();
    EXPECT_GT(searchingRevision, before);
    session.received("info depth 1 currmove e2e4 currmovenumber 1");
    EXPECT_EQ(session.revision(), searchingRevision) << "nothing shown changed";
    session.received("info depth 1 score cp 3 pv e2e4");
    EXPECT_GT(session.revision(), searchingRevision);
}

}  // namespace
}  // namespace pelmo
