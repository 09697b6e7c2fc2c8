// Castling rights and the en passant square: read from FEN, written to it, kept through edits.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "diagram/fen.h"
#include "diagram/reader.h"
#include "position/editor.h"
#include "testing.h"

using namespace pelmo;
using namespace pelmo::test;

namespace {

// The castling and en passant fields of the position's FEN copy, e.g. "KQk -".
std::string stateOf(const Position& p) {
    const std::string fen = utf8(writeFen(p).text);
    // The castling field starts after the second space: in "R3K2R w Kq - 0 1" the first space
    // comes before "w" and the second before "Kq".
    const std::size_t castling = fen.find(' ', fen.find(' ') + 1) + 1;
    // The cut ends at " 0 1", which leaves both fields, for example "Kq -".
    return fen.substr(castling, fen.find(" 0 1") - castling);
}

// Reads onto an empty Position. A FEN that fails to read fails the test but still returns an empty
// position, so the later checks run.
Position fen(std::u32string_view text) {
    const std::optional<Position> p = readFen(text, Position{});
    EXPECT_TRUE(p.has_value());
    return p.value_or(Position{});
}

struct StateCase {
    const char* name;
    std::u32string_view fen;
    const char* state;  // as the FEN copy writes it
};

// Lets gtest name a failing case by its name instead of dumping its bytes.
void PrintTo(const StateCase& c, std::ostream* os) { *os << c.name; }

class FenPlayState : public ::testing::TestWithParam<StateCase> {};

TEST_P(FenPlayState, ReadsWhatTheBoardAllowsAndWritesItBack) {
    EXPECT_EQ(stateOf(fen(GetParam().fen)), GetParam().state);
}

// The expected state can differ from the input. In "RightsTheBoardNoLongerAllowsDropped" only
// White's a-rook stands at home next to its king, so of KQkq only Q remains. "HAha" gives rook
// files, which are written back as KQkq.
INSTANTIATE_TEST_SUITE_P(
    Fen, FenPlayState,
    ::testing::Values(StateCase{"SomeRights", U"r3k2r/8/8/8/8/8/8/R3K2R w Kq - 0 1", "Kq -"},
                      StateCase{"NoRights", U"r3k2r/8/8/8/8/8/8/R3K2R b - - 0 1", "- -"},
                      StateCase{"RightsTheBoardNoLongerAllowsDropped", U"4k3/8/8/8/8/8/8/R3K3 w KQkq - 0 1", "Q -"},
                      StateCase{"RookFilesAsShredderWrites", U"r3k2r/8/8/8/8/8/8/R3K2R w HAha - 0 1", "KQkq -"},
                      StateCase{"PlacementAloneHasWhatTheBoardAllows", U"r3k3/8/8/8/8/8/8/4K2R", "Kq -"},
                      StateCase{"UnreadableCastlingFieldAsIfMissing", U"r3k3/8/8/8/8/8/8/4K2R w KX", "Kq -"},
                      StateCase{"EnPassantForWhite", U"4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 2", "- d6"},
                      StateCase{"EnPassantForBlack", U"4k3/8/8/8/4Pp2/8/8/4K3 b - e3 0 1", "- e3"},
                      StateCase{"EnPassantWithNoPawnThatPassedDropped", U"4k3/8/8/4P3/8/8/8/4K3 w - d6 0 2", "- -"},
                      StateCase{"EnPassantOnTheWrongSidesRankDropped", U"4k3/8/8/8/4Pp2/8/8/4K3 w - e3 0 1", "- -"},
                      StateCase{"EnPassantWithTheSquareBehindFilledDropped", U"4k3/3n4/8/3pP3/8/8/8/4K3 w - d6 0 2",
                                "- -"},
                      StateCase{"EnPassantInALink", U"4k3/8/8/3pP3/8/8/8/4K3_w_-_d6_0_2", "- d6"}),
    [](const auto& info) { return std::string(info.param.name); });

// findFen reports the fields as given, without checking the board: KQkq stays, although only one
// rook is there.
TEST(FenPlayState, FindFenGivesTheFieldsAsWritten) {
    const std::optional<FenFields> f = findFen(U"4k3/8/8/8/8/8/8/R3K3 b KQkq e3 0 1");
    ASSERT_TRUE(f.has_value());
    EXPECT_EQ(f->toMove, Side::Black);
    EXPECT_EQ(f->castling, CastlingRights::all());
    EXPECT_EQ(f->enPassant, sq("e3"));
    // A missing castling field is reported as nullopt, not as no rights.
    EXPECT_EQ(findFen(U"4k3/8/8/8/8/8/8/R3K3 b")->castling, std::nullopt);
}

TEST(PlayState, ADiagramHasEveryRightItsBoardAllowsAndNoEnPassant) {
    Position onto = fen(U"4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 2");
    const std::optional<Position> p = Banin(U"│▼塔│　│　│　│▼王│", onto);
    ASSERT_TRUE(p.has_value());
    // The diagram replaces the d6 square and gives only the rights its board allows: a black rook
    // on a8 with the king on e8, so only q.
    EXPECT_EQ(stateOf(*p), "q -");
}

// An editor on the initial position, its rights checked through the FEN copy.
class PlayStateEdits : public ::testing::Test {
protected:
    void click(const char* square) { editor.clickSquare(sq(square), Button::Left); }
    std::string state() const { return stateOf(editor.position()); }

