/*
 * Checks how readFen and readPosition take a chess position from pasted text, and how writeFen
 * writes one. A read lands on an existing position. It replaces the board and the side to move,
 * keeps what is held, the selection and the last square, and recounts the box from the new board.
 * Text with no valid placement gives nothing. readPosition reads a diagram before any FEN in the
 * same text. writeFen gives one line and a count of the cells it could not write, and written
 * boards read back unchanged except that pawn-born pieces return as their plain kind.
 */
#include "diagram/fen.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "diagram/reader.h"
#include "readers/read.h"
#include "testing.h"

using namespace pelmo;
using namespace pelmo::test;

namespace {

constexpr std::u32string_view StartFen = U"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";
// Unlike StartFen this writes an en-passant square, which the reads accept; writeFen itself writes
// '-' after 1.e4, as FenWrite's BlackToMove case shows.
constexpr std::u32string_view AfterE4 = U"rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1";

// A position the paste lands on: something in the hand, a box to be rebuilt, Black to move.
Position onto() {
    // Each field set here other than the board and the side is one that FenRead checks survives a
    // read; the king on a1 differs from any start-position piece, so a replaced board shows.
    Position p = with({{"a1", U"△王"}});
    p.hold = Held{code(U"▼女"), FromBox{}};
    p.box = boxOf({U"△騎", U"x!"});
    p.sel = sq("c3");
    p.last = sq("a1");
    p.toMove = Side::Black;
    return p;
}

// Each byte becomes one code point, which is right only for ASCII text.
std::u32string utf32(const std::string& ascii) { return {ascii.begin(), ascii.end()}; }

// FEN knows no pawn-born pieces: they come back as plain pieces of their kind.
Cell asItsKind(Cell c) {
    if (c.marker == glyph::WhitePromoted) return {glyph::White, c.kind};
    if (c.marker == glyph::BlackPromoted) return {glyph::Black, c.kind};
    return c;
}

struct ReadCase {
    const char* name;
    std::u32string text;
    Side side;
    std::vector<std::pair<const char*, std::u32string_view>> squares;  // a few squares and what they hold
};

void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

class FenRead : public ::testing::TestWithParam<ReadCase> {};

TEST_P(FenRead, FindsTheFenAndReplacesTheWholeBoard) {
    const ReadCase& c = GetParam();
    const std::optional<Position> read = readFen(c.text, onto());
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->toMove, c.side);
    for (const auto& [square, expected] : c.squares) EXPECT_EQ(read->ban[sq(square)], code(expected)) << square;
    // Everything but the board, the side and the box stays; the box counts the board alone.
    EXPECT_EQ(read->hold, onto().hold);
    EXPECT_EQ(read->sel, onto().sel);
    EXPECT_EQ(read->last, onto().last);
    // The box from onto() does not survive: the expected box is what komacheck makes from a
    // position that holds only the read board.
    Position rebuilt;
    rebuilt.ban = read->ban;
    komacheck(rebuilt);
    EXPECT_EQ(read->box, rebuilt.box);
}

// The empty e4 and a3, and a rook on a1 where onto() had a king, show that the whole board was
// replaced.
const std::vector<std::pair<const char*, std::u32string_view>> StartSquares = {
    {"a1", U"△塔"}, {"e1", U"△王"}, {"d8", U"▼女"}, {"h7", U"▼兵"}, {"e4", U""}, {"a3", U""}};
const std::vector<std::pair<const char*, std::u32string_view>> E4Squares = {
    {"e4", U"△兵"}, {"e2", U""}, {"g8", U"▼騎"}, {"a1", U"△塔"}};

