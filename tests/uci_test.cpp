// Reading an engine's lines: the fields the analysis shows, and anything else refused or passed over.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/uci.h"

namespace pelmo::uci {
namespace {

using Kind = Score::Kind;

// One table row: a case name that becomes the test's name, the engine line, and the expected
// parse. The parse is nullopt where the whole line must be refused.
struct InfoCase {
    const char* name;
    std::string line;
    std::optional<Info> info;
};

// Lets gtest print the raw engine line in a failure message instead of the struct's bytes.
void PrintTo(const InfoCase& c, std::ostream* os) { *os << c.line; }

class ReadInfo : public ::testing::TestWithParam<InfoCase> {};

TEST_P(ReadInfo, TakesTheFieldsOrRefusesTheLine) { EXPECT_EQ(readInfo(GetParam().line), GetParam().info); }

// Expected Info values list depth, score, bound flag, multipv and moves, in that order. Fields the
// line lacks keep their defaults: "SecondLine" has no depth, and most rows have multipv 1. Unknown
// words such as "newfield" and "currmove" are passed over. After "string" the rest is free text,
// so "FreeText" yields an empty Info. A bad value in a field the reader knows refuses the whole
// line, and so does a bad move anywhere in the pv.
std::vector<InfoCase> infoCases() {
    return {
        {"Stockfish",
         "info depth 20 seldepth 28 multipv 1 score cp 35 wdl 52 930 18 nodes 1934563 nps 901517 hashfull 640 tbhits 0 "
         "time 2146 pv e2e4 e7e5 g1f3 b8c6",
         Info{20, Score{Kind::Centipawns, 35}, false, 1, {"e2e4", "e7e5", "g1f3", "b8c6"}}},
        {"MateForTheSideToMove", "info depth 3 score mate 2 pv d1h5 g7g6 h5e5",
         Info{3, Score{Kind::Mate, 2}, false, 1, {"d1h5", "g7g6", "h5e5"}}},
        {"MatedAlready", "info depth 0 score mate 0", Info{0, Score{Kind::Mate, 0}, false, 1, {}}},
        {"NegativeScore", "info score cp -120 depth 4", Info{4, Score{Kind::Centipawns, -120}, false, 1, {}}},
        {"Bound", "info depth 9 score cp 20 upperbound pv e2e4",
         Info{9, Score{Kind::Centipawns, 20}, true, 1, {"e2e4"}}},
        {"SecondLine", "info multipv 2 score cp 1 pv d2d4", Info{{}, Score{Kind::Centipawns, 1}, false, 2, {"d2d4"}}},
        {"Promotion", "info score cp 900 pv e7e8q a2a1n",
         Info{{}, Score{Kind::Centipawns, 900}, false, 1, {"e7e8q", "a2a1n"}}},
        {"CurrentMove", "info depth 12 currmove g1f3 currmovenumber 2", Info{12, {}, false, 1, {}}},
        {"TabsAndSpaces", "info\tdepth  5 \t score cp 7   pv  e2e4 ",
         Info{5, Score{Kind::Centipawns, 7}, false, 1, {"e2e4"}}},
        {"FreeText", "info string depth x score nonsense", Info{}},
        {"LaterField", "info depth 6 newfield score cp 4", Info{6, Score{Kind::Centipawns, 4}, false, 1, {}}},
        {"NotInfo", "bestmove e2e4", std::nullopt},
        {"Prefix", "information depth 5", std::nullopt},
        {"DepthNotANumber", "info depth x score cp 5", std::nullopt},
        {"DepthMissing", "info depth", std::nullopt},
        {"ScoreKind", "info score pawns 3", std::nullopt},
        {"ScoreTooLarge", "info score cp 99999999999999999999", std::nullopt},
        {"ScoreHalfNumber", "info score cp 12abc", std::nullopt},
        {"BadMove", "info score cp 5 pv e2e9", std::nullopt},
        {"BadPromotion", "info score cp 5 pv e7e8k", std::nullopt},
        {"EmptyLine", "info score cp 5 pv", std::nullopt},
        {"NothingElse", "", std::nullopt},
    };
}

// The lambda turns each row's name into the suffix of its generated test, so names must be unique
// and must be valid identifiers.
INSTANTIATE_TEST_SUITE_P(Lines, ReadInfo, ::testing::ValuesIn(infoCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// Builds a pv of 100 alternating knight moves. The extra spaces around g8f6 also check that runs
// of spaces between moves are accepted. Only the first MaxLineMoves moves are kept, so the line
// still parses and starts with g1f3.
TEST(ReadInfo, KeepsAtMostSoManyMoves) {
    std::string line = "info score cp 0 pv";
    for (int i = 0; i < 100; ++i) line += i % 2 ? " g8f6 " : " g1f3";
    const std::optional<Info> info = readInfo(line);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->pv.size(), MaxLineMoves);
    EXPECT_EQ(info->pv.front(), "g1f3");
}

// The result has three levels. An outer nullopt is a refused line. An inner nullopt is "(none)" or
// "0000", meaning no move. Otherwise it is the move string, with any ponder part dropped.
TEST(ReadBestMove, MoveNoneOrRefused) {
    using Best = std::optional<std::optional<std::string>>;
    EXPECT_EQ(readBestMove("bestmove e2e4"), Best(std::string("e2e4")));
    EXPECT_EQ(readBestMove("bestmove e7e8q ponder d1d8"), Best(std::string("e7e8q")));
    EXPECT_EQ(readBestMove("bestmove (none)"), Best(std::optional<std::string>()));
    EXPECT_EQ(readBestMove("bestmove 0000"), Best(std::optional<std::string>()));
    EXPECT_EQ(readBestMove("bestmove"), std::nullopt);
    EXPECT_EQ(readBestMove("bestmove z9z9"), std::nullopt);
    EXPECT_EQ(readBestMove("bestmoves e2e4"), std::nullopt);
    EXPECT_EQ(readBestMove("info bestmove e2e4"), std::nullopt);
}

// goCommand writes depth before movetime. With neither limit it asks for an infinite search.
TEST(Commands, AsTheProtocolWritesThem) {
    EXPECT_EQ(positionCommand("8/8/8/8/8/8/8/K1k5 w - - 0 1"), "position fen 8/8/8/8/8/8/8/K1k5 w - - 0 1");
    EXPECT_EQ(setOptionCommand("Hash", 64), "setoption name Hash value 64");
    EXPECT_EQ(goCommand(std::nullopt, 20000), "go movetime 20000");
    EXPECT_EQ(goCommand(12, 20000), "go depth 12 movetime 20000");
    EXPECT_EQ(goCommand(12, std::nullopt), "go depth 12");
    EXPECT_EQ(goCommand(std::nullopt, std::nullopt), "go infinite");
}

// Feeds each chunk to the same splitter in order and collects every complete line it hands back. A
// partial line stays buffered in the splitter between calls, which is why both tests reuse one
// splitter.
std::vector<std::string> split(LineSplitter& splitter, const std::vector<std::string>& chunks) {
    std::vector<std::string> lines;
    for (const std::string& chunk : chunks) splitter.feed(chunk, [&](std::string_view l) { lines.emplace_back(l); });
    return lines;
}

// "\r\n" is dropped whole, and the empty line after it still yields "". The trailing "info depth
// 1" stays buffered until the second call's newline finishes it.
TEST(LineSplitter, JoinsPiecesAndDropsTheLineEnds) {
    LineSplitter splitter;
    EXPECT_EQ(split(splitter, {"uc", "iok\nread", "yok\r\n\ninfo", " depth 1"}),
              (std::vector<std::string>{"uciok", "readyok", ""}));
    EXPECT_EQ(split(splitter, {"\n"}), (std::vector<std::string>{"info depth 1"}));
}

// With a limit of 16, the 20 x's overflow. Everything up to the next newline is then discarded,
// including "bestmove e2e4" from a later chunk, and splitting resumes cleanly with "uciok".
TEST(LineSplitter, DropsAnOverlongLineWholeAndGoesOn) {
    LineSplitter splitter(16);
    // The tail of a flood must not pass for a line of its own, however it is cut.
    EXPECT_EQ(split(splitter, {"readyok\n", std::string(20, 'x'), "bestmove e2e4", "\nuciok\n"}),
              (std::vector<std::string>{"readyok", "uciok"}));
    // Exactly 16 characters is still within the limit and passes through.
    EXPECT_EQ(split(splitter, {std::string(16, 'y') + "\n"}), (std::vector<std::string>{std::string(16, 'y')}));
}

}  // namespace
}  // namespace pelmo::uci
