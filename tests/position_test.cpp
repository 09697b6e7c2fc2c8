#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "position/editor.h"

using namespace pelmo;

namespace {

int sq(const char* name) { return squareIndex(name[0] - 'a' + 1, name[1] - '0'); }
Cell code(std::u32string_view s) { return {s[0], s[1]}; }

std::vector<std::u32string> boxTexts(const PieceBox& box) {
    std::vector<std::u32string> out;
    for (Cell c : box.entries()) out.push_back(c.text());
    return out;
}

// An editor on an empty board with the given pieces.
EditorState with(std::initializer_list<std::pair<const char*, std::u32string_view>> pieces) {
    EditorState s;
    for (auto [square, c] : pieces) s.ban[static_cast<std::size_t>(sq(square))] = code(c);
    return s;
}

}  // namespace

TEST(Init, PlacesTheThirtyTwoPiecesAndDropsTheHand) {
    EditorState s;
    s.hold = code(U"△女");
    s.holdFrom = 41;
    s.lastX = 5;
    s.lastY = 4;
    s.selX = 3;
    s.selY = 3;
    s.box.add(code(U"▼兵"));
    const ActResult r = Init(s);
    EXPECT_EQ(r.message, std::u32string());
    EXPECT_TRUE(r.redraw);
    EXPECT_EQ(s.ban[sq("e1")], code(U"△王"));
    EXPECT_EQ(s.ban[sq("d8")], code(U"▼女"));
    EXPECT_EQ(s.ban[sq("h2")], code(U"△兵"));
    EXPECT_EQ(s.ban[sq("b8")], code(U"▼騎"));
    EXPECT_TRUE(s.ban[sq("e4")].empty());
    EXPECT_EQ(std::count_if(s.ban.begin(), s.ban.end(), [](Cell c) { return !c.empty(); }), 32);
    for (int i = 0; i < BoardSlots; ++i) {
        if (!isSquare(i)) {
            EXPECT_TRUE(s.ban[static_cast<std::size_t>(i)].empty()) << i;
        }
    }
    EXPECT_FALSE(s.holding());
    EXPECT_TRUE(s.hold.empty());
    EXPECT_EQ(s.lastX, 0);
    EXPECT_EQ(s.lastY, 0);
    EXPECT_EQ(s.selX, 3) << "set-up leaves the square clicked last alone";
    EXPECT_EQ(s.box.size(), 1u) << "Init alone keeps the box";

    resetPosition(s);
    EXPECT_TRUE(s.box.empty());
}

TEST(BoxOrder, SideFirstThenMaterialThenOtherKindsByCodePoint) {
    PieceBox box;
    for (auto t :
         {U"▼兵", U"△兵", U"◆女", U"△王", U"▼塔", U"△騎", U"△聖", U"△塔", U"△女", U"△x", U"◇騎", U"▼王", U"△兵"})
        box.add(code(t));
    const std::vector<std::u32string> expected = {U"△王", U"△女", U"△塔", U"△聖", U"△騎", U"△兵", U"△兵",
                                                  U"△x",  U"▼王", U"▼塔", U"▼兵", U"◆女", U"◇騎"};
    EXPECT_EQ(boxTexts(box), expected);
}

TEST(BoxOrder, SelectionFollowsItsEntryAcrossInsertAndRemove) {
    PieceBox box;
    box.add(code(U"△兵"));
    box.add(code(U"▼兵"));
    box.select(1);
    box.add(code(U"△王"));  // goes before the selected ▼兵
    EXPECT_EQ(box.at(static_cast<std::size_t>(box.selected())), code(U"▼兵"));
    box.removeAt(0);
    EXPECT_EQ(box.at(static_cast<std::size_t>(box.selected())), code(U"▼兵"));
    box.removeAt(static_cast<std::size_t>(box.selected()));
    EXPECT_EQ(box.selected(), PieceBox::NoSelection);
}

// One act on a small position: the square and hand after it, the title message.
struct SquareAct {
    const char* name;
    EditorState before;
    const char* square;
    Button button;
    std::optional<std::u32string> message;
    bool redraw;
    std::u32string onSquare;  // code on the clicked square afterwards
    std::u32string inHand;
    std::vector<std::u32string> box;
};

