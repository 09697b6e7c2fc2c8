// Chess on a position: the legal moves, counted to a depth against the published figures, and
// what playing one does to the position.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "diagram/fen.h"
#include "rules/rules.h"
#include "testing.h"

using namespace pelmo;
using namespace pelmo::rules;
using namespace pelmo::test;

namespace {

// Compares positions by their FEN text, so a failure prints a readable board.
std::string fenOf(const Position& p) { return utf8(writeFen(p).text); }

// The promotion kind defaults to None, so plain moves need only their two squares.
Move move(const char* from, const char* to, Kind promotion = Kind::None) { return {sq(from), sq(to), promotion}; }

struct PerftCase {
    const char* name;
    std::u32string_view fen;
    std::vector<std::uint64_t> nodes;  // depth 1, 2, ...
};

void PrintTo(const PerftCase& c, std::ostream* os) { *os << c.name; }

class Perft : public ::testing::TestWithParam<PerftCase> {};

// Each depth is counted from the same starting position; nodes[depth - 1] holds the expected count
// for that depth.
TEST_P(Perft, CountsThePublishedNodes) {
    const Position p = fromFen(GetParam().fen);
    for (std::size_t depth = 1; depth <= GetParam().nodes.size(); ++depth)
        EXPECT_EQ(perft(p, static_cast<int>(depth)), GetParam().nodes[depth - 1]) << "depth " << depth;
}

// The usual test positions with their published counts, to the depths that take well under a
// second; the benchmark goes deeper.
INSTANTIATE_TEST_SUITE_P(
    Published, Perft,
    ::testing::Values(
        PerftCase{"Start", U"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", {20, 400, 8902, 197281}},
        PerftCase{"Kiwipete", U"r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq -", {48, 2039, 97862}},
        PerftCase{"RookEndgame", U"8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - -", {14, 191, 2812, 43238}},
        PerftCase{"Promotions", U"r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1", {6, 264, 9467}},
        PerftCase{
            "PromotionsMirrored", U"r2q1rk1/pP1p2pp/Q4n2/bbp1p3/Np6/1B3NBn/pPPP1PPP/R3K2R b KQ - 0 1", {6, 264, 9467}},
        PerftCase{"Talkchess", U"rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8", {44, 1486, 62379}},
        PerftCase{"MiddleGame",
                  U"r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1 w - - 0 10",
                  {46, 2079, 89890}}),
    [](const auto& info) { return std::string(info.param.name); });

// The pawn-born queen must give exactly the move list of a plain queen on d4.
TEST(LegalMoves, APawnBornPieceMovesAsItsKind) {
    Position plain = fromFen(U"4k3/8/8/8/3Q4/8/8/4K3 w - -");
    Position born = plain;
    born.ban[sq("d4")] = code(U"◇女");
    EXPECT_EQ(legalMoves(born), legalMoves(plain));
    // 5 king moves from e1 (d1, d2, e2, f1, f2) and 27 queen moves from d4 on an otherwise empty
    // board: 7 along the file, 7 along the rank, 13 on the diagonals.
    EXPECT_EQ(legalMoves(plain).size(), 5u + 27u);
}

TEST(LegalMoves, APositionThatCannotBePlayedHasNone) {
    const Position start = fromFen(U"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
    // A marker or kind that the rules do not play, placed on b1, makes the whole position
    // unplayable; legalMoves is then empty and perft counts 0 even at depth 2.
    for (const char32_t* odd : {U"▲騎", U"△龍", U"★塔"}) {
        Position p = start;
        p.ban[sq("b1")] = code(odd);
        EXPECT_FALSE(playable(p)) << utf8(odd);
        EXPECT_TRUE(legalMoves(p).empty()) << utf8(odd);
        EXPECT_EQ(perft(p, 2), 0u);
    }
    for (const char* king : {"e1", "e8"}) {
        Position p = start;
        p.ban[sq(king)] = {};
        EXPECT_FALSE(playable(p)) << "no king on " << king;
    }
    // A pawn on the first or last rank also makes the position unplayable.
    for (const char* edge : {"a1", "h8"}) {
        Position p = start;
        p.ban[sq(edge)] = code(U"▼兵");
        EXPECT_FALSE(playable(p)) << "a pawn on " << edge;
    }
    // White is to move while the e1 rook already checks the e8 king.
    EXPECT_FALSE(playable(fromFen(U"4k3/8/8/8/8/8/8/4R1K1 w - -"))) << "the king not to move in check";
    Position twoKings = start;
    twoKings.ban[sq("d1")] = code(U"△王");
    EXPECT_FALSE(playable(twoKings));
    EXPECT_TRUE(playable(start));
}

TEST(LegalMoves, CastlingNeedsItsRightAndNoCheckOnTheKingsWay) {
    // Reads the FEN and asks isLegal alone, so each case differs only in the text given.
    const auto castles = [](std::u32string_view text, Move m) { return isLegal(fromFen(text), m); };
    EXPECT_TRUE(castles(U"r3k2r/8/8/8/8/8/8/R3K2R w KQkq -", move("e1", "g1")));
    EXPECT_TRUE(castles(U"r3k2r/8/8/8/8/8/8/R3K2R b KQkq -", move("e8", "c8")));
    EXPECT_FALSE(castles(U"r3k2r/8/8/8/8/8/8/R3K2R w Qkq -", move("e1", "g1"))) << "no right";
    EXPECT_FALSE(castles(U"r3k2r/8/8/8/8/8/8/R3K1NR w KQkq -", move("e1", "g1"))) << "blocked";
    EXPECT_FALSE(castles(U"r3k2r/8/8/8/8/8/8/RN2K2R w KQkq -", move("e1", "c1"))) << "b1 blocked";
    // The e2 rook checks the king on e1.
    EXPECT_FALSE(castles(U"r3k2r/8/8/8/8/8/4r3/R3K2R w KQkq -", move("e1", "g1"))) << "out of check";
    // f1, the square the king crosses, is attacked.
    EXPECT_FALSE(castles(U"r3k2r/8/8/8/8/8/5r2/R3K2R w KQkq -", move("e1", "g1"))) << "through check";
    // g1, where the king would land, is attacked.
    EXPECT_FALSE(castles(U"r3k2r/8/8/8/8/8/6r1/R3K2R w KQkq -", move("e1", "g1"))) << "into check";
    // On the queen side the king crosses d1 and lands on c1, so b1 only needs to be empty; the b2
    // rook attacking it does not stop castling.
    EXPECT_TRUE(castles(U"r3k2r/8/8/8/8/8/1r6/R3K2R w KQkq -", move("e1", "c1"))) << "b1 may be attacked";
}

TEST(LegalMoves, EnPassantOnlyRightAfterTheDoubleStepAndNotIntoAPin) {
    // The d6 field in the FEN is what allows the capture; the same board without it refuses.
    EXPECT_TRUE(isLegal(fromFen(U"4k3/8/8/3pP3/8/8/8/4K3 w - d6"), move("e5", "d6")));
    EXPECT_FALSE(isLegal(fromFen(U"4k3/8/8/3pP3/8/8/8/4K3 w - -"), move("e5", "d6")));
    // Both pawns leave the fifth rank, and the rook sees the king.
    EXPECT_FALSE(isLegal(fromFen(U"8/8/8/K2pP2r/8/8/8/7k w - d6"), move("e5", "d6")));
    // It takes the pawn that gives check.
    EXPECT_TRUE(isLegal(fromFen(U"8/8/8/2k5/3Pp3/8/8/4K3 b - d3"), move("e4", "d3")));
}

// One move played: the FEN before it, the move, the FEN after it, and the captured pieces in the
// box's order.
struct PlayCase {
    const char* name;
    std::u32string_view before;
    Move move;
    const char* after;                     // the FEN copy of the position after it
    std::vector<std::u32string> captured;  // what went into the box, in its order
};

void PrintTo(const PlayCase& c, std::ostream* os) { *os << c.name; }

class Play : public ::testing::TestWithParam<PlayCase> {};

TEST_P(Play, ChangesThePositionAsTheMoveDoes) {
    Position p = fromFen(GetParam().before);
    // The box is emptied first, so after the move it holds only what this move captured.
    p.box.clear();
    ASSERT_TRUE(isLegal(p, GetParam().move));
    play(p, GetParam().move);
    EXPECT_EQ(fenOf(p), GetParam().after);
    // play records the destination square as the last square.
    EXPECT_EQ(p.last, GetParam().move.to);
    EXPECT_EQ(boxTexts(p.box), GetParam().captured);
}

// Capturing the h8 rook with the h1 rook removes White's K (its rook left h1) and Black's k (its
// rook is gone). En passant puts the d5 pawn, not anything on d6, into the box.
INSTANTIATE_TEST_SUITE_P(Moves, Play,
                         ::testing::Values(PlayCase{"DoubleStep",
                                                    U"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -",
                                                    {sq("e2"), sq("e4")},
                                                    "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1",
                                                    {}},
                                           PlayCase{"CastlingKingSide",
                                                    U"r3k2r/8/8/8/8/8/8/R3K2R w KQkq -",
                                                    {sq("e1"), sq("g1")},
                                                    "r3k2r/8/8/8/8/8/8/R4RK1 b kq - 0 1",
                                                    {}},
                                           PlayCase{"CastlingQueenSide",
                                                    U"r3k2r/8/8/8/8/8/8/R3K2R b KQkq -",
                                                    {sq("e8"), sq("c8")},
                                                    "2kr3r/8/8/8/8/8/8/R3K2R w KQ - 0 1",
                                                    {}},
                                           PlayCase{"RookTakesRookLosesBothRights",
                                                    U"r3k2r/8/8/8/8/8/8/R3K2R w KQkq -",
                                                    {sq("h1"), sq("h8")},
                                                    "r3k2R/8/8/8/8/8/8/R3K3 b Qq - 0 1",
                                                    {U"▼塔"}},
                                           PlayCase{"EnPassant",
                                                    U"4k3/8/8/3pP3/8/8/8/4K3 w - d6",
                                                    {sq("e5"), sq("d6")},
                                                    "4k3/8/3P4/8/8/8/8/4K3 b - - 0 1",
                                                    {U"▼兵"}},
                                           PlayCase{"PromotionWithCapture",
                                                    U"1r2k3/P7/8/8/8/8/8/4K3 w - -",
                                                    {sq("a7"), sq("b8"), Kind::Knight},
                                                    "1N2k3/8/8/8/8/8/8/4K3 b - - 0 1",
                                                    {U"▼塔"}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Promotion puts a pawn-born queen on a8. When the a1 rook takes it, a white pawn goes into the
// box, not a queen. After the two moves, White is to move again.
TEST(Play, APromotedPawnIsPawnBornAndGoesBackToTheBoxAsAPawn) {
    Position p = fromFen(U"4k3/P7/8/8/8/8/8/r3K3 w - -");
    p.box.clear();
    play(p, move("a7", "a8", Kind::Queen));
    EXPECT_EQ(p.ban[sq("a8")], code(U"◇女"));
    play(p, move("a1", "a8"));
    EXPECT_EQ(p.box, boxOf({U"△兵"}));
    EXPECT_EQ(p.toMove, Side::White);
}

}  // namespace
