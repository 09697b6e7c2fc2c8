/*
 * These tests check what analyse() reports for a board and how AnalysedPosition caches that
 * result. Danger cases build small boards and compare the squares marked in danger, written as
 * names, with the expected list. A randomized test checks the per-square reacher lists against an
 * independently built ControlMap. AnalysedPosition counts its analyses, which shows that the board
 * is the only input that triggers a new one.
 */
#include "control/analysis.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "testing.h"

namespace pelmo {
namespace {

// The squares in a set by name, a1 first, with a space between.
std::string names(SquareSet set) {
    std::string out;
    // Bit s.index() of the set stands for square s, because >> binds tighter than &. A space goes
    // before every name except the first.
    for (const Square s : allSquares)
        if (set >> s.index() & 1u) out += (out.empty() ? "" : " ") + test::utf8(s.name());
    return out;
}

struct DangerCase {
    const char* name;
    test::Placement pieces;
    // Expected output of names() for the marked squares: an empty string when nothing is in
    // danger.
    const char* inDanger;
};

// Lets gtest print a failing case by its name instead of as raw bytes.
void PrintTo(const DangerCase& c, std::ostream* os) { *os << c.name; }

class Danger : public testing::TestWithParam<DangerCase> {};

TEST_P(Danger, MarksEveryPieceTheOtherSideReachesMoreOften) {
    const DangerCase& c = GetParam();
    const Position p = test::with(c.pieces);
    const Analysis analysis = analyse(p);
    EXPECT_EQ(names(analysis.inDanger()), c.inDanger) << test::drawn(p.ban);
    // The per-square query must agree bit for bit with the whole set.
    for (const Square s : allSquares) EXPECT_EQ(analysis.inDanger(s), (analysis.inDanger() >> s.index() & 1u) != 0);
}

// The balance decides the danger. In OneAgainstOne, c3 reaches d5 and e6 defends it, so 1 against
// 1 marks nothing. In TwoAgainstOne, b3 also reaches d5, so 2 against 1 marks it.
const DangerCase DangerCases[] = {
    {"WhitePieceAttackedAndUndefended", {{"d5", U"△兵"}, {"c7", U"▼騎"}}, "d5"},
    {"BlackPieceAttackedAndUndefended", {{"d5", U"▼兵"}, {"c3", U"△騎"}}, "d5"},
    {"BothSidesAtOnce", {{"a1", U"△塔"}, {"a8", U"▼塔"}, {"h1", U"△騎"}}, "a1 a8"},
    {"OneAgainstOneIsNoDanger", {{"d5", U"▼兵"}, {"c3", U"△騎"}, {"e6", U"▼兵"}}, ""},
    {"TwoAgainstOne", {{"d5", U"▼兵"}, {"c3", U"△騎"}, {"b3", U"△聖"}, {"e6", U"▼兵"}}, "d5"},
    {"PawnBornPieceCountsForItsSide", {{"d5", U"◆女"}, {"c3", U"◇騎"}}, "d5"},
    {"FilledTriangleIsBlack", {{"d5", U"▲兵"}, {"c3", U"△騎"}}, "d5"},
    {"EmptySquaresNever", {{"e4", U"△女"}}, ""},
    {"EmptyBoard", {}, ""},
};
// The case name becomes the test name, so each name must be unique and made only of identifier
// characters.
INSTANTIATE_TEST_SUITE_P(Pieces, Danger, testing::ValuesIn(DangerCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Analysis, ReachersAreTheMapsCountsSquareBySquare) {
    // A fixed seed makes any failing board repeat on every run.
    std::mt19937 random(2020);
    for (int round = 0; round < 200; ++round) {
        const Ban ban = test::randomBan(random, 1 + round % 8, U"△▼◇◆▲☆", U"王女聖騎塔兵象");
        const Analysis analysis = analyse(ban);
        ControlMap map;
        // A separately built map is the reference for the analysis's own map.
        map.build(ban);
        for (const Square s : allSquares) {
            const Reachers reaching = analysis.reachers(s);
            for (const Side side : {Side::White, Side::Black}) {
                ASSERT_EQ(analysis.map().level(s, side), map.level(s, side)) << test::drawn(ban);
                const std::vector<Square>& found = reaching.of(side);
                // One reacher per unit of the map's count, so 3 reachers go with a count of 3.
                ASSERT_EQ(static_cast<int>(found.size()), map.count(s, side)) << test::drawn(ban);
                // Reachers come in board order, as Square compares.
                ASSERT_TRUE(std::is_sorted(found.begin(), found.end())) << "board order";
                for (const Square from : found) ASSERT_EQ(ban[from].side(), side);
            }
        }
    }
}

TEST(Analysis, AnEmptyBoardHasNothing) {
    // A default-constructed Analysis must look exactly like the analysis of an empty board.
    const Analysis fresh;
    const Analysis empty = analyse(Ban{});
    for (const Square s : allSquares)
        for (const Side side : {Side::White, Side::Black}) {
            EXPECT_EQ(fresh.map().level(s, side), BaseLevel);
            EXPECT_EQ(empty.map().level(s, side), BaseLevel);
            EXPECT_EQ(fresh.reacherSet(s, side), 0u);
            EXPECT_EQ(empty.reacherSet(s, side), 0u);
        }
    EXPECT_EQ(empty.inDanger(), 0u);
}

// The analysis is made again for a new board only: the hand, the box, the squares clicked and put
// down last and the side to move change what is drawn, not who reaches what.
TEST(AnalysedPosition, AnalysesOnlyWhenTheBoardChanges) {
    AnalysedPosition shown;
    Position p;
    Init(p);
    shown.set(p);
    EXPECT_EQ(shown.analyses(), 1);
    EXPECT_EQ(shown.analysis().map().count(test::sq("f3"), Side::White), 4) << "d1 through e2, e2, g2, g1";

    // Setting the identical position again must not trigger another analysis.
    shown.set(p);
    p.sel = test::sq("e2");
    p.last = test::sq("e4");
    p.toMove = Side::Black;
    // The selection, last square, side to move and box all change here, but the board does not.
    p.box.add(test::code(U"△兵"));
    shown.set(p);
    EXPECT_EQ(shown.analyses(), 1);
    EXPECT_EQ(shown.position(), p) << "the position itself is always the latest";

    // Emptying g1 is the first change to the board itself, so the count of reachers on f3 drops
    // from 4 to 3.
    p.ban[test::sq("g1")] = {};
    shown.set(p);
    EXPECT_EQ(shown.analyses(), 2);
    EXPECT_EQ(shown.analysis().map().count(test::sq("f3"), Side::White), 3);
    EXPECT_EQ(shown.analysis().reachers(test::sq("f3")).of(Side::White),
              (std::vector<Square>{test::sq("d1"), test::sq("e2"), test::sq("g2")}));
}

TEST(AnalysedPosition, TheFirstBoardIsAnalysedEvenWhenEmpty) {
    AnalysedPosition shown;
    // This counts even though an empty board analyses the same as the default state.
    shown.set(test::with({}));
    EXPECT_EQ(shown.analyses(), 1);
    shown.set(test::with({{"a1", U"△塔"}, {"a2", U"▼兵"}}));
    // The piece on a2 is reached by a1, and nothing of its own side defends it.
    EXPECT_TRUE(shown.analysis().inDanger(test::sq("a2")));
    EXPECT_EQ(shown.analyses(), 2);
}

}  // namespace
}  // namespace pelmo