// Without a side word the side is White, as in PlacementAlone, and a word that merely starts with
// b does not count. Links may separate fields with underscores, %20 or +, and may escape the
// slashes as %2F; PathWordOfPlacementLetters puts a path word made only of piece letters before
// the real placement.
INSTANTIATE_TEST_SUITE_P(
    Fen, FenRead,
    ::testing::Values(
        ReadCase{"Start", std::u32string(StartFen), Side::White, StartSquares},
        ReadCase{"BlackToMove", std::u32string(AfterE4), Side::Black, E4Squares},
        ReadCase{"PlacementAlone", U"rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR", Side::White, E4Squares},
        ReadCase{"PlacementAndSide", U"rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b", Side::Black, E4Squares},
        ReadCase{"PgnTag", U"[Event \"?\"]\n[FEN \"rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1\"]\n",
                 Side::Black, E4Squares},
        ReadCase{"LinkWithUnderscores",
                 U"https://lichess.org/analysis/standard/rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR_b_KQkq_-_0_1",
                 Side::Black, E4Squares},
        // The word that ends the path before the placement ends in a rook's letter.
        ReadCase{"EditorLink", U"https://lichess.org/editor/rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR_b_KQkq_-_0_1",
                 Side::Black, E4Squares},
        ReadCase{"PathWordOfPlacementLetters",
                 U"https://example.org/kr/rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR%20b%20KQkq%20-%200%201",
                 Side::Black, E4Squares},
        ReadCase{
            "LinkQueryWithEscapes",
            U"https://example.org/board?fen=rnbqkbnr%2Fpppppppp%2F8%2F8%2F4P3%2F8%2FPPPP1PPP%2FRNBQKBNR%20b%20KQkq",
            Side::Black, E4Squares},
        ReadCase{"LinkWithPluses", U"see example.org/?fen=rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR+b+KQkq+-+0+1",
                 Side::Black, E4Squares},
        ReadCase{"TextAround", U"次の一手は？ rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1 です",
                 Side::Black, E4Squares},
        ReadCase{"SideWordMustStandAlone", U"rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR bishop", Side::White,
                 E4Squares},
        ReadCase{"EmptyBoard", U"8/8/8/8/8/8/8/8 w - - 0 1", Side::White, {{"a1", U""}, {"h8", U""}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Only the placement, the text before the first space, is compared, since writeFen makes the other
// fields from the board; an unreadable file reads no lines, and the last check fails.
TEST(Fen, ReadsEveryBenchmarkPosition) {
    std::ifstream in(PELMO_BENCH_POSITIONS);
    int read = 0;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line.front() == '#') continue;
        const std::optional<Position> p = readFen(utf32(line), Position{});
        ASSERT_TRUE(p.has_value()) << line;
        EXPECT_EQ(writeFen(*p).text.substr(0, line.find(' ')), utf32(line.substr(0, line.find(' ')))) << line;
        ++read;
    }
    EXPECT_GT(read, 0) << "no positions in " << PELMO_BENCH_POSITIONS;
}

TEST(Fen, RefusesWhatIsNoPlacement) {
    // Each text must give nothing from both readFen and readPosition, so a refused FEN is not read
    // as some other kind of text either.
    const std::u32string_view refused[] = {
        U"rnbqkbnr/ppppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w",   // nine squares in a rank
        U"rnbqkbnr/ppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w",     // seven
        U"rnbqkbnr/pppppppp/8/8/8/PPPPPPPP/RNBQKBNR w",      // seven ranks
        U"8/8/8/8/8/8/8/8/8",                                // nine ranks
        U"rnbqkbnr/pppppppp/9/8/8/8/PPPPPPPP/RNBQKBNR w",    // a "9"
        U"rnbqkbnr/pppppppp/8/8/4X3/8/PPPPPPPP/RNBQKBNR w",  // an unknown letter
        U"",
        U"no position here",
    };
    for (const std::u32string_view text : refused) {
        EXPECT_EQ(readFen(text, onto()), std::nullopt) << std::string(text.begin(), text.end());
        EXPECT_EQ(readPosition(text, onto()).position, std::nullopt);
    }
}

TEST(Fen, PasteTakesADiagramFirst) {
    // A cell separator makes the text a diagram, even with a FEN in it.
    const std::u32string text = std::u32string(U"│▼王│\n") + std::u32string(AfterE4);
    const std::optional<Position> p = readPosition(text, onto()).position;
    ASSERT_TRUE(p.has_value());
    EXPECT_EQ(p->ban[sq("a8")], code(U"▼王"));
    EXPECT_EQ(p->ban[sq("e4")], Cell{}) << "the rest of the board stays as it was";
    EXPECT_EQ(p->toMove, Side::Black) << "the side stays too";
    // Without the diagram line the same FEN replaces the board, with the pawn now on e4.
    EXPECT_EQ(readPosition(AfterE4, onto()).position->ban[sq("e4")], code(U"△兵"));
}

struct WriteCase {
    const char* name;
    Position position;
    std::u32string fen;
    // The number of cells writeFen left out because FEN has no letter for them.
    int omitted;
};

void PrintTo(const WriteCase& c, std::ostream* os) { *os << c.name; }

class FenWrite : public ::testing::TestWithParam<WriteCase> {};

TEST_P(FenWrite, WritesOneStandardLine) {
    const FenText fen = writeFen(GetParam().position);
    EXPECT_EQ(fen.text, GetParam().fen);
    EXPECT_EQ(fen.omitted, GetParam().omitted);
}

Position blackToMove(Position p) {
    p.toMove = Side::Black;
    return p;
}

// The castling field comes from the board. In CastlingAsTheBoardAllows White's king is moved to f1
// and the a8 rook is removed, so only Black's kingside, k, is left. A pawn-born rook on h1 beside
// the king on e1 still gives K. In the last case three cells are left out and counted, and only
// the black king is written.
INSTANTIATE_TEST_SUITE_P(
    Fen, FenWrite,
    ::testing::Values(
        WriteCase{"Start", initialWith({}), std::u32string(StartFen), 0},
        WriteCase{"BlackToMove", blackToMove(initialWith({{"e2", U""}, {"e4", U"△兵"}})),
                  U"rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1", 0},
        WriteCase{"CastlingAsTheBoardAllows", initialWith({{"h1", U""}, {"a8", U""}, {"e1", U""}, {"f1", U"△王"}}),
                  U"1nbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQ1KN1 w k - 0 1", 0},
        WriteCase{"NoCastling", with({{"e1", U"△王"}, {"e8", U"▼王"}}), U"4k3/8/8/8/8/8/8/4K3 w - - 0 1", 0},
        WriteCase{"PawnBornAsItsKind", with({{"e1", U"△王"}, {"h1", U"◇塔"}, {"d8", U"◆女"}}),
                  U"3q4/8/8/8/8/8/8/4K2R w K - 0 1", 0},
        WriteCase{"OddPiecesLeftOutAndCounted", with({{"a1", U"＿兵"}, {"b1", U"△x"}, {"c1", U"▼王"}, {"h8", U"▼▲"}}),
                  U"8/8/8/8/8/8/8/2k5 w - - 0 1", 3}),
    [](const auto& info) { return std::string(info.param.name); });

// Any board written as FEN reads back to the same board, pawn-born pieces as their kind.
TEST(Fen, WrittenBoardsReadBack) {
    // A fixed seed makes every run check the same 500 boards, with the side to move alternating;
    // the first square that reads back wrong stops the test.
    std::mt19937 random(2026);
    for (int round = 0; round < 500; ++round) {
        Position p;
        p.toMove = round % 2 ? Side::Black : Side::White;
        p.ban = randomBoard(random);
        const std::optional<Position> read = readFen(writeFen(p).text, Position{});
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(read->toMove, p.toMove);
        for (const Square s : allSquares) ASSERT_EQ(read->ban[s], asItsKind(p.ban[s])) << round;
    }
}

}  // namespace