void PrintTo(const SquareAct& a, std::ostream* os) { *os << a.name; }

class SquareActs : public ::testing::TestWithParam<SquareAct> {};

TEST_P(SquareActs, ChangeBoardHandBoxAndTitle) {
    const SquareAct& a = GetParam();
    EditorState s = a.before;
    const ActResult r = clickSquare(s, sq(a.square), a.button);
    EXPECT_EQ(r.message, a.message);
    EXPECT_EQ(r.redraw, a.redraw);
    EXPECT_EQ(s.ban[sq(a.square)].text(), a.onSquare);
    EXPECT_EQ(s.hold.text(), a.inHand);
    EXPECT_EQ(s.holding(), !a.inHand.empty());
    EXPECT_EQ(boxTexts(s.box), a.box);
    EXPECT_EQ(s.selX * 10 + s.selY, sq(a.square)) << "every click names the square clicked last";
}

EditorState holding(EditorState s, std::u32string_view c, int from) {
    s.hold = code(c);
    s.holdFrom = from;
    return s;
}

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
                  holding(with({{"c3", U"◇塔"}}), U"▼聖", FromBox),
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

TEST(Promotion, FiveRightClicksCycleBothSides) {
    const std::vector<std::u32string> white = {U"◇女", U"◇騎", U"◇塔", U"◇聖", U"△兵"};
    const std::vector<std::u32string> black = {U"◆女", U"◆騎", U"◆塔", U"◆聖", U"▼兵"};
    EditorState s = with({{"e2", U"△兵"}, {"d2", U"▼兵"}});
    for (std::size_t step = 0; step < 5; ++step) {
        clickSquare(s, sq("e2"), Button::Right);
        clickSquare(s, sq("d2"), Button::Right);
        EXPECT_EQ(s.ban[sq("e2")].text(), white[step]);
        EXPECT_EQ(s.ban[sq("d2")].text(), black[step]) << "a black pawn on rank 2 promotes like one on rank 7";
    }
}

TEST(Editing, PutDownRecordsTheLastSquareAndClearsTheHand) {
    EditorState s = with({{"e2", U"△兵"}});
    clickSquare(s, sq("e2"), Button::Left);
    EXPECT_EQ(s.holdFrom, sq("e2"));
    clickSquare(s, sq("e4"), Button::Left);
    EXPECT_EQ(s.holdFrom, HandEmpty);
    EXPECT_EQ(s.lastX, 5);
    EXPECT_EQ(s.lastY, 4);
    clickSquare(s, sq("e4"), Button::Right);  // not a put-down: the last square stays
    EXPECT_EQ(s.lastY, 4);
}

TEST(PieceBoxClicks, TakeAndPutBack) {
    EditorState s;
    s.box.add(code(U"▼女"));
    s.box.add(code(U"△兵"));
    ActResult r = clickBox(s, 1, Button::Left);
    EXPECT_EQ(r.message, U"(駒箱)▼女をとりあげた");
    EXPECT_FALSE(r.redraw);
    EXPECT_EQ(s.holdFrom, FromBox);
    EXPECT_EQ(boxTexts(s.box), std::vector<std::u32string>{U"△兵"});

    r = clickBox(s, 0, Button::Left);  // with a piece in the hand the entry under the pointer does not matter
    EXPECT_EQ(r.message, U"(駒箱)▼女をおいた");
    EXPECT_FALSE(r.redraw);
    EXPECT_FALSE(s.holding());
    EXPECT_EQ(boxTexts(s.box), (std::vector<std::u32string>{U"△兵", U"▼女"}));
    EXPECT_EQ(s.box.selected(), 1) << "the entry just put back is the selected one";
}

TEST(PieceBoxClicks, PawnBornFromHandGoesInAsPawnEvenBelowTheEntries) {
    EditorState s;
    s.hold = code(U"◆騎");
    s.holdFrom = 33;
    const ActResult r = clickBox(s, PieceBox::NoSelection, Button::Left);
    EXPECT_EQ(r.message, U"(駒箱)▼兵をおいた");
    EXPECT_EQ(boxTexts(s.box), std::vector<std::u32string>{U"▼兵"});
}

