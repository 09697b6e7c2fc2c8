/*
 * Checks which pieces are found to reach a square. Small hand-placed boards are compared against
 * the exact text Words::reach must give. Benchmark FEN positions and seeded random boards are
 * compared against ControlMap's counts. The text cases run each square through reachers and then
 * Words::reach, so they cover the walk and the wording together. The agreement tests need no
 * expected lists: for every square and side they require as many pieces as the map counts, all of
 * that side.
 */
#include "control/reachers.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "app/words.h"
#include "control/controlmap.h"
#include "diagram/fen.h"
#include "testing.h"

namespace pelmo {
namespace {

// One hand-placed board: its pieces as square and marker-kind pairs for test::with, the square
// asked about, and the text Words::reach must produce; name also labels the gtest case.
struct TextCase {
    const char* name;
    test::Placement pieces;
    const char* square;
    std::u32string_view text;
};

void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

class ReachText : public testing::TestWithParam<TextCase> {};

TEST_P(ReachText, NamesEveryPieceThatReachesTheSquare) {
    const TextCase& c = GetParam();
    const Position p = test::with(c.pieces);
    const Square square = test::sq(c.square);
    // The found squares go through Words::reach, so each case checks both which pieces the walk
    // finds and the order and wording the text gives them.
    const std::u32string text = Words::reach(p.ban, square, reachers(p.ban, square)).toStdU32String();
    // Both texts are compared as UTF-8 so gtest prints them readably; the drawn board follows to
    // show where the pieces stood.
    EXPECT_EQ(test::utf8(text), test::utf8(c.text)) << test::drawn(p.ban);
}

// In BothSidesWhiteFirst, the d3 bishop and f2 knight reach e4 for White and the d5 pawn for
// Black, so White's part comes first with count 2. A side that has none is left out, and the lone
// closing word appears only when neither side reaches the square.
const TextCase TextCases[] = {
    {"BothSidesWhiteFirst", {{"d3", U"△聖"}, {"f2", U"△騎"}, {"d5", U"▼兵"}}, "e4", U"e4　白2: d3聖 f2騎　黒1: d5兵"},
    {"OnlyBlack", {{"d5", U"▼兵"}}, "e4", U"e4　黒1: d5兵"},
    {"Nobody", {{"a1", U"△王"}}, "e4", U"e4　なし"},
    {"EmptyBoard", {}, "h8", U"h8　なし"},
    // The box's material order, then the square: file a to h, within a file rank 1 to 8.
    {"MaterialOrderThenSquare",
     {{"f2", U"△騎"}, {"c5", U"△騎"}, {"c3", U"△騎"}, {"e1", U"△女"}, {"e8", U"△塔"}, {"d3", U"△王"}},
     "e4",
     U"e4　白6: d3王 e1女 e8塔 c3騎 c5騎 f2騎"},
    // Rules of the walk, as the counts follow them.
    {"RookBehindQueenOnAFile", {{"d1", U"△塔"}, {"d2", U"△女"}}, "d6", U"d6　白2: d2女 d1塔"},
    {"RookBehindEnemyQueenStops", {{"d1", U"△塔"}, {"d2", U"▼女"}}, "d6", U"d6　黒1: d2女"},
    {"BishopBehindPawnOnItsCaptureDiagonal", {{"c1", U"△聖"}, {"d2", U"△兵"}}, "e3", U"e3　白2: c1聖 d2兵"},
    {"BishopSeesOnlyOnePastThePawn", {{"c1", U"△聖"}, {"d2", U"△兵"}}, "f4", U"f4　なし"},
    {"BishopStopsAtPawnBehindIt", {{"e3", U"△聖"}, {"d2", U"△兵"}}, "c1", U"c1　なし"},
    {"OnePastTheKing", {{"a1", U"△塔"}, {"a4", U"△王"}}, "a5", U"a5　白2: a4王 a1塔"},
    {"NotTwoPastTheKing", {{"a1", U"△塔"}, {"a4", U"△王"}}, "a6", U"a6　なし"},
    {"PawnBornPieceNamedAsItsKind", {{"d4", U"◇女"}, {"b6", U"◆騎"}}, "g7", U"g7　白1: d4女"},
    {"PawnBornBlackKnight", {{"d4", U"◇女"}, {"b6", U"◆騎"}}, "d7", U"d7　白1: d4女　黒1: b6騎"},
    {"QueenStopsAtPawnBornPawnOnDiagonal", {{"c1", U"△女"}, {"d2", U"◇兵"}}, "e3", U"e3　白1: d2兵"},
    {"OddKindReachesNothing", {{"d4", U"△象"}}, "e5", U"e5　なし"},
    {"OddKindStopsARay", {{"a1", U"△塔"}, {"a3", U"△象"}}, "a3", U"a3　白1: a1塔"},
    {"OddKindStopsARayBehindIt", {{"a1", U"△塔"}, {"a3", U"△象"}}, "a4", U"a4　なし"},
    {"OddMarkerCountsForWhite", {{"a1", U"☆塔"}, {"h8", U"▲塔"}}, "a8", U"a8　白1: a1塔　黒1: h8塔"},
    {"KnightFromTheCorner", {{"a1", U"△騎"}, {"h8", U"▼騎"}}, "b3", U"b3　白1: a1騎"},
    {"PawnOnTheEdgeFile", {{"h7", U"△兵"}, {"a2", U"▼兵"}}, "g8", U"g8　白1: h7兵"},
    {"RayToTheLastSquare", {{"a1", U"△聖"}}, "h8", U"h8　白1: a1聖"},
};
// Each instance is named from its case; gtest needs those names unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Rules, ReachText, testing::ValuesIn(TextCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Of the two rooks only a4 shares a line with d4. The d8 queen comes down the empty file, c6 and
// e2 are a knight's jump away, and c3 is only a diagonal step. Black's squares come back by rank
// (e2, c6, d8), not in the material order the text uses.
TEST(Reachers, ListsEachSideInBoardOrder) {
    const Position p =
        test::with({{"h1", U"△塔"}, {"a4", U"△塔"}, {"d8", U"▼女"}, {"c6", U"▼騎"}, {"e2", U"▼騎"}, {"c3", U"▼騎"}});
    const Reachers found = reachers(p.ban, test::sq("d4"));
    EXPECT_EQ(found.of(Side::White), (std::vector<Square>{test::sq("a4")}));
    EXPECT_EQ(found.of(Side::Black), (std::vector<Square>{test::sq("e2"), test::sq("c6"), test::sq("d8")}));
}

// For every square and side, as many pieces listed as the map counts, each of that side.
void expectAgreement(const Ban& ban, const std::string& where) {
    ControlMap map;
    map.build(ban);
    for (const Square square : allSquares) {
        const Reachers found = reachers(ban, square);
        for (const Side side : {Side::White, Side::Black}) {
            // ASSERT returns from this helper only, so the first mismatch ends this board and the
            // calling test goes on to the next one.
            ASSERT_EQ(static_cast<int>(found.of(side).size()), map.count(square, side))
                << where << ", " << test::utf8(square.name()) << (side == Side::White ? " white\n" : " black\n")
                << test::drawn(ban);
            for (const Square from : found.of(side)) ASSERT_EQ(ban[from].side(), side) << where;
        }
    }
}

TEST(Reachers, AgreeWithTheCountsOnTheBenchmarkPositions) {
    // A file that cannot be opened gives getline nothing and the loop reads zero lines; the
    // EXPECT_GT at the end turns that into a failure instead of a silent pass.
    std::ifstream in(PELMO_BENCH_POSITIONS);
    int read = 0;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line.front() == '#') continue;
        // Each byte is widened to one char32_t, which is enough for ASCII FEN lines.
        const std::optional<Position> p = readFen(std::u32string(line.begin(), line.end()), Position{});
        ASSERT_TRUE(p.has_value()) << line;
        expectAgreement(p->ban, line);
        ++read;
    }
    EXPECT_GT(read, 0) << "no positions in " << PELMO_BENCH_POSITIONS;
}

// Boards from a few pieces to full, with pasted markers and kinds: pawn-born pieces, ▲, a marker
// and a kind the rules do not name.
TEST(Reachers, AgreeWithTheCountsOnRandomBoards) {
    constexpr std::u32string_view Markers = U"△▼◇◆▲☆＿";
    constexpr std::u32string_view Kinds = U"王女聖騎塔兵象x";
    // The seed is fixed and std::mt19937's sequence is set by the standard, so every run builds
    // the same thousand boards; the second argument to randomBan cycles from 1 to 8 across the
    // rounds.
    std::mt19937 random(1313);
    for (int round = 0; round < 1000; ++round) {
        const Ban ban = test::randomBan(random, 1 + round % 8, Markers, Kinds);
        expectAgreement(ban, "round " + std::to_string(round));
    }
}

}  // namespace
}  // namespace pelmo
