/*
 * Tests an Editor that owns a Position and changes it through clicks, key acts and whole-position
 * commands. Each act returns an ActResult saying what happened, what to say, and whether to redraw
 * the board or refresh the box list. Helpers build the starting positions (busy, lifted, holding,
 * boxed), and each parameterised suite pairs a before position with a lambda act and its expected
 * outcome. The cases fix which acts become one undo step and which make none. Undo and redo
 * restore whole positions, history is capped at Editor::HistoryLimit, and Init clears it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "position/editor.h"
#include "said.h"
#include "testing.h"

using namespace pelmo;
using namespace pelmo::test;

namespace {

// A position with something in every part: pieces, a box, a star square, a square clicked last.
Position busy() {
    // Starts from initialWith's setup with e2 and g1 emptied, a △兵 on e4 and a ◆女 on d7; with two
    // box entries and e4 as both star and clicked square, undo has something to restore in every
    // field.
    Position p = initialWith({{"e2", U""}, {"e4", U"△兵"}, {"d7", U"◆女"}, {"g1", U""}});
    p.box = boxOf({U"△騎", U"▼兵"});
    p.last = sq("e4");
    p.sel = sq("e4");
    return p;
}

// Builds a position with a piece already picked up: the piece on from goes into the hand with from
// as its origin, the square is left empty, and from becomes the clicked square.
Position lifted(Square from) {
    Position p = busy();
    p.hold = Held{p.ban[from], from};
    p.ban[from] = {};
    p.sel = from;
    return p;
}

// One act for the undo test, run once on before.
struct UndoCase {
    const char* name;
    Position before;
    // The returned ActResult is ignored by UndoRedo, which judges the act only by the position and
    // history it leaves.
    std::function<ActResult(Editor&)> act;
    bool step;  // whether the act is one undo step
};

// Lets gtest show a failing case by its name instead of its bytes.
void PrintTo(const UndoCase& c, std::ostream* os) { *os << c.name; }

class UndoRedo : public ::testing::TestWithParam<UndoCase> {};

// For a step, checks a full round trip: undo brings back before exactly and redo brings back
// after, with one history entry each way. For a non-step, neither undo nor redo becomes available.
TEST_P(UndoRedo, UndoRestoresTheBeforeAndRedoTheAfter) {
    const UndoCase& c = GetParam();
    Editor editor(c.before);
    c.act(editor);
    const Position after = editor.position();
    ASSERT_EQ(editor.canUndo(), c.step);
    if (!c.step) {
        EXPECT_FALSE(editor.canRedo());
        return;
    }
    // A recorded step must have changed the position, so a case cannot count as a step while doing
    // nothing.
    EXPECT_NE(after, c.before);

    const ActResult undone = editor.undo();
    EXPECT_EQ(said(undone), U"元に戻した");
    EXPECT_TRUE(undone.redraw);
    // Undo asks for a box refresh even when the box did not change, as in the Lift case.
    EXPECT_TRUE(undone.boxChanged);
    EXPECT_EQ(editor.position(), c.before);
    EXPECT_FALSE(editor.canUndo());
    EXPECT_TRUE(editor.canRedo());

    const ActResult redone = editor.redo();
    EXPECT_EQ(said(redone), U"やり直した");
    EXPECT_EQ(editor.position(), after);
    EXPECT_TRUE(editor.canUndo());
    EXPECT_FALSE(editor.canRedo());
}

// Two kings on an empty board with an empty box, run through komacheck, so Paste gets a position
// differing from busy() in board and box while keeping busy()'s star and clicked square.
Position pastedBoard() {
    Position p = busy();
    p.ban = with({{"a8", U"▼王"}, {"h1", U"△王"}}).ban;
    p.box = {};
    komacheck(p);
    return p;
}

// PutBackWhereLifted is a step although the board ends as before lifting, because the hand
// changes. PasteOfTheSamePosition shows that a paste equal to the current position makes no step.
// The last lambda names each test after its case.
INSTANTIATE_TEST_SUITE_P(
    Editor, UndoRedo,
    ::testing::Values(
        UndoCase{"Lift", busy(), [](Editor& e) { return e.clickSquare(sq("d2"), Button::Left); }, true},
        UndoCase{"Put", lifted(sq("d2")), [](Editor& e) { return e.clickSquare(sq("d3"), Button::Left); }, true},
        UndoCase{"PutBackWhereLifted", lifted(sq("d2")),
                 [](Editor& e) { return e.clickSquare(sq("d2"), Button::Left); }, true},
        UndoCase{"Capture", lifted(sq("d1")), [](Editor& e) { return e.clickSquare(sq("d7"), Button::Left); }, true},
        UndoCase{"Promotion", busy(), [](Editor& e) { return e.clickSquare(sq("e4"), Button::Right); }, true},
        UndoCase{"BoxTake", busy(), [](Editor& e) { return e.clickBox(1, Button::Left); }, true},
        UndoCase{"BoxPut", lifted(sq("b1")), [](Editor& e) { return e.clickBox(std::nullopt, Button::Left); }, true},
        UndoCase{"SweepWithPieceInHand", lifted(sq("e1")), [](Editor& e) { return e.sweep(); }, true},
        UndoCase{"InitialPosition", busy(), [](Editor& e) { return e.reset(); }, true},
        UndoCase{"Paste", busy(), [](Editor& e) { return e.paste(pastedBoard()); }, true},
        UndoCase{"SwitchSide", busy(), [](Editor& e) { return e.switchSide(); }, true},
        UndoCase{"Mirror", lifted(sq("b1")), [](Editor& e) { return e.mirrorFiles(); }, true},
        UndoCase{"SwapColours", lifted(sq("b1")), [](Editor& e) { return e.swapColours(); }, true},
        UndoCase{"FailedPaste", busy(), [](Editor& e) { return e.paste(std::nullopt); }, false},
        UndoCase{"PasteOfTheSamePosition", busy(), [](Editor& e) { return e.paste(busy()); }, false},
        UndoCase{"EmptyClickWithEmptyHand", busy(), [](Editor& e) { return e.clickSquare(sq("e5"), Button::Left); },
                 false},
        UndoCase{"RightClickThatCannotPromote", busy(),
                 [](Editor& e) { return e.clickSquare(sq("d1"), Button::Right); }, false},
        UndoCase{"BoxClickBelowTheEntries", busy(), [](Editor& e) { return e.clickBox(std::nullopt, Button::Left); },
                 false},
        UndoCase{"RightClickOnTheBox", lifted(sq("b1")), [](Editor& e) { return e.clickBox(0, Button::Right); }, false},
        UndoCase{"SendToBox", busy(), [](Editor& e) { return e.sendToBox(sq("d7")); }, true},
        UndoCase{"SendToBoxWithPieceInHand", lifted(sq("b1")), [](Editor& e) { return e.sendToBox(sq("a1")); }, true},
        UndoCase{"SendToBoxFromAnEmptySquare", busy(), [](Editor& e) { return e.sendToBox(sq("e5")); }, false},
        UndoCase{"PutBack", lifted(sq("g1")), [](Editor& e) { return e.putBack(); }, true},
        UndoCase{"PutBackWithEmptyHand", busy(), [](Editor& e) { return e.putBack(); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Puts a piece into the hand without touching the board, so a case can give any origin, including
// a square now filled or FromBox.
Position holding(Position p, std::u32string_view piece, HoldFrom from) {
    p.hold = Held{code(piece), from};
    return p;
}

// An act from the keyboard on a small position: the whole position after it, and what it reports.
struct KeyCase {
    const char* name;
    Position before;
    std::function<ActResult(Editor&)> act;
    // nullopt when the act says nothing.
    std::optional<std::u32string> message;
    bool redraw;
    // The whole expected position after the act, compared in full.
    Position after;
};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class KeyActs : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyActs, ChangeThePositionAndReport) {
    const KeyCase& c = GetParam();
    Editor editor(c.before);
    const ActResult r = c.act(editor);
    EXPECT_EQ(said(r), c.message);
    EXPECT_EQ(r.redraw, c.redraw);
    EXPECT_EQ(editor.position(), c.after);
    // boxChanged must be true exactly when the box differs, never more often.
    EXPECT_EQ(r.boxChanged, c.after.box != c.before.box) << "the list follows the box";
}

Position boxed(Position p, std::initializer_list<std::u32string_view> entries) {
    p.box = boxOf(entries);
    return p;
}

// The lambda keeps only the literal's pointer; string literals live for the whole program, so the
// lambda can outlive this call.
auto sendToBox(const char* square) {
    return [square](Editor& e) { return e.sendToBox(sq(square)); };
}
// A plain function converts to KeyCase's std::function just as a lambda does.
ActResult putBack(Editor& e) { return e.putBack(); }

// With a piece in the hand, Delete acts on the hand and leaves the square alone. A ◆ or ◇ piece
// enters the box as ▼兵 or △兵, while an unknown kind such as ▼x enters unchanged. putBack returns
// the piece to its origin square only while that square is empty, and otherwise to the box. Acts
// that change only the box report redraw false.
INSTANTIATE_TEST_SUITE_P(
    Editor, KeyActs,
    ::testing::Values(KeyCase{"DeleteSendsThePieceToTheBox", boxed(with({{"e4", U"△騎"}, {"e1", U"△王"}}), {U"▼女"}),
                              sendToBox("e4"), U"(e4)△騎を駒箱にいれた", true,
                              boxed(with({{"e1", U"△王"}}), {U"△騎", U"▼女"})},
                      KeyCase{"DeleteFoldsAPawnBornPiece", with({{"c6", U"◆塔"}}), sendToBox("c6"),
                              U"(c6)◆塔を駒箱にいれた", true, boxed(with({}), {U"▼兵"})},
                      KeyCase{"DeleteKeepsTheStarSquareAndOddKinds",
                              [] {
                                  // b2 is also the star square, to show that emptying it leaves
                                  // the star there.
                                  Position p = with({{"b2", U"▼x"}});
                                  p.last = sq("b2");
                                  return p;
                              }(),
                              sendToBox("b2"), U"(b2)▼xを駒箱にいれた", true,
                              [] {
                                  Position p = boxed(with({}), {U"▼x"});
                                  p.last = sq("b2");
                                  return p;
                              }()},
                      KeyCase{"DeleteOnAnEmptySquareDoesNothing", with({{"e4", U"△騎"}}), sendToBox("e5"), std::nullopt,
                              false, with({{"e4", U"△騎"}})},
                      KeyCase{"DeleteWithAPieceInTheHandPutsItInTheBox",
                              holding(with({{"e4", U"△騎"}}), U"◇女", sq("a7")), sendToBox("e4"), U"(駒箱)△兵をおいた",
                              false, boxed(with({{"e4", U"△騎"}}), {U"△兵"})},
                      KeyCase{"EscapePutsThePieceBackOnItsSquare", holding(with({{"e1", U"△王"}}), U"◇女", sq("a7")),
                              putBack, U"(a7)◇女をもどした", true, with({{"e1", U"△王"}, {"a7", U"◇女"}})},
                      KeyCase{"EscapeIntoTheBoxWhenItsSquareWasFilled",
                              holding(boxed(with({{"a7", U"▼塔"}}), {U"▼王"}), U"◇女", sq("a7")), putBack,
                              U"(駒箱)△兵をもどした", false, boxed(with({{"a7", U"▼塔"}}), {U"△兵", U"▼王"})},
                      KeyCase{"EscapeIntoTheBoxWhereItCameFrom", holding(with({{"d4", U"△兵"}}), U"▼聖", FromBox{}),
                              putBack, U"(駒箱)▼聖をもどした", false, boxed(with({{"d4", U"△兵"}}), {U"▼聖"})},
                      KeyCase{"EscapeWithAnEmptyHandDoesNothing", with({{"d4", U"△兵"}}), putBack, std::nullopt, false,
                              with({{"d4", U"△兵"}})}),
    [](const auto& info) { return std::string(info.param.name); });

// Lifting from g8 and pressing Escape restores busy()'s board and star, with only the clicked
// square moved to g8. These are two undo steps, and the first undo gives back the raised piece.
TEST(Editor, LiftThenEscapeIsTheStartAgainWithTwoStepsToUndo) {
    Editor editor(busy());
    editor.clickSquare(sq("g8"), Button::Left);
    editor.putBack();
    Position expected = busy();
    expected.sel = sq("g8");
    EXPECT_EQ(editor.position(), expected) << "the star stays where the last piece was put down";
    editor.undo();
    EXPECT_TRUE(editor.position().hold);
    editor.undo();
    EXPECT_FALSE(editor.canUndo());
}

// Undo returns to the snapshot taken before the last step. A later non-step change of the clicked
// square is therefore lost too, and e4 comes back as the clicked square.
TEST(Editor, NoStepKeepsItsClickedSquareUntilAnUndoRestoresTheOneBefore) {
    Editor editor(busy());
    editor.clickSquare(sq("d2"), Button::Left);   // lift: a step, made when e4 was the square clicked last
    editor.clickSquare(sq("h5"), Button::Right);  // no step, but h5 is now the square clicked last
    EXPECT_EQ(editor.position().sel, sq("h5"));
    editor.undo();
    EXPECT_EQ(editor.position(), busy());
}

// With empty history both calls return an empty ActResult, so nothing asks for a redraw.
TEST(Editor, UndoAndRedoWithNothingToDoChangeNothing) {
    Editor editor(busy());
    EXPECT_EQ(editor.undo(), ActResult{});
    EXPECT_EQ(editor.redo(), ActResult{});
    EXPECT_EQ(editor.position(), busy());
}

// After lifting d2, putting on d4 and one undo, the hand holds the pawn again; putting it on d3
// instead starts a new branch and clears redo. Two undos then reach busy().
TEST(Editor, NewActAfterUndoDropsTheRedoBranch) {
    Editor editor(busy());
    editor.clickSquare(sq("d2"), Button::Left);
    editor.clickSquare(sq("d4"), Button::Left);
    editor.undo();
    ASSERT_TRUE(editor.canRedo());
    editor.clickSquare(sq("d3"), Button::Left);
    EXPECT_FALSE(editor.canRedo());
    EXPECT_EQ(editor.position().ban[sq("d3")], code(U"△兵"));
    editor.undo();
    editor.undo();
    EXPECT_EQ(editor.position(), busy());

    // An act that is no step leaves the redo branch alone.
    editor.redo();
    // The right click on a5 makes no step, so the one remaining redo, the d3 put, survives.
    editor.clickSquare(sq("a5"), Button::Right);
    EXPECT_TRUE(editor.canRedo());
}

// seen[i] is the position before act i. With acts = HistoryLimit + 250, the first 250 steps fall
// out, so exactly HistoryLimit undos end at seen[250].
TEST(Editor, HistoryKeepsTheLastThousandSteps) {
    Editor editor(busy());
    const int acts = static_cast<int>(Editor::HistoryLimit) + 250;
    std::vector<Position> seen;
    // Every click moves the pawn: lift from e4, put on e5, and back.
    constexpr const char* LiftPutLiftPut[] = {"e4", "e5", "e5", "e4"};
    for (int i = 0; i < acts; ++i) {
        seen.push_back(editor.position());
        // i % 4 cycles the four clicks, so every act is a lift or a put and each one is a step.
        editor.clickSquare(sq(LiftPutLiftPut[i % 4]), Button::Left);
    }
    int undone = 0;
    while (editor.canUndo()) {
        editor.undo();
        ++undone;
    }
    EXPECT_EQ(undone, static_cast<int>(Editor::HistoryLimit));
    EXPECT_EQ(editor.position(), seen[seen.size() - Editor::HistoryLimit]);
}

// switchSide reports the new side to move and asks only for a redraw. reset and Init both bring
// back White to move, whatever was set before.
TEST(Editor, SwitchSideSaysWhoIsToMoveAndSetUpGivesWhite) {
    Editor editor(busy());
    const ActResult r = editor.switchSide();
    EXPECT_EQ(said(r), U"黒番にした");
    // The result must equal one built from its own happened with only the second member set, so no
    // box refresh is flagged.
    EXPECT_EQ(r, (ActResult{r.happened, true}));
    EXPECT_EQ(editor.position().toMove, Side::Black);
    EXPECT_EQ(said(editor.switchSide()), U"白番にした");
    editor.switchSide();
    editor.reset();
    EXPECT_EQ(editor.position().toMove, Side::White);
    editor.switchSide();
    editor.Init();
    EXPECT_EQ(editor.position().toMove, Side::White);
}

// A castling box gives a right up and back as one step each; one whose king or rook is away cannot be given.
TEST(Editor, CastlingRightsGivenUpAndBack) {
    // a8 starts empty, so the black queen-side rook is away from its square.
    Editor editor(initialWith({{"a8", U""}}));
    const ActResult lost = editor.setCastling(CastlingRights::WhiteKingSide, false);
    EXPECT_EQ(said(lost), U"キャスリングできないようにした");
    EXPECT_EQ(editor.position().castling, ~CastlingRights(CastlingRights::WhiteKingSide));
    EXPECT_EQ(said(editor.setCastling(CastlingRights::WhiteKingSide, true)), U"キャスリングできるようにした");
    EXPECT_EQ(editor.position().castling, CastlingRights::all());
    // With that rook away, asking for BlackQueenSide gives an empty result and no step, so the two
    // undos walk back only the two real changes.
    const ActResult away = editor.setCastling(CastlingRights::BlackQueenSide, true);
    EXPECT_EQ(away, ActResult{});
    editor.undo();
    EXPECT_EQ(editor.position().castling, ~CastlingRights(CastlingRights::WhiteKingSide));
    editor.undo();
    EXPECT_EQ(editor.position().castling, CastlingRights::all());
    EXPECT_FALSE(editor.canUndo()) << "the right that could not be given made no step";
}

TEST(Editor, MirrorAndSwapKeepTheStarOnItsPieceAndTwiceGiveTheStart) {
    // The hand holds △騎 from b1 and the box gains a ◇女, so board, star, hand, box and side are all
    // touched by the two commands.
    Position start = lifted(sq("b1"));
    start.box.add(code(U"◇女"));
    Editor editor(start);
    // Every check after an act reads the editor's position through p.
    const Position& p = editor.position();

    // Mirroring swaps files a with h, b with g and so on: e4 goes to d4, d7 to e7 and the hand's
    // origin b1 to g1, while the box and the side to move stay.
    EXPECT_EQ(said(editor.mirrorFiles()), U"左右反転した");
    EXPECT_EQ(p.ban[sq("d4")], code(U"△兵")) << "e4 mirrors to d4";
    EXPECT_EQ(p.ban[sq("e7")], code(U"◆女"));
    EXPECT_EQ(p.last, sq("d4")) << "the star stays on its piece";
    EXPECT_EQ(p.hold, (Held{code(U"△騎"), sq("g1")}));
    EXPECT_EQ(p.box, start.box);
    EXPECT_EQ(p.toMove, Side::White);
    editor.mirrorFiles();
    EXPECT_EQ(p, start);

    // Swapping flips ranks and colours together: e4 △兵 becomes e5 ▼兵, d7 ◆女 becomes d2 ◇女, the
    // hand's b1 △騎 becomes b8 ▼騎, and Black is to move. The box △騎, ▼兵, ◇女 changes colour and
    // comes back sorted as △兵, ▼騎, ◆女.
    EXPECT_EQ(said(editor.swapColours()), U"白黒反転した");
    EXPECT_EQ(p.ban[sq("e5")], code(U"▼兵"));
    EXPECT_EQ(p.ban[sq("d2")], code(U"◇女"));
    EXPECT_EQ(p.ban[sq("e8")], code(U"▼王"));
    EXPECT_EQ(p.ban[sq("e1")], code(U"△王"));
    EXPECT_EQ(p.last, sq("e5"));
    EXPECT_EQ(p.hold, (Held{code(U"▼騎"), sq("b8")}));
    EXPECT_EQ(boxTexts(p.box), (std::vector<std::u32string>{U"△兵", U"▼騎", U"◆女"})) << "sorted again";
    EXPECT_EQ(p.toMove, Side::Black);
    // A second swap also gives the move back to White, so the position equals start again.
    editor.swapColours();
    EXPECT_EQ(p, start);
}

// What each act reports for the title, as data: the act, where, which piece, what it took.
struct ReportCase {
    const char* name;
    Position before;
    std::function<ActResult(Editor&)> act;
    // nullopt means the act reported nothing; What::Nothing means it reported that nothing was
    // done.
    std::optional<Happened> happened;
};

void PrintTo(const ReportCase& c, std::ostream* os) { *os << c.name; }

class ActReports : public ::testing::TestWithParam<ReportCase> {};

// Only happened is checked here; messages and flags are left to the other suites.
TEST_P(ActReports, SayWhatHappenedAsData) {
    const ReportCase& c = GetParam();
    Editor editor(c.before);
    EXPECT_EQ(c.act(editor).happened, c.happened);
}

using What = Happened::What;

// The Happened for an act on a board square; taken names a piece captured there.
Happened on(What what, const char* square, std::u32string_view piece, std::u32string_view taken = {}) {
    return {what, sq(square), code(piece), code(taken)};
}

// No square marks the box as where the act took place.
Happened inBox(What what, std::u32string_view piece) { return {what, std::nullopt, code(piece)}; }

Happened plain(What what) { return {what}; }

// SideSwitched also carries the side now to move.
Happened switchedTo(Side side) {
    Happened h{What::SideSwitched};
    h.side = side;
    return h;
}

// The square the hand's piece came from, taken since by another piece.
Position filledBehind(Position p) {
    // Needs a held piece whose origin is a square.
    p.ban[std::get<Square>(p.hold->from)] = code(U"△騎");
    return p;
}

// One switchSide gives a step to undo and leaves Black to move, so a second switch goes to White.
Editor& undoable(Editor& e) {
    e.switchSide();
    return e;
}

// A captured piece is named as it stood (◆女), but a piece put in the box is folded (▼兵). A right
// click on a king or a left click on an empty square reports What::Nothing. A box click below the
// entries, putBack with an empty hand, and undo with nothing to undo report no Happened at all.
INSTANTIATE_TEST_SUITE_P(
    EveryAct, ActReports,
    ::testing::Values(
        ReportCase{"Lift", busy(), [](Editor& e) { return e.clickSquare(sq("d7"), Button::Left); },
                   on(What::Lifted, "d7", U"◆女")},
        ReportCase{"LiftFromTheBox", busy(), [](Editor& e) { return e.clickBox(1, Button::Left); },
                   inBox(What::Lifted, U"▼兵")},
        ReportCase{"PutOnAFreeSquare", lifted(sq("b1")), [](Editor& e) { return e.clickSquare(sq("c3"), Button::Left); },
                   on(What::Put, "c3", U"△騎")},
        ReportCase{"PutTakingAPawnBornPieceNamesItUnfolded", lifted(sq("b1")),
                   [](Editor& e) { return e.clickSquare(sq("d7"), Button::Left); }, on(What::Put, "d7", U"△騎", U"◆女")},
        ReportCase{"PutInTheBoxFoldsAPawnBornPiece", lifted(sq("d7")),
                   [](Editor& e) { return e.clickBox(std::nullopt, Button::Left); }, inBox(What::Put, U"▼兵")},
        ReportCase{"SendToBox", busy(), [](Editor& e) { return e.sendToBox(sq("d7")); }, on(What::Boxed, "d7", U"◆女")},
        ReportCase{"SendToBoxFromAnEmptySquare", busy(), [](Editor& e) { return e.sendToBox(sq("e5")); },
                   std::nullopt},
        ReportCase{"PutBack", lifted(sq("g8")), [](Editor& e) { return e.putBack(); }, on(What::Returned, "g8", U"▼騎")},
        ReportCase{"PutBackWithItsSquareFilledGoesToTheBox", filledBehind(lifted(sq("d7"))),
                   [](Editor& e) { return e.putBack(); }, inBox(What::Returned, U"▼兵")},
        ReportCase{"PutBackWithEmptyHand", busy(), [](Editor& e) { return e.putBack(); }, std::nullopt},
        ReportCase{"Promote", busy(), [](Editor& e) { return e.clickSquare(sq("d7"), Button::Right); },
                   on(What::Promoted, "d7", U"◆騎")},
        ReportCase{"RightClickOnAKing", busy(), [](Editor& e) { return e.clickSquare(sq("e1"), Button::Right); },
                   plain(What::Nothing)},
        ReportCase{"LeftClickOnAnEmptySquare", busy(), [](Editor& e) { return e.clickSquare(sq("e5"), Button::Left); },
                   plain(What::Nothing)},
        ReportCase{"BoxClickBelowTheEntries", busy(),
                   [](Editor& e) { return e.clickBox(std::nullopt, Button::Left); }, std::nullopt},
        ReportCase{"Sweep", busy(), [](Editor& e) { return e.sweep(); }, plain(What::Swept)},
        ReportCase{"Reset", busy(), [](Editor& e) { return e.reset(); }, plain(What::Nothing)},
        ReportCase{"Init", busy(), [](Editor& e) { return e.Init(); }, plain(What::Nothing)},
        ReportCase{"BlackToMove", busy(), [](Editor& e) { return e.switchSide(); }, switchedTo(Side::Black)},
        ReportCase{"WhiteToMove", busy(), [](Editor& e) { return undoable(e).switchSide(); }, switchedTo(Side::White)},
        ReportCase{"Mirror", busy(), [](Editor& e) { return e.mirrorFiles(); }, plain(What::Mirrored)},
        ReportCase{"Swap", busy(), [](Editor& e) { return e.swapColours(); }, plain(What::Swapped)},
        ReportCase{"Undo", busy(), [](Editor& e) { return undoable(e).undo(); }, plain(What::Undone)},
        ReportCase{"UndoWithNothingToUndo", busy(), [](Editor& e) { return e.undo(); }, std::nullopt},
        ReportCase{"Redo", busy(),
                   [](Editor& e) {
                       // Redo needs a step undone first.
                       undoable(e).undo();
                       return e.redo();
                   },
                   plain(What::Redone)},
        ReportCase{"Paste", busy(), [](Editor& e) { return e.paste(Position{}); }, plain(What::Pasted)},
        ReportCase{"PasteOfNoPosition", busy(), [](Editor& e) { return e.paste(std::nullopt); },
                   plain(What::PasteFailed)}),
    [](const auto& info) { return std::string(info.param.name); });

// Init drops both the undo and the redo history, not only the position.
TEST(Editor, StartUpForgetsTheHistory) {
    Editor editor(busy());
    editor.clickSquare(sq("d2"), Button::Left);
    editor.Init();
    EXPECT_FALSE(editor.canUndo());
    EXPECT_FALSE(editor.canRedo());
}

}  // namespace