TEST(PieceBoxClicks, NoOpsKeepTheTitleAndEverything) {
    EditorState s;
    EXPECT_EQ(clickBox(s, 0, Button::Left).message, std::nullopt) << "empty box";
    s.box.add(code(U"△塔"));
    EXPECT_EQ(clickBox(s, PieceBox::NoSelection, Button::Left).message, std::nullopt) << "below the entries";
    EXPECT_EQ(clickBox(s, 0, Button::Right).message, std::nullopt);
    EXPECT_EQ(clickBox(s, 0, Button::Middle).message, std::nullopt);
    s.hold = code(U"△兵");
    s.holdFrom = 12;
    EXPECT_EQ(clickBox(s, 0, Button::Right).message, std::nullopt) << "only the left button puts back";
    EXPECT_EQ(s.box.size(), 1u);
    EXPECT_TRUE(s.holding());
}

TEST(Sweep, EverythingIntoTheBoxUnchangedHandIncluded) {
    EditorState s;
    Init(s);
    s.ban[sq("e2")] = code(U"◇女");
    clickSquare(s, sq("d1"), Button::Left);  // △女 in the hand
    const ActResult r = sweep(s);
    EXPECT_EQ(r.message, U"全部駒箱にいれた。");
    EXPECT_TRUE(r.redraw);
    EXPECT_FALSE(s.holding());
    EXPECT_TRUE(std::all_of(s.ban.begin(), s.ban.end(), [](Cell c) { return c.empty(); }));
    EXPECT_EQ(s.box.size(), 32u);
    const auto texts = boxTexts(s.box);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), U"◇女"), 1) << "the sweep keeps pawn-born codes";
    EXPECT_EQ(std::count(texts.begin(), texts.end(), U"△女"), 1);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), U"△兵"), 7);
}

struct KomacheckCase {
    const char* name;
    EditorState board;
    std::vector<std::u32string> expected;
};

void PrintTo(const KomacheckCase& c, std::ostream* os) { *os << c.name; }

class Komacheck : public ::testing::TestWithParam<KomacheckCase> {};

TEST_P(Komacheck, AddsWhatTheBoardDoesNotAccountFor) {
    EditorState s = GetParam().board;
    komacheck(s);
    EXPECT_EQ(boxTexts(s.box), GetParam().expected);
}

EditorState initialWith(std::initializer_list<std::pair<const char*, std::u32string_view>> changes) {
    EditorState s;
    Init(s);
    for (auto [square, c] : changes) s.ban[static_cast<std::size_t>(sq(square))] = c.empty() ? Cell{} : code(c);
    return s;
}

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

// Seeded random acts: apart from Init, nothing is lost or duplicated once
// pawn-born pieces that reached the box are read as pawns of their side.
TEST(Invariant, RandomActsKeepThePieces) {
    auto material = [](const EditorState& s) {
        std::map<std::u32string, int> m;
        auto count = [&](Cell c) {
            if (!c.empty()) ++m[foldPromoted(c).text()];
        };
        for (Cell c : s.ban) count(c);
        for (Cell c : s.box.entries()) count(c);
        count(s.hold);
        return m;
    };
    std::mt19937 rng(20261213);
    EditorState s;
    Init(s);
    const auto start = material(s);
    for (int step = 0; step < 20000; ++step) {
        const int act = static_cast<int>(rng() % 10);
        const int index = squareIndex(static_cast<int>(rng() % 8) + 1, static_cast<int>(rng() % 8) + 1);
        const Button button = static_cast<Button>(rng() % 3);
        if (act < 6)
            clickSquare(s, index, button);
        else if (act < 9)
            clickBox(s, static_cast<int>(rng() % (s.box.size() + 2)) - 1, button);
        else if (rng() % 20 == 0)
            sweep(s);
        ASSERT_EQ(material(s), start) << "step " << step;
        ASSERT_EQ(s.holding(), !s.hold.empty());
        ASSERT_TRUE(std::is_sorted(s.box.entries().begin(), s.box.entries().end(), boxLess));
    }
}
