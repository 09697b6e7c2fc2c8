/*
 * Runs readPosition over every text form it accepts and over texts it must refuse. The accepted
 * forms are FEN, editor and analysis links, boards drawn in letters, figurines, boxes or a chess
 * font, game scores, engine commands and EPD. Every read lands on the same onto() position, so the
 * tests can see what a read replaces and what it keeps: the hand, the clicked and last squares,
 * and Black to move when the text names no side. Results are compared through writeFen's text. A
 * Reading's unplayable names the game move that could not be played, and tookNothing marks text
 * that no reader took.
 */
#include "readers/read.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "diagram/fen.h"
#include "diagram/writer.h"
#include "testing.h"

using namespace pelmo;
using namespace pelmo::test;

namespace {

// What a paste lands on: something in the hand, a box to be rebuilt, Black to move.
Position onto() {
    Position p;
    // A lone king on a1 makes this board unlike any position read, so a read that kept it would
    // show; the barred-text test relies on it staying.
    p.ban[sq("a1")] = code(U"△王");
    p.hold = Held{code(U"▼女"), FromBox{}};
    // A box that matches no board below, so ReadForm can see the read box rebuilt rather than
    // carried over.
    p.box = boxOf({U"△騎"});
    p.sel = sq("c3");
    p.last = sq("a1");
    // Black to move, so every drawn board, which names no side, must come out with "b" in its FEN.
    p.toMove = Side::Black;
    return p;
}

// One accepted form: the pasted text and the FEN expected of the position read from it; name
// labels the gtest case.
struct FormCase {
    const char* name;
    std::u32string text;
    std::u32string fen;  // what the position read writes as FEN
};

void PrintTo(const FormCase& c, std::ostream* os) { *os << c.name; }

class ReadForm : public ::testing::TestWithParam<FormCase> {};

TEST_P(ReadForm, GivesThisPosition) {
    const FormCase& c = GetParam();
    // Every case reads onto a fresh onto(), so no case sees what an earlier one left behind.
    const Reading read = readPosition(c.text, onto());
    ASSERT_TRUE(read.position.has_value()) << utf8(c.text);
    EXPECT_EQ(utf8(writeFen(*read.position).text), utf8(c.fen));
    // A text that reads to a position has no unplayable move to name.
    EXPECT_TRUE(read.unplayable.empty());
    // The hand and the squares clicked and put down last stay; the box counts the board alone.
    EXPECT_EQ(read.position->hold, onto().hold);
    EXPECT_EQ(read.position->sel, onto().sel);
    EXPECT_EQ(read.position->last, onto().last);
    // A Position given only the read board, which komacheck then fills, gives the box that board
    // alone implies; the read box must equal it, not onto()'s knight.
    Position rebuilt;
    rebuilt.ban = read.position->ban;
    komacheck(rebuilt);
    EXPECT_EQ(read.position->box, rebuilt.box);
}

// The FEN keeps e3 as its en passant square, and the Fen case expects it written back unchanged.
constexpr std::u32string_view E4 = U"rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1";
// What every text board below draws; the side stays Black, as it was.
constexpr std::u32string_view Sicilian = U"rnbqkbnr/pp1ppppp/8/2p5/4P3/5N2/PPPP1PPP/RNBQKB1R b KQkq - 0 1";
// The same board as Sicilian, drawn as letters with dots for empty squares and rank 8 on top.
constexpr std::u32string_view SpacedLetters =
    U"r n b q k b n r\np p . p p p p p\n. . . . . . . .\n. . p . . . . .\n"
    U". . . . P . . .\n. . . . . N . .\nP P P P . P P P\nR N B Q K B . R\n";
// The editor link gives "-" for en passant, so its position writes back without e3.
constexpr std::u32string_view E4NoPassant = U"rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1";

// A range-for over a braced list needs all elements of one type; this makes the literals
// std::u32string like the built texts they sit beside.
std::u32string operator""_u(const char32_t* text, std::size_t size) { return {text, size}; }

// Links take their fields from the path: underscores or escaped spaces separate them, and fields
// left off still write as "0 1". The box case keeps Kk from its FEN line while its clocks come out
// as 0 1. In the game score, Black castling is still allowed, since only White castled.
INSTANTIATE_TEST_SUITE_P(
    Readers, ReadForm,
    ::testing::Values(
        FormCase{"Fen", std::u32string(E4), std::u32string(E4)},
        FormCase{"EditorLink", U"https://lichess.org/editor/rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR_b_KQkq_-_0_1",
                 std::u32string(E4NoPassant)},
        FormCase{"LinkWithSpacesEscaped",
                 U"https://example.org/analysis/rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR%20b%20KQkq%20e3",
                 std::u32string(E4)},
        // A cell separator that opens no cell does not make the text a diagram.
        FormCase{"FenAfterAFullwidthBar", U"黒番｜" + std::u32string(E4), std::u32string(E4)},
        FormCase{"FenInAPostDrawnWithBars", U"│次の一手│\n" + std::u32string(E4) + U"\n│ │", std::u32string(E4)},
        // Text boards: each form draws 1. e4 c5 2. Nf3, and none says whose move it is.
        FormCase{"LettersWithSpaces", std::u32string(SpacedLetters), std::u32string(Sicilian)},
        FormCase{"LettersTightWithCoordinates",
                 U"8 rnbqkbnr\n7 pp-ppppp\n6 --------\n5 --p-----\n4 ----P---\n3 -----N--\n2 PPPP-PPP\n"
                 U"1 RNBQKB-R\n  abcdefgh\n",
                 std::u32string(Sicilian)},
        FormCase{"FigurinesAfterProse",
                 U"Now what?\n♜ ♞ ♝ ♛ ♚ ♝ ♞ ♜\n♟ ♟ ⭘ ♟ ♟ ♟ ♟ ♟\n⭘ ⭘ ⭘ ⭘ ⭘ ⭘ ⭘ ⭘\n⭘ ⭘ ♟ ⭘ ⭘ ⭘ ⭘ ⭘\n"
                 U"⭘ ⭘ ⭘ ⭘ ♙ ⭘ ⭘ ⭘\n⭘ ⭘ ⭘ ⭘ ⭘ ♘ ⭘ ⭘\n♙ ♙ ♙ ♙ ⭘ ♙ ♙ ♙\n♖ ♘ ♗ ♕ ♔ ♗ ⭘ ♖\n",
                 std::u32string(Sicilian)},
        FormCase{"FigurinesFirstRankOnTop",
                 U"1 ♖·♗♔♕♗♘♖\n2 ♙♙♙·♙♙♙♙\n3 ··♘·····\n4 ···♙····\n5 ·····♟··\n6 ········\n"
                 U"7 ♟♟♟♟♟·♟♟\n8 ♜♞♝♚♛♝♞♜\n",
                 std::u32string(Sicilian)},
        FormCase{"LettersReversedFileLine",
                 U"R . B K Q B N R\nP P P . P P P P\n. . N . . . . .\n. . . P . . . .\n. . . . . p . .\n"
                 U". . . . . . . .\np p p p p . p p\nr n b k q b n r\nh g f e d c b a\n",
                 std::u32string(Sicilian)},
        FormCase{"BoxWithFenLineBelow",
                 U" +---+---+---+---+---+---+---+---+\n | r | n | b | q | k | b | n | r | 8\n"
                 U" +---+---+---+---+---+---+---+---+\n | p | p |   | p | p | p | p | p | 7\n"
                 U" +---+---+---+---+---+---+---+---+\n |   |   |   |   |   |   |   |   | 6\n"
                 U" +---+---+---+---+---+---+---+---+\n |   |   | p |   |   |   |   |   | 5\n"
                 U" +---+---+---+---+---+---+---+---+\n |   |   |   |   | P |   |   |   | 4\n"
                 U" +---+---+---+---+---+---+---+---+\n |   |   |   |   |   | N |   |   | 3\n"
                 U" +---+---+---+---+---+---+---+---+\n | P | P | P | P |   | P | P | P | 2\n"
                 U" +---+---+---+---+---+---+---+---+\n | R | N | B | Q | K | B |   | R | 1\n"
                 U" +---+---+---+---+---+---+---+---+\n   a   b   c   d   e   f   g   h\n\n"
                 U"Fen: rnbqkbnr/pp1ppppp/8/2p5/4P3/5N2/PPPP1PPP/RNBQKB1R b Kk - 1 2\nKey: 0\n",
                 U"rnbqkbnr/pp1ppppp/8/2p5/4P3/5N2/PPPP1PPP/RNBQKB1R b Kk - 0 1"},
        FormCase{"BoxFirstRankOnTopDigitsRight",
                 U"| R |   | B | K | Q | B | N | R | 1\n| P | P | P |   | P | P | P | P | 2\n"
                 U"|   |   | N |   |   |   |   |   | 3\n|   |   |   | P |   |   |   |   | 4\n"
                 U"|   |   |   |   |   | p |   |   | 5\n|   |   |   |   |   |   |   |   | 6\n"
                 U"| p | p | p | p | p |   | p | p | 7\n| r | n | b | k | q | b | n | r | 8\n",
                 std::u32string(Sicilian)},
        FormCase{"BracketsInABox",
                 U"   +---+---+---+---+---+---+---+---+\n 8 |<R>|<N>|<B>|<Q>|<K>|<B>|<N>|<R>|\n"
                 U"   +---+---+---+---+---+---+---+---+\n 7 |<P>|<P>| . |<P>|<P>|<P>|<P>|<P>|\n"
                 U"   +---+---+---+---+---+---+---+---+\n 6 |   | . |   | . |   | . |   | . |\n"
                 U"   +---+---+---+---+---+---+---+---+\n 5 | . |   |<P>|   | . |   | . |   |\n"
                 U"   +---+---+---+---+---+---+---+---+\n 4 |   | . |   | . |-P-| . |   | . |\n"
                 U"   +---+---+---+---+---+---+---+---+\n 3 | . |   | . |   | . |-N-| . |   |\n"
                 U"   +---+---+---+---+---+---+---+---+\n 2 |-P-|-P-|-P-|-P-|   |-P-|-P-|-P-|\n"
                 U"   +---+---+---+---+---+---+---+---+\n 1 |-R-|-N-|-B-|-Q-|-K-|-B-| . |-R-|\n"
                 U"   +---+---+---+---+---+---+---+---+\n",
                 std::u32string(Sicilian)},
        FormCase{"BracketsWithoutBox",
                 U"8 <R><N><B><Q><K><B><N><R>\n7 <P><P> . <P><P><P><P><P>\n6     .     .     .     .\n"
                 U"5  .    <P>    .     .\n4     .     . -P- .     .\n3  .     .     . -N- .\n"
                 U"2 -P--P--P--P-   -P--P--P-\n1 -R--N--B--Q--K--B- . -R-\n",
                 std::u32string(Sicilian)},
        FormCase{"ChessFont",
                 U"!\"\"\"\"\"\"\"\"#\n$tMvWlVmT%\n$Oo+oOoOo%\n$*+*+*+*+%\n$+*O*+*+*%\n$*+*+p+*+%\n"
                 U"$+*+*+n+*%\n$pPpP*PpP%\n$RnBqKb+r%\n/(((((((()\n",
                 std::u32string(Sicilian)},
        // Of two positions the first is read.
        FormCase{"BoardBeforeAFen", std::u32string(SpacedLetters) + std::u32string(E4), std::u32string(Sicilian)},
        // Game scores: the position after the main line, with the side to move and the play state.
        FormCase{
            "PgnWithTagsCommentsAndVariations",
            U"[Event \"Club night\"]\n[White \"A\"]\n[Black \"B\"]\n[Result \"*\"]\n\n"
            U"1. e4 {[%clk 0:05:00]} e5 2. Nf3 $1 Nc6 (2... d6 3. d4 (3. Bc4 Be7) exd4) 3. Bc4!? Bc5 ; the Italian\n"
            U"4. O-O Nf6 *\n",
            U"r1bqk2r/pppp1ppp/2n2n2/2b1p3/2B1P3/5N2/PPPP1PPP/RNBQ1RK1 w kq - 0 1"},
        FormCase{"PgnStartingFromItsFenTag",
                 U"[SetUp \"1\"]\n[FEN \"4k3/8/8/8/8/8/4P3/4K3 w - - 0 1\"]\n\n1. e4 Kd7 2. Ke2 *\n",
                 U"8/3k4/8/8/4P3/8/4K3/8 b - - 0 1"},
        FormCase{"NumberedMovesInProse", U"After 1. e4 c5 2. Nf3 d6 ... and now?",
                 U"rnbqkbnr/pp2pppp/3p4/2p5/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 0 1"},
        FormCase{"NumbersWithoutBlanksAndAnEnPassantSquare", U"1.e4 c5 2.e5 d5",
                 U"rnbqkbnr/pp2pppp/8/2ppP3/8/8/PPPP1PPP/RNBQKBNR w KQkq d6 0 1"},
        FormCase{"MovesWithoutNumbers", U"e4 c5 Nf3", std::u32string(Sicilian)},
        FormCase{"LongAlgebraic", U"1. e2-e4 c7-c5 2. Ng1-f3", std::u32string(Sicilian)},
        FormCase{"EngineStartpos", U"position startpos moves e2e4 c7c5 g1f3\n", std::u32string(Sicilian)},
        FormCase{"EngineFen", U"position fen 4k3/8/8/8/8/8/4P3/4K3 w - - 0 1 moves e2e4 e8d7 e1e2",
                 U"8/3k4/8/8/4P3/8/4K3/8 b - - 0 1"},
        FormCase{"ACommentLeftOpen", U"1. e4 c5 2. Nf3 {and then", std::u32string(Sicilian)},
        FormCase{"TheFirstOfTwoGames", U"1. e4 c5 2. Nf3 1-0\n\n1. d4 d5 *\n", std::u32string(Sicilian)},
        FormCase{"Epd", U"rnbqkbnr/pp1ppppp/8/2p5/4P3/5N2/PPPP1PPP/RNBQKB1R b KQkq - bm d6; id \"Sicilian\";",
                 std::u32string(Sicilian)},
        FormCase{"FenBeforeABoard", std::u32string(E4) + U"\n" + std::u32string(SpacedLetters), std::u32string(E4)}),
    [](const auto& info) { return std::string(info.param.name); });

// Banout's drawing of the starting board comes first, with a FEN after it; the drawing is what is
// read.
TEST(Readers, PelmosOwnDiagramComesFirst) {
    Position source;
    source.ban = initialBan();
    const std::u32string text = Banout(source, {}) + std::u32string(E4);
    const Reading read = readPosition(text, onto());
    ASSERT_TRUE(read.position.has_value());
    EXPECT_EQ(read.position->ban, initialBan());
    EXPECT_EQ(read.position->toMove, Side::Black) << "the diagram names no side: it stays";
}

// Each pair is a game and the move unplayable must name, numbered as a score writes it. A Black
// move takes "...", a game without numbers is counted from its start ("e4 e5 Ke3" gives "2. Ke3"),
// engine moves keep coordinates, and "12." is taken as written.
TEST(Readers, AGameWithAMoveThatCannotBePlayedIsRefusedNamingIt) {
    const std::pair<std::u32string_view, std::u32string_view> games[] = {
        {U"[Event \"?\"]\n\n12. Nxe5 Nc6", U"12. Nxe5"},
        {U"1. e4 e5 2. Nf3 Nf3 3. Bc4", U"2... Nf3"},
        {U"1. e4 e5 2. Nf9", U"2. Nf9"},
        {U"e4 e5 Ke3", U"2. Ke3"},
        {U"position startpos moves e2e4 e7e5 e1e3", U"2. e1e3"},
        {U"[Event \"?\"] 1. e4 e5 2. Ke3 [Round", U"2. Ke3"},
    };
    for (const auto& [text, move] : games) {
        const Reading read = readPosition(text, onto());
        // A game with a move that cannot be played gives no position at all, not the position up
        // to that move.
        EXPECT_EQ(read.position, std::nullopt) << utf8(text);
        EXPECT_EQ(utf8(read.unplayable), utf8(move));
    }
}

TEST(Readers, ABarredTextThatNoReaderTakesIsReadWithNothingChanged) {
    // Box-drawing bars and no board: the reader returns onto() unchanged rather than refusing.
    const Reading read = readPosition(U"名前 │ 棋力\n太郎 │ 初段", onto());
    ASSERT_TRUE(read.position.has_value());
    EXPECT_EQ(read.position->ban, onto().ban);
    EXPECT_EQ(read.position->toMove, onto().toMove);
    EXPECT_TRUE(read.unplayable.empty());
    EXPECT_TRUE(read.tookNothing) << "so that a file or the FEN field can refuse it";

    // The fullwidth bar before a FEN does not stop the FEN being taken, so tookNothing stays
    // false.
    const Reading fen = readPosition(U"黒番｜8/8/8/8/8/8/8/K6k w - - 0 1", onto());
    ASSERT_TRUE(fen.position.has_value());
    EXPECT_FALSE(fen.tookNothing) << "a FEN beside a separator is a position";
}

// None of these holds an eight-by-eight board or a game. They include seven ranks in a FEN, a link
// and a letter board, nine ranks, nine files, a shogi board, and prose that only names squares.
TEST(Readers, RefusesWhatHoldsNoPosition) {
    const std::u32string sevenRanks =
        U"r n b q k b n r\np p p p p p p p\n. . . . . . . .\n. . . . . . . .\n"
        U". . . . . . . .\nP P P P P P P P\nR N B Q K B N R\n";
    // Seven full ranks with an empty rank added above and below, making nine.
    const std::u32string nineRanks = U". . . . . . . .\n" + sevenRanks + U". . . . . . . .\n";
    // Nine files and the pieces in hand: a shogi board, drawn as its programs print it.
    const std::u32string shogi =
        U"後手の持駒：なし\n  ９ ８ ７ ６ ５ ４ ３ ２ １\n+---------------------------+\n"
        U"|v香v桂v銀v金v玉v金v銀v桂v香|一\n| ・v飛 ・ ・ ・ ・ ・v角 ・|二\n|v歩v歩v歩v歩v歩v歩v歩v歩v歩|三\n"
        U"| ・ ・ ・ ・ ・ ・ ・ ・ ・|四\n| ・ ・ ・ ・ ・ ・ ・ ・ ・|五\n| ・ ・ ・ ・ ・ ・ ・ ・ ・|六\n"
        U"| 歩 歩 歩 歩 歩 歩 歩 歩 歩|七\n| ・ 角 ・ ・ ・ ・ ・ 飛 ・|八\n| 香 桂 銀 金 玉 金 銀 桂 香|九\n"
        U"+---------------------------+\n先手の持駒：なし\n";
    const std::u32string nineFiles =
        U"r n b q k b n r r\np p p p p p p p p\n. . . . . . . . .\n"
        U". . . . . . . . .\n. . . . . . . . .\n. . . . . . . . .\n"
        U"P P P P P P P P P\nR N B Q K B N R R\n";
    // Each text must come back with no position and no unplayable move, since none of them is a
    // game that failed.
    for (const std::u32string_view text :
         {U""_u, U"no position here"_u, U"8/8/8/8/8/8/8 w - - 0 1"_u, U"https://example.org/editor/8/8/8/8/8/8/8"_u,
          sevenRanks, nineRanks, shogi, nineFiles,
          U"The knight on f3 and the pawn on e4 control d5.\nA quiet move."_u}) {
        const Reading read = readPosition(text, onto());
        EXPECT_EQ(read.position, std::nullopt) << utf8(text);
        EXPECT_TRUE(read.unplayable.empty());
    }
}

}  // namespace