    // The editor starts from Init's position, which carries all four rights.
    Editor editor{[] {
        Position p;
        Init(p);
        return p;
    }()};
};

TEST_F(PlayStateEdits, ARookTakenOffItsSquareLosesItsRightForGood) {
    // The click lifts the rook, yet the right stays while the rook is in the hand.
    click("h1");
    EXPECT_EQ(castlingInForce(editor.position()), CastlingRights::all()) << "a piece in the hand still counts at home";
    click("h3");
    EXPECT_EQ(state(), "Qkq -");
    click("h3");
    // The rook is lifted from h3 again and dropped back on h1.
    click("h1");
    EXPECT_EQ(state(), "Qkq -") << "the rook back home does not bring the right back";
    editor.undo();
    editor.undo();
    EXPECT_EQ(state(), "Qkq -");
    // The first two undos leave the right lost; after four it is back.
    editor.undo();
    editor.undo();
    EXPECT_EQ(state(), "KQkq -") << "undo restores it with the rest";
    editor.redo();
    EXPECT_EQ(state(), "Qkq -");
}

TEST_F(PlayStateEdits, AKingLiftedAndPutBackLosesNothing) {
    // The king is lifted and put back, then lifted and dropped on its own square; neither loses a
    // right.
    click("e8");
    editor.putBack();
    click("e8");
    click("e8");
    EXPECT_EQ(state(), "KQkq -");
    // Boxing the black king removes both black rights.
    editor.sendToBox(sq("e8"));
    EXPECT_EQ(state(), "KQ -");
}

TEST_F(PlayStateEdits, APositionSetUpByHandHasTheRightsItsBoardAllows) {
    editor.sweep();
    EXPECT_EQ(state(), "- -");
    // Each piece is found by its row in the box, picked there, then dropped on its square.
    for (const auto& [code, square] : {std::pair{U"△王", "e1"}, {U"△塔", "a1"}, {U"▼王", "e8"}}) {
        const std::vector<Cell>& box = editor.position().box.entries();
        const auto row = std::find(box.begin(), box.end(), pelmo::test::code(code)) - box.begin();
        editor.clickBox(static_cast<std::size_t>(row), Button::Left);
        click(square);
    }
    // Only White has a rook at home next to its king, on a1, so only Q.
    EXPECT_EQ(state(), "Q -");
    editor.reset();
    EXPECT_EQ(state(), "KQkq -") << "盤面初期配置 sets all four";
}

TEST_F(PlayStateEdits, MirroringAndSwappingCarryTheRightsWithTheirPieces) {
    // With the files mirrored the kings stand on d1 and d8, where neither can castle. A second
    // mirror brings Kq back from the board.
    editor.paste(readFen(U"r3k3/8/8/8/8/8/8/4K2R w Kq - 0 1", editor.position()));
    editor.mirrorFiles();
    EXPECT_EQ(state(), "- -") << "kings on the d-file cannot castle";
    editor.mirrorFiles();
    EXPECT_EQ(state(), "Kq -");
    // Swapping flips the board and the colours: White's h1 rook becomes Black's on h8 (k), and
    // Black's a8 rook becomes White's on a1 (Q).
    editor.swapColours();
    EXPECT_EQ(utf8(writeFen(editor.position()).text), "4k2r/8/8/8/8/8/8/R3K3 b Qk - 0 1");
}

TEST_F(PlayStateEdits, AnEnPassantSquareGoesWithTheSideToMoveAndComesBackWithUndo) {
    editor.paste(readFen(U"4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 2", editor.position()));
    EXPECT_EQ(state(), "- d6");
    // The d6 square becomes e6 along with the pawns on d5 and e5.
    editor.mirrorFiles();
    EXPECT_EQ(state(), "- e6") << "the square mirrors with its pawns";
    editor.mirrorFiles();
    editor.switchSide();
    EXPECT_EQ(state(), "- -");
    EXPECT_EQ(editor.position().enPassant, std::nullopt);
    editor.switchSide();
    EXPECT_EQ(state(), "- -") << "gone for good";
    // Two undos reverse both side switches and bring d6 back.
    editor.undo();
    editor.undo();
    EXPECT_EQ(state(), "- d6");
    // Moving the black pawn off d5 to d4 removes the square it allowed.
    click("d5");
    click("d4");
    EXPECT_EQ(state(), "- -") << "the pawn that passed has gone";
}

}  // namespace
