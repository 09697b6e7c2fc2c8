// Moves as text: SAN written for a legal move, and move texts of every usual form read back.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "diagram/fen.h"
#include "rules/rules.h"
#include "rules/san.h"
#include "testing.h"

using namespace pelmo;
using namespace pelmo::rules;
using namespace pelmo::test;

namespace {

// Board constants shared by the written and read cases.
constexpr std::u32string_view Start = U"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";
constexpr std::u32string_view Castles = U"r3k2r/8/8/8/8/8/8/R3K2R w KQkq -";
// The b1 and f3 knights can both reach d2.
constexpr std::u32string_view TwoKnights = U"4k3/8/8/8/8/5N2/8/1N2K3 w - -";
// The a1 and a5 rooks share a file and both reach a3, so only the rank tells them apart: R1a3.
constexpr std::u32string_view TwoRooks = U"4k3/8/8/R7/8/8/8/R3K3 w - -";
// Queens on a3, a1 and c1 all reach b2, so neither the file nor the rank alone picks one out:
// Qa1b2. Only c1 reaches d2: Qd2.
constexpr std::u32string_view ThreeQueens = U"4k3/8/8/8/8/Q7/8/Q1Q1K3 w - -";
// Promoting on b8 to a queen checks e8 along the eighth rank; a knight on b8 gives no check.
constexpr std::u32string_view Promotion = U"4k3/1P6/8/8/8/8/8/4K3 w - -";
// After d7-d5 the pawn takes en passant and opens the e-file onto a king that cannot move.
constexpr std::u32string_view EnPassantMate = U"3rkr2/5p2/1N6/3pP3/8/8/8/4R2K w - d6 0 1";

// One written case: the position, the move by squares and promotion, and the exact SAN expected.
struct SanCase {
    const char* name;
    std::u32string_view fen;
    const char* from;
    const char* to;
    Kind promotion;
    std::u32string_view san;
};

void PrintTo(const SanCase& c, std::ostream* os) { *os << c.name; }

class WrittenSan : public ::testing::TestWithParam<SanCase> {};

TEST_P(WrittenSan, NamesTheMoveAsPlayersWriteIt) {
    const SanCase& c = GetParam();
    // Compared as UTF-8 so a mismatch prints readably.
    EXPECT_EQ(utf8(toSan(fromFen(c.fen), {sq(c.from), sq(c.to), c.promotion})), utf8(c.san));
}

// In CastlingQueenSideWithCheck the rook lands on d1 and checks the d8 king, so the check mark is
// added to O-O-O.
INSTANTIATE_TEST_SUITE_P(
    Moves, WrittenSan,
    ::testing::Values(SanCase{"PawnStep", Start, "e2", "e4", Kind::None, U"e4"},
                      SanCase{"Knight", Start, "g1", "f3", Kind::None, U"Nf3"},
                      SanCase{"ByFile", TwoKnights, "b1", "d2", Kind::None, U"Nbd2"},
                      SanCase{"ByRank", TwoRooks, "a1", "a3", Kind::None, U"R1a3"},
                      SanCase{"ByBoth", ThreeQueens, "a1", "b2", Kind::None, U"Qa1b2"},
                      SanCase{"OnlyOneOfThreeReaches", ThreeQueens, "c1", "d2", Kind::None, U"Qd2"},
                      SanCase{"PromotionWithCheck", Promotion, "b7", "b8", Kind::Queen, U"b8=Q+"},
                      SanCase{"UnderPromotion", Promotion, "b7", "b8", Kind::Knight, U"b8=N"},
                      SanCase{"CastlingKingSide", Castles, "e1", "g1", Kind::None, U"O-O"},
                      SanCase{"CastlingQueenSideWithCheck", U"3k4/8/8/8/8/8/8/R3K3 w Q -", "e1", "c1", Kind::None,
                              U"O-O-O+"},
                      SanCase{"EnPassantWithMate", EnPassantMate, "e5", "d6", Kind::None, U"exd6#"},
                      SanCase{"Mate", U"rnbqkbnr/pppp1ppp/8/4p3/6P1/5P2/PPPPP2P/RNBQKBNR b KQkq g3 0 2", "d8", "h4",
                              Kind::None, U"Qh4#"},
                      SanCase{"CaptureWithCheck", U"r1bqkbnr/pppp1ppp/2n5/4p3/2B1P3/8/PPPP1PPP/RNBQK1NR w KQkq -", "c4",
                              "f7", Kind::None, U"Bxf7+"}),
    [](const auto& info) { return std::string(info.param.name); });

// One read case: the text and either the move it must give, with error None, or a null from and
// the error expected.
struct ReadCase {
    const char* name;
    std::u32string_view fen;
    std::u32string_view text;
    const char* from;  // nullptr: refused
    const char* to;
    Kind promotion;
    MoveError error;
};

void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

class ReadMove : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadMove, TakesEveryFormAndRefusesWhatIsNotOneLegalMove) {
    const ReadCase& c = GetParam();
    const MoveReading r = readMove(fromFen(c.fen), c.text);
    EXPECT_EQ(r.error, c.error);
    // A refused text must also give no move, not a partial one.
    if (c.from)
        EXPECT_EQ(r.move, (Move{sq(c.from), sq(c.to), c.promotion}));
    else
        EXPECT_EQ(r.move, std::nullopt);
}

