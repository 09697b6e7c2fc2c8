// The reasons a position could not arise in a game, one case per reason, and positions that look
// odd but could.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "diagram/fen.h"
#include "readers/read.h"
#include "rules/impossible.h"
#include "testing.h"

using namespace pelmo;
using namespace pelmo::rules;
using namespace pelmo::test;

namespace pelmo::rules {
// Googletest finds a PrintTo in the type's own namespace, so failures print each reason as its
// flaw's number and its side.
void PrintTo(const Impossibility& r, std::ostream* os) {
    *os << "{" << static_cast<int>(r.flaw) << ", " << (r.side == Side::White ? "White" : "Black") << "}";
}
}  // namespace pelmo::rules

namespace {

// The position as a FEN paste gives it, and the reasons with the play state as written.
std::vector<Impossibility> reasonsOf(std::u32string_view fen) {
    // The castling and en-passant fields come from the text through writtenPlayState, and the
    // CastlingWithoutRooks and en-passant cases depend on them.
    const Position p = fromFen(fen);
    return impossibilities(p, writtenPlayState(fen, p));
}

using Reasons = std::vector<Impossibility>;
constexpr Side W = Side::White, B = Side::Black;

struct ReasonCase {
    const char* name;
    std::u32string_view fen;
    Reasons reasons;
};

void PrintTo(const ReasonCase& c, std::ostream* os) { *os << c.name; }

class Reasons_ : public ::testing::TestWithParam<ReasonCase> {};

// The whole vector is compared, so both the count and the order of the reasons must match.
TEST_P(Reasons_, AreFoundOnePerFault) { EXPECT_EQ(reasonsOf(GetParam().fen), GetParam().reasons); }

// SeventeenPieces has sixteen white knights and a king: more pieces than a side starts with, and
// more knights than eight promoting pawns could add. NineQueensAndNoPawns passes, because eight
// promotions plus the first queen make nine. Kings side by side give two reasons, one for each
// side. A pawn on its starting rank cannot have just given its check.
INSTANTIATE_TEST_SUITE_P(
    Positions, Reasons_,
    ::testing::Values(
        ReasonCase{"Start", U"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", {}},
        ReasonCase{"LoneKings", U"4k3/8/8/8/8/8/8/4K3 b - -", {}},
        ReasonCase{"NineQueensAndNoPawns", U"QQQQQQQQ/8/2Q5/8/8/8/pp6/k3K3 w - -", {}},
        ReasonCase{"CheckByAPawnThatJustStepped", U"8/8/8/8/4k3/3P4/8/6K1 b - -", {}},
        ReasonCase{"DiscoveredDoubleCheck", U"4k3/8/3N4/8/8/8/8/4R1K1 b - -", {}},
        ReasonCase{"EnPassantAsWritten", U"4k3/8/8/3pP3/8/8/8/4K3 w - d6", {}},
        ReasonCase{"NoKing", U"8/8/8/8/8/8/8/4K3 w - -", {{Flaw::NoKing, B}}},
        ReasonCase{"TwoKings", U"4k3/8/8/8/8/8/8/K3K3 w - -", {{Flaw::ExtraKings, W}}},
        ReasonCase{"PawnsOnTheEdgeRanks",
                   U"p3k2P/8/8/8/8/8/8/4K3 w - -",
                   {{Flaw::PawnOnEdgeRank, W}, {Flaw::PawnOnEdgeRank, B}}},
        ReasonCase{"SideNotToMoveInCheck", U"4k3/8/8/8/8/8/8/4R1K1 w - -", {{Flaw::OpponentInCheck, B}}},
        ReasonCase{
            "KingsSideBySide", U"8/8/8/3kK3/8/8/8/8 w - -", {{Flaw::OpponentInCheck, B}, {Flaw::ImpossibleCheck, W}}},
        ReasonCase{"ThreeCheckers", U"4k3/8/3N4/1B6/8/8/8/4R1K1 b - -", {{Flaw::TooManyCheckers, B}}},
        ReasonCase{"TwoKnightsChecking", U"4k3/8/3N1N2/8/8/8/8/6K1 b - -", {{Flaw::ImpossibleCheck, B}}},
        ReasonCase{"CheckByAPawnThatCannotHaveMoved", U"8/8/8/8/8/4k3/3P4/6K1 b - -", {{Flaw::ImpossibleCheck, B}}},
        ReasonCase{"CheckByABoxedInRook", U"7k/6RR/6PP/8/8/8/8/K7 b - -", {{Flaw::ImpossibleCheck, B}}},
        ReasonCase{"SeventeenPieces",
                   U"4k3/8/8/NNNNNNNN/NNNNNNNN/8/8/4K3 w - -",
                   {{Flaw::TooManyPieces, W}, {Flaw::TooManyPromoted, W}}},
        ReasonCase{"NinePawns", U"4k3/8/8/8/P7/PPPPPPPP/8/4K3 w - -", {{Flaw::TooManyPawns, W}}},
        ReasonCase{"ThirdRookWithEveryPawn", U"4k3/8/8/8/8/8/PPPPPPPP/RR2K2R w - -", {{Flaw::TooManyPromoted, W}}},
        ReasonCase{"CastlingWithoutRooks",
                   U"4k3/8/8/8/8/8/8/4K2R w KQkq -",
                   {{Flaw::CastlingNotAllowed, W}, {Flaw::CastlingNotAllowed, B}}},
        ReasonCase{"EnPassantWithoutAPawnThatPassed", U"4k3/8/8/8/8/8/8/4K3 w - d6", {{Flaw::EnPassantNotAllowed, B}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Reasons, PiecesFenCannotWriteAndPawnBornPieces) {
    // A pawn-born queen counts as promoted even alongside eight pawns, which gives one flaw;
    // taking one pawn away clears it.
    Position p = fromFen(U"4k3/8/8/8/8/8/PPPPPPPP/4K3 w - -");
    p.ban[sq("d4")] = code(U"◇女");
    EXPECT_EQ(impossibilities(p), (Reasons{{Flaw::TooManyPromoted, W}})) << "a pawn-born queen with every pawn";
    p.ban[sq("a2")] = {};
    EXPECT_EQ(impossibilities(p), Reasons{});
    // Pieces that FEN cannot write are flagged for each side, White's first.
    p.ban[sq("d5")] = code(U"▼龍");
    p.ban[sq("d6")] = code(U"★女");
    EXPECT_EQ(impossibilities(p), (Reasons{{Flaw::UnwritablePiece, W}, {Flaw::UnwritablePiece, B}}));
}

TEST(Reasons, ThePlayStateAsAPastedTextWritesIt) {
    // Reads the text as a paste would, then takes the castling and en-passant fields from that
    // same text.
    const auto written = [](std::u32string_view text) {
        const Reading read = readPosition(text, Position{});
        EXPECT_TRUE(read.position) << utf8(text);
        const WrittenPlayState w = writtenPlayState(text, read.position.value_or(Position{}));
        return std::pair{w.castling, w.enPassant};
    };
    EXPECT_EQ(written(U"see 4k3/8/8/8/8/8/8/4K3 w KQ d6 here"),
              std::pair(CastlingRights::of(W), std::optional(sq("d6"))));
    // A side word alone gives no castling and no en-passant square.
    EXPECT_EQ(written(U"4k3/8/8/8/8/8/8/4K3 w"), std::pair(CastlingRights::none(), std::optional<Square>()));
    EXPECT_EQ(written(U"│▼王│ 4k3/8/8/8/8/8/8/4K3 w KQ"), std::pair(CastlingRights::none(), std::optional<Square>()))
        << "a diagram says nothing of castling";
}

}  // namespace
