// How an engine's evaluation and best line read, from White's side.
#include <gtest/gtest.h>

#include "engine/analysistext.h"

namespace pelmo {
namespace {

using Kind = uci::Score::Kind;

// Positive centipawns get a plus sign, zero gets no sign, and two decimals always follow. The
// cases show that a centipawn sign is kept whichever side is to move. The side to move only
// decides the sign of mate in 0.
TEST(EvaluationText, AsChessPlayersWriteIt) {
    struct Case {
        uci::Score score;
        Side toMove;
        const char* text;
    };
    const Case cases[] = {
        {{Kind::Centipawns, 35}, Side::White, "+0.35"},
        {{Kind::Centipawns, -120}, Side::White, "-1.20"},
        {{Kind::Centipawns, 0}, Side::Black, "0.00"},
        {{Kind::Centipawns, 5}, Side::Black, "+0.05"},
        {{Kind::Centipawns, -1}, Side::White, "-0.01"},
        {{Kind::Centipawns, 123456}, Side::White, "+1234.56"},
        {{Kind::Centipawns, -2147483647}, Side::White, "-21474836.47"},
        {{Kind::Mate, 3}, Side::White, "#3"},
        {{Kind::Mate, -2}, Side::White, "#-2"},
        {{Kind::Mate, 1}, Side::Black, "#1"},
        // The side to move is mated: White when White is to move.
        {{Kind::Mate, 0}, Side::White, "#-0"},
        {{Kind::Mate, 0}, Side::Black, "#0"},
    };
    for (const Case& c : cases) EXPECT_EQ(evaluationText(c.score, c.toMove), c.text) << c.text;
    // The third argument replaces the ASCII minus, and in mate scores it comes after the #.
    EXPECT_EQ(evaluationText({Kind::Centipawns, -120}, Side::White, "\u2212"), "\u22121.20");
    EXPECT_EQ(evaluationText({Kind::Mate, -2}, Side::Black, "\u2212"), "#\u22122");
}

// FEN of the start position, followed by the position after e2e4 with Black to move.
constexpr const char* Start = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";
constexpr const char* AfterE4 = "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1";

TEST(AnalysisLine, EvaluationThenTheLineInSanCutToTenPlies) {
    EngineAnalysis a{Start, Side::White, uci::Score{Kind::Centipawns, 35}, 20, {"e2e4", "e7e5", "g1f3"}};
    EXPECT_EQ(analysisLine(a), "+0.35 e4 e5 Nf3");
    // Twelve plies go in, but shownLine stops at ShownPlies, which here means ten.
    a.line = {"a2a3", "a7a6", "b2b3", "b7b6", "c2c3", "c7c6", "d2d3", "d7d6", "e2e3", "e7e6", "f2f3", "f7f6"};
    EXPECT_EQ(shownLine(a).size(), ShownPlies);
    EXPECT_EQ(analysisLine(a), "+0.35 a3 a6 b3 b6 c3 c6 d3 d6 e3 e6");
    // An explicit limit cuts the line shorter still.
    EXPECT_EQ(shownLine(a, 2), (std::vector<std::string>{"a3", "a6"}));
    // Castling both ways, a check, a capture promoting with check.
    EXPECT_EQ(
        shownLine(
            {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", Side::White, std::nullopt, 0, {"e1g1", "e8c8", "a1a8", "c8b7"}}),
        (std::vector<std::string>{"O-O", "O-O-O", "Ra8+", "Kb7"}));
    // The queen on b8 checks the king on h8 along the empty eighth rank.
    EXPECT_EQ(shownLine({"1r5k/P7/8/8/8/8/8/K7 w - - 0 1", Side::White, std::nullopt, 0, {"a7b8q"}}),
              std::vector<std::string>{"axb8=Q+"});
    // A best move without a word on what it is worth.
    EXPECT_EQ(analysisLine({AfterE4, Side::Black, std::nullopt, 0, {"e7e5"}}), "? e5");
    // Stalemate: nothing to play.
    EXPECT_EQ(analysisLine({"k7/2Q5/1K6/8/8/8/8/8 b - - 0 1", Side::Black, uci::Score{Kind::Centipawns, 0}, 0, {}}),
              "0.00");
}

TEST(AnalysisLine, EndsAtAMoveThatCannotBePlayed) {
    // The second e2e4 cannot be played once the pawn has left e2, so only e4 is shown.
    const EngineAnalysis a{Start, Side::White, uci::Score{Kind::Centipawns, 35}, 3, {"e2e4", "e2e4", "g1f3"}};
    EXPECT_EQ(analysisLine(a), "+0.35 e4");
    // Each bad first move empties the whole line, and the legal e7e5 after it is never reached.
    for (const char* garbage : {"e2e5", "e2", "0000", "e7e5", "Nf3", "e2e4q"})
        EXPECT_EQ(shownLine({Start, Side::White, std::nullopt, 0, {garbage, "e7e5"}}), std::vector<std::string>{})
            << garbage;
    // A FEN that cannot be parsed gives an empty line.
    EXPECT_EQ(shownLine({"not a fen", Side::White, std::nullopt, 0, {"e2e4"}}), std::vector<std::string>{});
}

}  // namespace
}  // namespace pelmo