// A short alias for the many cases that expect no error.
constexpr auto None = MoveError::None;

// Annotations, check and mate marks, blanks, zeros for O, engine castling as e1g1 and the e.p.
// mark are all accepted. A legal castle written as Kg1 is refused as illegal. A coordinate
// promotion without its kind is ambiguous. Full-width letters, a mixed O-0, a dash with no from
// square and an unknown piece letter are unreadable.
INSTANTIATE_TEST_SUITE_P(
    Forms, ReadMove,
    ::testing::Values(
        ReadCase{"San", Start, U"e4", "e2", "e4", Kind::None, None},
        ReadCase{"Piece", Start, U"Nf3", "g1", "f3", Kind::None, None},
        ReadCase{"Annotated", Start, U" Nf3?! ", "g1", "f3", Kind::None, None},
        ReadCase{"WithCheckMark", U"r1bqkbnr/pppp1ppp/2n5/4p3/2B1P3/8/PPPP1PPP/RNBQK1NR w KQkq -", U"Bxf7+!", "c4",
                 "f7", Kind::None, None},
        ReadCase{"MarkedMate", U"rnbqkbnr/pppp1ppp/8/4p3/6P1/5P2/PPPPP2P/RNBQKBNR b KQkq g3 0 2", U"Qh4#", "d8", "h4",
                 Kind::None, None},
        ReadCase{"LongAlgebraic", Start, U"e2-e4", "e2", "e4", Kind::None, None},
        ReadCase{"LongAlgebraicPiece", Start, U"Ng1-f3", "g1", "f3", Kind::None, None},
        ReadCase{"Coordinates", Start, U"g1f3", "g1", "f3", Kind::None, None},
        ReadCase{"CastlingWithO", Castles, U"O-O", "e1", "g1", Kind::None, None},
        ReadCase{"CastlingWithZeros", Castles, U"0-0-0", "e1", "c1", Kind::None, None},
        ReadCase{"CastlingAsEnginesWriteIt", Castles, U"e1g1", "e1", "g1", Kind::None, None},
        ReadCase{"PromotionSan", Promotion, U"b8=Q+", "b7", "b8", Kind::Queen, None},
        ReadCase{"PromotionWithoutEquals", Promotion, U"b8Q", "b7", "b8", Kind::Queen, None},
        ReadCase{"PromotionCoordinates", Promotion, U"b7b8n", "b7", "b8", Kind::Knight, None},
        ReadCase{"EnPassantMarked", EnPassantMate, U"exd6 e.p.", "e5", "d6", Kind::None, None},
        ReadCase{"EnPassantMarkedAndMate", EnPassantMate, U"exd6e.p.#", "e5", "d6", Kind::None, None},
        ReadCase{"Disambiguated", TwoKnights, U"Nbd2", "b1", "d2", Kind::None, None},
        ReadCase{"FullyDisambiguated", ThreeQueens, U"Qa1b2", "a1", "b2", Kind::None, None},
        ReadCase{"IllegalPawnStep", Start, U"e5", nullptr, nullptr, Kind::None, MoveError::Illegal},
        ReadCase{"OtherSidesMove", Start, U"Nf6", nullptr, nullptr, Kind::None, MoveError::Illegal},
        ReadCase{"CaptureOfNothing", Start, U"Nxf3", nullptr, nullptr, Kind::None, MoveError::Illegal},
        ReadCase{"CastlingNotAllowed", Start, U"O-O", nullptr, nullptr, Kind::None, MoveError::Illegal},
        ReadCase{"CastlingAsAKingMove", Castles, U"Kg1", nullptr, nullptr, Kind::None, MoveError::Illegal},
        ReadCase{"WrongPiece", Start, U"Bg1f3", nullptr, nullptr, Kind::None, MoveError::Illegal},
        ReadCase{"PromotionWhereThereIsNone", Start, U"e4=Q", nullptr, nullptr, Kind::None, MoveError::Illegal},
        ReadCase{"TwoKnights", TwoKnights, U"Nd2", nullptr, nullptr, Kind::None, MoveError::Ambiguous},
        ReadCase{"TwoOfThreeQueens", ThreeQueens, U"Qab2", nullptr, nullptr, Kind::None, MoveError::Ambiguous},
        ReadCase{"PromotionKindMissing", Promotion, U"b7b8", nullptr, nullptr, Kind::None, MoveError::Ambiguous},
        ReadCase{"Empty", Start, U"  ", nullptr, nullptr, Kind::None, MoveError::Unreadable},
        ReadCase{"Words", Start, U"knight to f3", nullptr, nullptr, Kind::None, MoveError::Unreadable},
        ReadCase{"OffTheBoard", Start, U"e9", nullptr, nullptr, Kind::None, MoveError::Unreadable},
        ReadCase{"UnknownPiece", Start, U"Zf3", nullptr, nullptr, Kind::None, MoveError::Unreadable},
        ReadCase{"DashWithoutSquare", Start, U"N-f3", nullptr, nullptr, Kind::None, MoveError::Unreadable},
        ReadCase{"MixedCastling", Castles, U"O-0", nullptr, nullptr, Kind::None, MoveError::Unreadable},
        ReadCase{"FullWidth", Start, U"ｅ４", nullptr, nullptr, Kind::None, MoveError::Unreadable}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReadMove, APositionThatCannotBePlayedHasNoMoveToRead) {
    Position p = fromFen(Start);
    // With no black king the position cannot be played, so even a well-formed move is reported
    // Illegal, not Unreadable.
    p.ban[sq("e8")] = {};
    EXPECT_EQ(readMove(p, U"e4").error, MoveError::Illegal);
}

// Every legal move's SAN, and its coordinates, read back to the same move; no two moves share a SAN.
void expectRoundTrips(const Position& p) {
    // Collects each SAN written; insert returning false means two legal moves were given the same
    // text.
    std::set<std::u32string> written;
    for (const Move m : legalMoves(p)) {
        const std::u32string san = toSan(p, m);
        EXPECT_TRUE(written.insert(san).second) << utf8(san);
        EXPECT_EQ(readMove(p, san).move, m) << utf8(san) << " in " << utf8(writeFen(p).text);
        // Coordinates are ASCII, so widening them byte by byte gives the text that readMove takes.
        const std::string coordinates = toCoordinates(m);
        EXPECT_EQ(readMove(p, std::u32string(coordinates.begin(), coordinates.end())).move, m) << coordinates;
    }
}

class SanRoundTrip : public ::testing::TestWithParam<std::u32string_view> {};

// The start position is checked, and then each position one legal move later, so every move at
// depth two is written and read back.
TEST_P(SanRoundTrip, EveryMoveToDepthTwo) {
    const Position p = fromFen(GetParam());
    expectRoundTrips(p);
    for (const Move m : legalMoves(p)) {
        Position after = p;
        play(after, m);
        expectRoundTrips(after);
    }
}

// The suite runs over the Perft positions plus ThreeQueens and EnPassantMate; with no name
// generator, gtest numbers the instances.
INSTANTIATE_TEST_SUITE_P(Perft, SanRoundTrip,
                         ::testing::Values(Start, U"r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq -",
                                           U"8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - -",
                                           U"r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1",
                                           U"r2q1rk1/pP1p2pp/Q4n2/bbp1p3/Np6/1B3NBn/pPPP1PPP/R3K2R b KQ - 0 1",
                                           U"rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8",
                                           U"r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1 w - - 0 10",
                                           ThreeQueens, EnPassantMate));

TEST(Coordinates, AsEnginesWriteThem) {
    EXPECT_EQ(toCoordinates({sq("e2"), sq("e4")}), "e2e4");
    // A promotion adds its kind as a lower-case letter after the two squares.
    EXPECT_EQ(toCoordinates({sq("b7"), sq("b8"), Kind::Knight}), "b7b8n");
}

}  // namespace
