/*
 * Exercises the position layer of a board editor: square names and indices, the two board
 * orientations, the sorted piece box, the Editor's click acts with their title messages and redraw
 * flags, promotion cycling, sweeping, the komacheck rebuild, undo and redo, and the occupancy sets
 * a Ban keeps beside its cells. Cases build small positions with helpers such as with,
 * initialWith, holding and boxOf, act on them through an Editor or the free act functions, then
 * compare cells, hand, box texts and what said reads from the result. Seeded random runs check
 * what no single case shows: material conserved, the box kept sorted, undo returning to the start,
 * and occupancy sets matching a recount.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "position/acts.h"
#include "position/editor.h"
#include "position/orientation.h"
#include "said.h"
#include "testing.h"

using namespace pelmo;
using namespace pelmo::test;

namespace {

// Gives the held piece's text, or an empty string when the hand is empty, so parameterised cases
// can compare the hand with a plain literal such as U"" just as they compare a square.
std::u32string handText(const Position& p) { return p.hold ? p.hold->piece.text() : std::u32string(); }

}  // namespace

TEST(Vocabulary, SquaresFromFileAndRankAndBack) {
    // Files run in the inner loop, so the expected index is (rank - 1) * 8 + (file - 1): e4 is
    // file 5, rank 4, giving 3 * 8 + 4 = 28.
    int index = 0;
    for (int rank = 1; rank <= 8; ++rank)
        for (int file = 1; file <= 8; ++file, ++index) {
            const Square s(file, rank);
            EXPECT_EQ(s.index(), index) << "a1, b1, ..., h8";
            EXPECT_EQ(Square::fromIndex(index), s);
            EXPECT_EQ(s.file(), file);
            EXPECT_EQ(s.rank(), rank);
            EXPECT_EQ(Square::at(file, rank), s);
            // Builds the two-character name from the numbers, e.g. file 5 and rank 4 give 'e' and
            // '4'.
            EXPECT_EQ(Square::fromName(std::string{static_cast<char>('a' + file - 1), static_cast<char>('0' + rank)}),
                      s);
        }
    EXPECT_EQ(Square(5, 4).name(), U"e4");
    // Any file or rank outside 1..8 yields nullopt rather than a clamped square, including large
    // values like 100.
    for (const auto& [file, rank] : {std::pair{0, 5}, {9, 5}, {5, 0}, {5, 9}, {-1, -1}, {10, 10}, {100, 1}})
        EXPECT_EQ(Square::at(file, rank), std::nullopt) << file << "," << rank;
    // A name is exactly one lowercase file letter a..h followed by one digit 1..8; upper case,
    // swapped order, extra characters and the empty string are all rejected.
    for (const char* name : {"", "e", "e44", "i1", "a0", "a9", "E4", "4e"})
        EXPECT_EQ(Square::fromName(name), std::nullopt) << name;
    int walked = 0;
    // allSquares must visit squares in index order and stop after 64, since the loop compares each
    // square's index with a running count.
    for (const Square s : allSquares) EXPECT_EQ(s.index(), walked++);
    EXPECT_EQ(walked, 64);
}

TEST(Orientation, WhiteBelowOrBlackBelowAndBack) {
    // Columns from the left, rows from the top, as the picture and the diagram show the board.
    EXPECT_EQ(placeOf(sq("a8"), false), (Place{0, 0}));
    EXPECT_EQ(placeOf(sq("h1"), false), (Place{7, 7}));
    // e2 unflipped is column 4 (file e minus one) and row 6 (eight minus rank 2); flipped it
    // becomes column 7 - 4 = 3 and row 7 - 6 = 1, as the next checks show.
    EXPECT_EQ(placeOf(sq("e2"), false), (Place{4, 6}));
    EXPECT_EQ(placeOf(sq("h1"), true), (Place{0, 0}));
    EXPECT_EQ(placeOf(sq("a8"), true), (Place{7, 7}));
    EXPECT_EQ(placeOf(sq("e2"), true), (Place{3, 1}));
    for (const bool flipped : {false, true})
        for (const Square s : allSquares) {
            // squareAt must invert placeOf for both orientations, on every square, so clicks map
            // back to the square drawn there.
            EXPECT_EQ(squareAt(placeOf(s, flipped), flipped), s) << flipped;
            EXPECT_EQ(placeOf(s, !flipped), (Place{7 - placeOf(s, flipped).column, 7 - placeOf(s, flipped).row}))
                << "turning the board turns every square half round";
        }
}

TEST(Vocabulary, SidesAndTheirMarkers) {
    // The ~ operator gives the opposite side, and index gives 0 for White and 1 for Black.
    EXPECT_EQ(~Side::White, Side::Black);
    EXPECT_EQ(~Side::Black, Side::White);
    EXPECT_EQ(index(Side::White), 0);
    EXPECT_EQ(index(Side::Black), 1);
    // The side comes from the marker alone, whatever the kind: ▼, ◆ and ▲ read as Black, △, ◇ and
    // ＿ as White.
    for (const auto& [text, side] : {std::pair{U"▼兵", Side::Black},
                                     {U"◆女", Side::Black},
                                     {U"▲王", Side::Black},
                                     {U"△兵", Side::White},
                                     {U"◇騎", Side::White},
                                     {U"＿兵", Side::White}})
        EXPECT_EQ(code(text).side(), side) << std::u32string_view(text).size();
}

TEST(Init, PlacesTheThirtyTwoPiecesAndDropsTheHand) {
    // The start is given a hand, a last square, a clicked square and a box entry so the test can
    // see which of them Init clears and which it keeps.
    Position start;
    start.hold = Held{code(U"△女"), sq("d4")};
    start.last = sq("e4");
    start.sel = sq("c3");
    start.box.add(code(U"▼兵"));
    Editor editor(start);
    const ActResult r = editor.Init();
    const Position& s = editor.position();
    EXPECT_EQ(said(r), std::u32string());
    EXPECT_TRUE(r.redraw);
    EXPECT_EQ(s.ban[sq("e1")], code(U"△王"));
    EXPECT_EQ(s.ban[sq("d8")], code(U"▼女"));
    EXPECT_EQ(s.ban[sq("h2")], code(U"△兵"));
    EXPECT_EQ(s.ban[sq("b8")], code(U"▼騎"));
    // e4 was the last square before; after Init it is empty and last is cleared, so Init replaces
    // the board rather than adding to it.
    EXPECT_TRUE(s.ban[sq("e4")].empty());
    // Exactly 32 occupied cells: nothing from the previous board survives beside the initial set.
    EXPECT_EQ(std::count_if(s.ban.begin(), s.ban.end(), [](Cell c) { return !c.empty(); }), 32);
    EXPECT_FALSE(s.hold);
    EXPECT_EQ(s.last, std::nullopt);
    EXPECT_EQ(s.sel, sq("c3")) << "set-up leaves the square clicked last alone";
    EXPECT_EQ(s.box.size(), 1u) << "Init alone keeps the box";
    // Init run from the start leaves no history entry, so the first undo cannot return to the
    // pre-Init position.
    EXPECT_FALSE(editor.canUndo()) << "start-up leaves nothing to undo";

    // reset goes further than Init and also empties the box; s still refers to the editor's
    // current position.
    editor.reset();
    EXPECT_TRUE(s.box.empty());
}

TEST(BoxOrder, SideFirstThenMaterialThenOtherKindsByCodePoint) {
    // The expected list shows the order: △ entries first, their material kinds in the order 王 女 塔
    // 聖 騎 兵 with the two △兵 adjacent and △x after them, then the ▼ entries in the same kind order,
    // then ◆女 and ◇騎 after both plain sides.
    PieceBox box;
    for (auto t :
         {U"▼兵", U"△兵", U"◆女", U"△王", U"▼塔", U"△騎", U"△聖", U"△塔", U"△女", U"△x", U"◇騎", U"▼王", U"△兵"})
        box.add(code(t));
    const std::vector<std::u32string> expected = {U"△王", U"△女", U"△塔", U"△聖", U"△騎", U"△兵", U"△兵",
                                                  U"△x",  U"▼王", U"▼塔", U"▼兵", U"◆女", U"◇騎"};
    EXPECT_EQ(boxTexts(box), expected);
}

TEST(BoxOrder, SelectionFollowsItsEntryAcrossInsertAndRemove) {
    using Kind = BoxEdit::Kind;
    // followBoxEdits carries a selected row through a list of edits: an insert at or before the
    // row moves it down one, a removal before it moves it up one, a removal at it clears it,
    // Cleared clears it and Selected sets it.
    PieceBox box;
    box.add(code(U"△兵"));
    box.add(code(U"▼兵"));
    std::optional<std::size_t> selected = 1;
    // △王 goes before the selected ▼兵.
    selected = followBoxEdits(selected, {{Kind::Inserted, box.add(code(U"△王"))}});
    EXPECT_EQ(box.at(*selected), code(U"▼兵"));
    box.removeAt(0);
    // Removing row 0 brings ▼兵 back from row 2 to row 1.
    selected = followBoxEdits(selected, {{Kind::Removed, 0}});
    EXPECT_EQ(box.at(*selected), code(U"▼兵"));
    box.removeAt(*selected);
    EXPECT_EQ(followBoxEdits(selected, {{Kind::Removed, *selected}}), std::nullopt);
    // With the selection at row 1, an insert at row 5 and a removal at row 4 both lie after it and
    // leave it unchanged.
    EXPECT_EQ(followBoxEdits(selected, {{Kind::Inserted, 5}, {Kind::Removed, 4}}), selected) << "rows after it";
    // After Cleared there is no selection, and a later insert does not create one.
    EXPECT_EQ(followBoxEdits(selected, {{Kind::Cleared}, {Kind::Inserted, 0}}), std::nullopt);
    EXPECT_EQ(followBoxEdits(std::nullopt, {{Kind::Inserted, 0}, {Kind::Selected, 3}}), 3u);
}

// A piece whose sorted place is the selected row goes in there and pushes the selected entry on;
// the selection stays with its entry.
TEST(BoxOrder, AnEntrySortedIntoTheSelectedRowPushesTheSelectionOn) {
    using Kind = BoxEdit::Kind;
    // boxOf sorts the entries, giving △女, △兵, ▼兵; each case copies this box into b so the cases do
    // not affect one another.
    PieceBox box = boxOf({U"△女", U"△兵", U"▼兵"});
    // Each tuple is the piece added, the selected row and the row the piece is expected to land
    // on; in every case they are the same row, e.g. a second △兵 lands after the first, at row 2,
    // where ▼兵 was.
    for (const auto& [piece, selectedRow, row] : {std::tuple{U"△兵", 2u, 2u}, {U"△塔", 1u, 1u}, {U"▼王", 2u, 2u}}) {
        PieceBox b = box;
        const std::u32string chosen = b.at(selectedRow).text();
        const std::size_t inserted = b.add(code(piece));
        EXPECT_EQ(inserted, row) << test::utf8(piece);
        const std::optional<std::size_t> selected = followBoxEdits(selectedRow, {{Kind::Inserted, inserted}});
        // ASSERT stops the case here so the dereference of selected below is never of an empty
        // optional.
        ASSERT_EQ(selected, selectedRow + 1) << test::utf8(piece);
        EXPECT_EQ(b.at(*selected).text(), chosen);
        EXPECT_EQ(b.at(row), code(piece));
    }
    // Through the editor: the hand's piece goes to its sorted place, not to the row clicked.
    Position start;
    start.box = box;
    start.hold = Held{code(U"△塔"), sq("a1")};
    Editor editor(start);
    // Row 0 is clicked with △塔 in the hand, yet the piece lands at its sorted row 1, and the
    // returned edits carry a selection at row 0 over to that new entry.
    const ActResult r = editor.clickBox(0, Button::Left);
    EXPECT_EQ(boxTexts(editor.position().box), (std::vector<std::u32string>{U"△女", U"△塔", U"△兵", U"▼兵"}));
    EXPECT_EQ(followBoxEdits(0, r.boxEdits), 1u) << "the piece just put in is chosen";
}

TEST(BoxOrder, RowsPastTheLastAreNothing) {
    PieceBox box = boxOf({U"△兵"});
    // Rows at or past the end read and remove as an empty Cell without changing the box; SIZE_MAX
    // does not wrap round to a valid row.
    EXPECT_EQ(box.at(1), Cell{});
    EXPECT_EQ(box.removeAt(1), Cell{});
    EXPECT_EQ(box.removeAt(SIZE_MAX), Cell{});
    EXPECT_EQ(boxTexts(box), std::vector<std::u32string>{U"△兵"});
    EXPECT_EQ(box.removeAt(0), code(U"△兵"));
    EXPECT_TRUE(box.empty());
}

// One act on a small position: the square and hand after it, the title message.
struct SquareAct {
    // Case name, printed by PrintTo and used as the test's name.
    const char* name;
    Position before;
    const char* square;
    Button button;
    // Compared with what said reads from the result; these cases expect a string, possibly empty,
    // while the box no-ops elsewhere expect nullopt.
    std::optional<std::u32string> message;
    // Expected redraw flag of the act's result.
    bool redraw;
    std::u32string onSquare;  // code on the clicked square afterwards
    std::u32string inHand;
    // Expected box texts in sorted order after the act.
    std::vector<std::u32string> box;
};

// Lets GoogleTest print a failing parameter as its name instead of the bytes of the struct.
void PrintTo(const SquareAct& a, std::ostream* os) { *os << a.name; }

class SquareActs : public ::testing::TestWithParam<SquareAct> {};

TEST_P(SquareActs, ChangeBoardHandBoxAndTitle) {
    const SquareAct& a = GetParam();
    Editor editor(a.before);
    const ActResult r = editor.clickSquare(sq(a.square), a.button);
    const Position& s = editor.position();
    EXPECT_EQ(said(r), a.message);
    EXPECT_EQ(r.redraw, a.redraw);
    EXPECT_EQ(s.ban[sq(a.square)].text(), a.onSquare);
    EXPECT_EQ(handText(s), a.inHand);
    EXPECT_EQ(boxTexts(s.box), a.box);
    // Every button, no-op or not, records the clicked square in sel.
    EXPECT_EQ(s.sel, sq(a.square)) << "every click names the square clicked last";
}

// Takes the position by value and sets the hand; from is either a square the piece came from or
// FromBox.
Position holding(Position s, std::u32string_view c, HoldFrom from) {
    s.hold = Held{code(c), from};
    return s;
}

// Cases read as follows: a capture puts the taken piece into the box, with a pawn-born ◆ or ◇
// piece going in as its side's pawn, and a piece of the holder's own side may be taken. Middle
// lifts as left does. Right on an empty square or an ordinary piece is a silent no-op with no
// redraw, while right while holding changes the square's piece and leaves the hand alone. ◇王 and
// ◆x stay as they are yet still report and redraw. Each case's name field becomes its test name.
INSTANTIATE_TEST_SUITE_P(
    Editing, SquareActs,
    ::testing::Values(
        SquareAct{"Lift", with({{"e2", U"△兵"}}), "e2", Button::Left, U"(e2)△兵をとりあげた", true, U"", U"△兵", {}},
        SquareAct{"PutOnEmpty",
                  holding(with({}), U"△兵", sq("e2")),
                  "e4",
                  Button::Left,
                  U"(e4)△兵をおいた",
                  true,
                  U"△兵",
                  U"",
                  {}},
        SquareAct{"PutBackWhereLifted",
                  holding(with({}), U"△兵", sq("e2")),
                  "e2",
                  Button::Left,
                  U"(e2)△兵をおいた",
                  true,
                  U"△兵",
                  U"",
                  {}},
        SquareAct{"CaptureEnemy",
                  holding(with({{"d5", U"▼兵"}}), U"△兵", sq("e4")),
                  "d5",
                  Button::Left,
                  U"(d5)▼兵をとって、△兵をおいた",
                  true,
                  U"△兵",
                  U"",
                  {U"▼兵"}},
        SquareAct{"CaptureOwn",
                  holding(with({{"g1", U"△騎"}}), U"△女", sq("d1")),
                  "g1",
                  Button::Left,
                  U"(g1)△騎をとって、△女をおいた",
                  true,
                  U"△女",
                  U"",
                  {U"△騎"}},
        SquareAct{"CapturePawnBornGoesInAsPawn",
                  holding(with({{"d8", U"◆女"}}), U"△女", sq("d1")),
                  "d8",
                  Button::Left,
                  U"(d8)◆女をとって、△女をおいた",
                  true,
                  U"△女",
                  U"",
                  {U"▼兵"}},
        SquareAct{"CaptureWhitePawnBorn",
                  holding(with({{"c3", U"◇塔"}}), U"▼聖", FromBox{}),
                  "c3",
                  Button::Middle,
                  U"(c3)◇塔をとって、▼聖をおいた",
                  true,
                  U"▼聖",
                  U"",
                  {U"△兵"}},
        SquareAct{"MiddleLiftsLikeLeft",
                  with({{"a8", U"▼塔"}}),
                  "a8",
                  Button::Middle,
                  U"(a8)▼塔をとりあげた",
                  true,
                  U"",
                  U"▼塔",
                  {}},
        SquareAct{"LeftOnEmptyWithEmptyHand", with({}), "c5", Button::Left, U"", true, U"", U"", {}},
        SquareAct{"RightOnEmpty", with({}), "c5", Button::Right, U"", false, U"", U"", {}},
        SquareAct{"RightOnOrdinaryPiece", with({{"d1", U"△女"}}), "d1", Button::Right, U"", false, U"△女", U"", {}},
        SquareAct{"RightPromotesWhileHolding",
                  holding(with({{"e7", U"△兵"}}), U"▼騎", sq("b8")),
                  "e7",
                  Button::Right,
                  U"(e7)プロモーション",
                  true,
                  U"◇女",
                  U"▼騎",
                  {}},
        SquareAct{"RightOnPawnBornKingKeepsIt",
                  with({{"d2", U"◇王"}}),
                  "d2",
                  Button::Right,
                  U"(d2)プロモーション",
                  true,
                  U"◇王",
                  U"",
                  {}},
        SquareAct{"RightOnPastedOddKind",
                  with({{"f6", U"◆x"}}),
                  "f6",
                  Button::Right,
                  U"(f6)プロモーション",
                  true,
                  U"◆x",
                  U"",
                  {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Each right click steps a pawn through ◇女, ◇騎, ◇塔, ◇聖 and back to △兵, so five clicks return the
// start; the black pawn on d2 follows the same cycle, which shows the rank plays no part.
TEST(Promotion, FiveRightClicksCycleBothSides) {
    const std::vector<std::u32string> white = {U"◇女", U"◇騎", U"◇塔", U"◇聖", U"△兵"};
    const std::vector<std::u32string> black = {U"◆女", U"◆騎", U"◆塔", U"◆聖", U"▼兵"};
    Editor editor(with({{"e2", U"△兵"}, {"d2", U"▼兵"}}));
    const Position& s = editor.position();
    for (std::size_t step = 0; step < 5; ++step) {
        editor.clickSquare(sq("e2"), Button::Right);
        editor.clickSquare(sq("d2"), Button::Right);
        EXPECT_EQ(s.ban[sq("e2")].text(), white[step]);
        EXPECT_EQ(s.ban[sq("d2")].text(), black[step]) << "a black pawn on rank 2 promotes like one on rank 7";
    }
}

TEST(Editing, PutDownRecordsTheLastSquareAndClearsTheHand) {
    Editor editor(with({{"e2", U"△兵"}}));
    const Position& s = editor.position();
    editor.clickSquare(sq("e2"), Button::Left);
    // Lifting records the piece together with the square it came from.
    EXPECT_EQ(s.hold, (Held{code(U"△兵"), sq("e2")}));
    editor.clickSquare(sq("e4"), Button::Left);
    EXPECT_EQ(s.hold, std::nullopt);
    // Putting down clears the hand and records the destination as last.
    EXPECT_EQ(s.last, sq("e4"));
    editor.clickSquare(sq("e4"), Button::Right);  // not a put-down: the last square stays
    EXPECT_EQ(s.last, sq("e4"));
}

TEST(PieceBoxClicks, TakeAndPutBack) {
    Position start;
    // boxOf sorts, so △兵 is row 0 and ▼女 row 1.
    start.box = boxOf({U"▼女", U"△兵"});
    Editor editor(start);
    const Position& s = editor.position();
    ActResult r = editor.clickBox(1, Button::Left);
    EXPECT_EQ(said(r), U"(駒箱)▼女をとりあげた");
    // Box clicks leave redraw false, unlike the square acts above.
    EXPECT_FALSE(r.redraw);
    EXPECT_EQ(s.hold, (Held{code(U"▼女"), FromBox{}}));
    EXPECT_EQ(boxTexts(s.box), std::vector<std::u32string>{U"△兵"});

    // The held ▼女 goes to its sorted place, row 1, not to the clicked row 0.
    r = editor.clickBox(0, Button::Left);  // with a piece in the hand the entry under the pointer does not matter
    EXPECT_EQ(said(r), U"(駒箱)▼女をおいた");
    EXPECT_FALSE(r.redraw);
    EXPECT_FALSE(s.hold);
    EXPECT_EQ(boxTexts(s.box), (std::vector<std::u32string>{U"△兵", U"▼女"}));
    EXPECT_EQ(followBoxEdits(0, r.boxEdits), 1u) << "the entry just put back is the selected one";
}

TEST(PieceBoxClicks, PawnBornFromHandGoesInAsPawnEvenBelowTheEntries) {
    Editor editor(holding({}, U"◆騎", sq("c3")));
    const Position& s = editor.position();
    // A nullopt row is a click below the entries; with a pawn-born piece in the hand it still puts
    // back, and ◆騎 goes in as ▼兵.
    const ActResult r = editor.clickBox(std::nullopt, Button::Left);
    EXPECT_EQ(said(r), U"(駒箱)▼兵をおいた");
    EXPECT_EQ(boxTexts(s.box), std::vector<std::u32string>{U"▼兵"});
}

TEST(PieceBoxClicks, NoOpsKeepTheTitleAndEverything) {
    // A left click on an entry of an empty box does nothing and reports nothing.
    EXPECT_EQ(said(Editor().clickBox(0, Button::Left)), std::nullopt) << "empty box";
    Position start;
    start.box.add(code(U"△塔"));
    Editor editor(start);
    EXPECT_EQ(said(editor.clickBox(std::nullopt, Button::Left)), std::nullopt) << "below the entries";
    EXPECT_EQ(said(editor.clickBox(0, Button::Right)), std::nullopt);
    EXPECT_EQ(said(editor.clickBox(0, Button::Middle)), std::nullopt);
    Editor holdingEditor(holding(start, U"△兵", sq("a2")));
    // Right clicks put nothing back: the box keeps one entry and the hand stays full.
    EXPECT_EQ(said(holdingEditor.clickBox(0, Button::Right)), std::nullopt) << "only the left button puts back";
    EXPECT_EQ(holdingEditor.position().box.size(), 1u);
    EXPECT_TRUE(holdingEditor.position().hold);
}

TEST(Sweep, EverythingIntoTheBoxUnchangedHandIncluded) {
    // The initial set with the e2 pawn replaced by ◇女, so seven △兵 remain.
    Editor editor(initialWith({{"e2", U"◇女"}}));
    const Position& s = editor.position();
    editor.clickSquare(sq("d1"), Button::Left);  // △女 in the hand
    // The sweep takes the △女 lifted from d1 as well as the 31 pieces on the board, giving 32
    // entries.
    const ActResult r = editor.sweep();
    EXPECT_EQ(said(r), U"全部駒箱にいれた。");
    EXPECT_TRUE(r.redraw);
    EXPECT_FALSE(s.hold);
    EXPECT_TRUE(std::all_of(s.ban.begin(), s.ban.end(), [](Cell c) { return c.empty(); }));
    EXPECT_EQ(s.box.size(), 32u);
    const auto texts = boxTexts(s.box);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), U"◇女"), 1) << "the sweep keeps pawn-born codes";
    EXPECT_EQ(std::count(texts.begin(), texts.end(), U"△女"), 1);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), U"△兵"), 7);
}

// The sweep moves codes unchanged, the hand's too: a pawn-born piece in the hand goes in as itself,
// not as the pawn a capture would make of it.
TEST(Sweep, APawnBornPieceInTheHandGoesInAsItself) {
    // Hand ◆騎 with board ◆兵 gives ◆騎 before ◆兵; hand ◇女 gives ◆兵 before ◇女, so the sorted order
    // shows both codes kept.
    const std::pair<std::u32string_view, std::vector<std::u32string>> cases[] = {
        {U"◆騎", {U"◆騎", U"◆兵"}},
        {U"◇女", {U"◆兵", U"◇女"}},
    };
    for (const auto& [held, box] : cases) {
        Editor editor(holding(test::with({{"e4", U"◆兵"}}), held, sq("c3")));
        editor.sweep();
        EXPECT_EQ(boxTexts(editor.position().box), box) << test::utf8(held);
        EXPECT_FALSE(editor.position().hold);
    }
}

// A board before komacheck and the box texts expected after it, in sorted order.
struct KomacheckCase {
    const char* name;
    Position board;
    std::vector<std::u32string> expected;
};

void PrintTo(const KomacheckCase& c, std::ostream* os) { *os << c.name; }

class Komacheck : public ::testing::TestWithParam<KomacheckCase> {};

TEST_P(Komacheck, AddsWhatTheBoardDoesNotAccountFor) {
    Position s = GetParam().board;
    // komacheck works on a copy of the case's position; only the resulting box is compared.
    komacheck(s);
    EXPECT_EQ(boxTexts(s.box), GetParam().expected);
}

// Cases: the initial board needs nothing, an empty board needs all 32 pieces. With e2 and e8
// emptied and e7 made ◇女, the ◇女 stands for a white pawn so only ▼王 and ▼兵 are added. An extra △女
// on a2 replaces nothing but the missing △兵. ＿女 and ▼x are not counted at all, so both queens are
// added.
INSTANTIATE_TEST_SUITE_P(
    Rebuild, Komacheck,
    ::testing::Values(
        KomacheckCase{"Initial", initialWith({}), {}},
        KomacheckCase{"EmptyBoard", with({}), {U"△王", U"△女", U"△塔", U"△塔", U"△聖", U"△聖", U"△騎", U"△騎",
                                               U"△兵", U"△兵", U"△兵", U"△兵", U"△兵", U"△兵", U"△兵", U"△兵",
                                               U"▼王", U"▼女", U"▼塔", U"▼塔", U"▼聖", U"▼聖", U"▼騎", U"▼騎",
                                               U"▼兵", U"▼兵", U"▼兵", U"▼兵", U"▼兵", U"▼兵", U"▼兵", U"▼兵"}},
        KomacheckCase{
            "PawnBornCountsAsItsPawn", initialWith({{"e2", U""}, {"e8", U""}, {"e7", U"◇女"}}), {U"▼王", U"▼兵"}},
        KomacheckCase{"SecondQueenTakesNothingElse", initialWith({{"a2", U"△女"}}), {U"△兵"}},
        KomacheckCase{"OddKindsTakeNothing", initialWith({{"d1", U"＿女"}, {"d8", U"▼x"}}), {U"△女", U"▼女"}}),
    [](const auto& info) { return std::string(info.param.name); });

// One random act of the kinds a user makes with the mouse, the keyboard and the menu.
void randomAct(Editor& editor, std::mt19937& rng) {
    // Values 0-5 click a square, 6-8 click the box, 9 sends to the box, 10 puts back, and 11
    // sweeps only one time in 20, so sweeps stay rare (1 in 240) and the board rarely empties.
    const int act = static_cast<int>(rng() % 12);
    const Square square(static_cast<int>(rng() % 8) + 1, static_cast<int>(rng() % 8) + 1);
    // Picks a Button from the values 0, 1 and 2.
    const Button button = static_cast<Button>(rng() % 3);
    if (act < 6) {
        editor.clickSquare(square, button);
    } else if (act < 9) {
        // Row 0 stands for a click below the entries (nullopt) and rows 1..size for entries
        // 0..size-1, so an empty box still gets clicks.
        const std::size_t row = rng() % (editor.position().box.size() + 1);
        editor.clickBox(row == 0 ? std::nullopt : std::optional<std::size_t>(row - 1), button);
    } else if (act == 9) {
        editor.sendToBox(square);
    } else if (act == 10) {
        editor.putBack();
    } else if (rng() % 20 == 0) {
        editor.sweep();
    }
}

// Seeded random acts: apart from Init, nothing is lost or duplicated once
// pawn-born pieces that reached the box are read as pawns of their side.
TEST(Invariant, RandomActsKeepThePieces) {
    // Counts every piece on the board, in the box and in the hand, with foldPromoted applied so
    // that promotions, and captures that turn pawn-born pieces into pawns, leave the totals
    // unchanged.
    auto material = [](const Position& s) {
        std::map<std::u32string, int> m;
        auto count = [&](Cell c) {
            if (!c.empty()) ++m[foldPromoted(c).text()];
        };
        for (Cell c : s.ban) count(c);
        for (Cell c : s.box.entries()) count(c);
        if (s.hold) count(s.hold->piece);
        return m;
    };
    // A fixed seed keeps the 20000 acts, and so any failing step, reproducible.
    std::mt19937 rng(20261213);
    Editor editor;
    editor.Init();
    const Position& s = editor.position();
    const auto start = material(s);
    for (int step = 0; step < 20000; ++step) {
        randomAct(editor, rng);
        ASSERT_EQ(material(s), start) << "step " << step;
        // The hand is never an empty cell: an act holds a real piece or nothing.
        ASSERT_TRUE(!s.hold || !s.hold->piece.empty());
        // After every act the box must still be in boxLess order, which the sorted inserts above
        // rely on.
        ASSERT_TRUE(std::is_sorted(s.box.entries().begin(), s.box.entries().end(), boxLess));
    }
}

// Fewer acts than the history keeps: undoing every step gives the start back exactly, redoing
// every step the end, whatever mix of steps and no-ops the acts were.
TEST(Invariant, RandomActsUndoToTheStartAndRedoToTheEnd) {
    for (const unsigned seed : {1u, 2u, 3u, 4u}) {
        std::mt19937 rng(seed);
        Editor editor;
        editor.Init();
        const Position start = editor.position();
        // 600 random acts, fewer than the history keeps, so every step can be undone.
        for (int step = 0; step < 600; ++step) randomAct(editor, rng);
        const Position end = editor.position();
        int steps = 0;
        while (editor.canUndo()) {
            // Each undo reports its message; no-op acts left no history entry and are not counted.
            ASSERT_EQ(said(editor.undo()), U"元に戻した");
            ++steps;
        }
        // The square clicked last belongs to the position before the first step.
        Position expected = start;
        // sel is taken from the undone position because undo does not restore it, so only the
        // other fields must match the start.
        expected.sel = editor.position().sel;
        EXPECT_EQ(editor.position(), expected) << "seed " << seed;
        // Without this, a run of mostly no-ops could pass while exercising little undo.
        EXPECT_GE(steps, 50) << "enough of the acts were steps";
        while (editor.canRedo()) ASSERT_EQ(said(editor.redo()), U"やり直した");
        // sel is again left out; board, box, hand and last must match the end exactly.
        EXPECT_EQ(editor.position().ban, end.ban) << "seed " << seed;
        EXPECT_EQ(editor.position().box, end.box);
        EXPECT_EQ(editor.position().hold, end.hold);
        EXPECT_EQ(editor.position().last, end.last);
    }
}

namespace {

// The board's sets as read from its cells one square at a time.
Occupancy recount(const Ban& ban) {
    Occupancy o;
    for (const Square s : allSquares) {
        const Cell c = ban[s];
        if (c.empty()) continue;
        const bits::Bitboard b = bits::bit(s.index());
        o.occupied |= b;
        for (std::size_t k = 0; k < Kinds.size(); ++k)
            if (Kinds[k].kind == c.kind) o.kinds[k] |= b;
        // A one-character view of the marker, compared against the known markers.
        const std::u32string_view m(&c.marker, 1);
        // ▼, ◆ and ▲ go into the black set; ◇ and ◆ into pawnBorn; ▲ alone into filled.
        if (m == U"▼" || m == U"◆" || m == U"▲") o.black |= b;
        if (m == U"◇" || m == U"◆") o.pawnBorn |= b;
        if (m == U"▲") o.filled |= b;
        // Any marker outside △▼◇◆▲, such as ＿, ☆ or a zero marker, marks the square as odd.
        if (std::u32string_view(U"△▼◇◆▲").find(c.marker) == std::u32string_view::npos) o.odd |= b;
    }
    return o;
}

}  // namespace

// Every way of writing a square keeps the sets the control map reads in step with the cells:
// over a piece, with nothing, from another square, with markers and kinds outside the rules.
TEST(BoardSets, FollowEveryWrite) {
    std::mt19937 rng(27);
    // ＿, ☆ and 象 lie outside the rules on purpose, so the sets are checked for odd markers and
    // kinds as well.
    const std::u32string_view markers = U"△▼◇◆▲＿☆", kinds = U"王女聖騎塔兵象";
    Ban ban = randomBan(rng, 4, markers, kinds);
    ASSERT_EQ(ban.occupancy(), recount(ban));
    for (int step = 0; step < 5000; ++step) {
        const Square to = Square::fromIndex(static_cast<int>(rng() % 64));
        const Square from = Square::fromIndex(static_cast<int>(rng() % 64));
        switch (rng() % 4) {
            // The four writes: a random cell through operator[], clearing, copying from another
            // square (possibly the same one), and set with a zero marker.
            case 0: ban[to] = {markers[rng() % markers.size()], kinds[rng() % kinds.size()]}; break;
            case 1: ban[to] = {}; break;
            case 2: ban[to] = ban[from]; break;
            default: ban.set(to, Cell{0, U'王'}); break;
        }
        ASSERT_EQ(ban.occupancy(), recount(ban)) << "step " << step << "\n" << drawn(ban);
    }
    // An empty board has all sets zero, matching a default Occupancy.
    EXPECT_EQ(Ban{}.occupancy(), Occupancy{});
    EXPECT_EQ(initialBan().occupancy(), recount(initialBan()));
}

// The acts that rewrite many squares at once keep them in step too: promotion, sweep, mirror, the
// colour swap, lifting and putting down.
TEST(BoardSets, FollowEveryAct) {
    // Drives the free act functions on a Position directly, without an Editor.
    std::mt19937 rng(2027);
    Position p;
    p.ban = randomBan(rng, 5, U"△▼◇◆▲＿", U"王女聖騎塔兵象");
    for (int step = 0; step < 3000; ++step) {
        const Square square = Square::fromIndex(static_cast<int>(rng() % 64));
        switch (rng() % 7) {
            case 0: clickSquare(p, square, Button::Right); break;
            case 1: mirrorFiles(p); break;
            case 2: swapColours(p); break;
            case 3: sendToBox(p, square); break;
            case 4: putBack(p); break;
            case 5:
                // Sweeping empties the whole board, so it is kept to about one case 5 in 30.
                if (rng() % 30 == 0) sweep(p);
                break;
            default: clickSquare(p, square, Button::Left); break;
        }
        ASSERT_EQ(p.ban.occupancy(), recount(p.ban)) << "step " << step << "\n" << drawn(p.ban);
        // An emptied board is refilled so later acts still have pieces to move.
        if (p.ban.occupancy().occupied == 0) p.ban = randomBan(rng, 5, U"△▼◇◆▲＿", U"王女聖騎塔兵象");
    }
}
