/*
 * Tests the text diagram format both ways. Banout writes a position as box-drawing rows with CR LF
 * line ends, with optional coordinate lines, a starred last move, a legend, captured-piece lines,
 * a side-to-move line and a flipped view. Banin and its helpers read such text, or hand-typed
 * variants, back onto a board. The Paste fixture feeds Banin's result through an Editor, as the
 * paste command does, and checks that only the board, side and box change, with the box recounted
 * from the board. Round trips cover every combination of option bits and seeded random boards,
 * from both sides.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "diagram/reader.h"
#include "diagram/writer.h"
#include "position/editor.h"
#include "said.h"
#include "testing.h"

using namespace pelmo;
using namespace pelmo::test;
using namespace std::literals;

namespace {

// Builds a Cell straight from a marker and a kind. Used where code() of a string cannot express
// the cell, such as a marker whose kind is itself a marker, zero, or a lone surrogate.
Cell piece(char32_t marker, char32_t kind) { return {marker, kind}; }

// A default Position with only the board set to the initial one; the box stays empty and no square
// was put down last.
Position initial() {
    Position s;
    s.ban = initialBan();
    return s;
}

// Each line with its CR LF.
std::u32string lines(std::initializer_list<std::u32string> ls) {
    // Ends every line, the last one included, with CR LF. Expectations whose final line has no
    // line end append that text without lines().
    std::u32string text;
    for (const auto& l : ls) text += l + U"\r\n";
    return text;
}

Options optionsFromBits(unsigned bits) {
    // Bits 1, 2 and 32 add the Text, Html and Wide coordinate styles; 4 sets star, 8 the legend,
    // 16 the captured lines. For example, 9 gives Text coordinates plus the legend. 0 to 63 covers
    // every combination, and 0 to 31 leaves Wide out.
    const auto style = [bits](unsigned bit, CoordinateStyle s) { return bits & bit ? s : CoordinateStyle::None; };
    return {.coordinates =
                style(1u, CoordinateStyle::Text) | style(2u, CoordinateStyle::Html) | style(32u, CoordinateStyle::Wide),
            .star = (bits & 4u) != 0,
            .legendTemplate = (bits & 8u) != 0,
            .captured = (bits & 16u) != 0};
}

const std::u32string Top = U"┌──┬──┬──┬──┬──┬──┬──┬──┐";
const std::u32string Sep = U"├──┼──┼──┼──┼──┼──┼──┼──┤";
const std::u32string Bottom = U"└──┴──┴──┴──┴──┴──┴──┴──┘";
const std::u32string TextLetters = U"　　a　　 b　　 c　　 d　　 e　　 f　　 g　　h";
const std::u32string HtmlLetters = U"　　 a　　　　b　　　 c　　　 d　　　　e　　　 f　　　　g　　　 h";
const std::u32string WideLetters = U"　　a　　b　　　c　　d　　　e　　f　　　g　　h";

}  // namespace

TEST(Banout, InitialPositionWithEveryOptionOff) {
    Position s = initial();
    const std::u32string expected =
        U"┌──┬──┬──┬──┬──┬──┬──┬──┐\r\n"
        U"│▼塔│▼騎│▼聖│▼女│▼王│▼聖│▼騎│▼塔│\r\n"
        U"├──┼──┼──┼──┼──┼──┼──┼──┤\r\n"
        U"│▼兵│▼兵│▼兵│▼兵│▼兵│▼兵│▼兵│▼兵│\r\n"
        U"├──┼──┼──┼──┼──┼──┼──┼──┤\r\n"
        U"│＿＿│＿＿│＿＿│＿＿│＿＿│＿＿│＿＿│＿＿│\r\n"
        U"├──┼──┼──┼──┼──┼──┼──┼──┤\r\n"
        U"│＿＿│＿＿│＿＿│＿＿│＿＿│＿＿│＿＿│＿＿│\r\n"
        U"├──┼──┼──┼──┼──┼──┼──┼──┤\r\n"
        U"│＿＿│＿＿│＿＿│＿＿│＿＿│＿＿│＿＿│＿＿│\r\n"
        U"├──┼──┼──┼──┼──┼──┼──┼──┤\r\n"
        U"│＿＿│＿＿│＿＿│＿＿│＿＿│＿＿│＿＿│＿＿│\r\n"
        U"├──┼──┼──┼──┼──┼──┼──┼──┤\r\n"
        U"│△兵│△兵│△兵│△兵│△兵│△兵│△兵│△兵│\r\n"
        U"├──┼──┼──┼──┼──┼──┼──┼──┤\r\n"
        U"│△塔│△騎│△聖│△女│△王│△聖│△騎│△塔│\r\n"
        U"└──┴──┴──┴──┴──┴──┴──┴──┘\r\n";
    // 459 = 17 lines × 27 characters: each frame or rank line is 1 + 8 × 3 = 25 characters, plus
    // CR and LF.
    ASSERT_EQ(expected.size(), 459u);
    EXPECT_EQ(Banout(s, {}), expected);
    // The lengths pin the spacing of the letter lines, which differs by style even though the
    // letters are the same.
    EXPECT_EQ(TextLetters.size(), 30u);
    EXPECT_EQ(HtmlLetters.size(), 39u);
}

// The fullwidth letters are written where the TEXT letters go, with the rank digits and the
// separators' spacing of the other two styles.
TEST(Banout, InitialPositionWithFullwidthLetters) {
    const Position s = initial();
    const std::u32string board =
        U"┌──┬──┬──┬──┬──┬──┬──┬──┐\r\n"
        U"│▼塔│▼騎│▼聖│▼女│▼王│▼聖│▼騎│▼塔│ 8\r\n"
        U"├──┼──┼──┼──┼──┼──┼──┼──┤　\r\n"
        U"│▼兵│▼兵│▼兵│▼兵│▼兵│▼兵│▼兵│▼兵│ 7\r\n"
        U"├──┼──┼──┼──┼──┼──┼──┼──┤　\r\n"
        U"│＿＿│＿＿│＿＿│＿＿│＿＿│＿＿│＿＿│＿＿│ 6\r\n"
        U"├──┼──┼──┼──┼──┼──┼──┼──┤　\r\n"
        U"│＿＿│＿＿│＿＿│＿＿│＿＿│＿＿│＿＿│＿＿│ 5\r\n"
        U"├──┼──┼──┼──┼──┼──┼──┼──┤　\r\n"
        U"│＿＿│＿＿│＿＿│＿＿│＿＿│＿＿│＿＿│＿＿│ 4\r\n"
        U"├──┼──┼──┼──┼──┼──┼──┼──┤　\r\n"
        U"│＿＿│＿＿│＿＿│＿＿│＿＿│＿＿│＿＿│＿＿│ 3\r\n"
        U"├──┼──┼──┼──┼──┼──┼──┼──┤\r\n"
        U"│△兵│△兵│△兵│△兵│△兵│△兵│△兵│△兵│ 2\r\n"
        U"├──┼──┼──┼──┼──┼──┼──┼──┤\r\n"
        U"│△塔│△騎│△聖│△女│△王│△聖│△騎│△塔│ 1\r\n"
        U"└──┴──┴──┴──┴──┴──┴──┴──┘\r\n";
    // A rank digit follows every rank line. The separators below ranks 8 to 4 end with a fullwidth
    // space, and the two below ranks 3 and 2 do not.
    EXPECT_EQ(Banout(s, {.coordinates = CoordinateStyle::Wide}),
              U"　　a　　b　　　c　　d　　　e　　f　　　g　　h\r\n" + board);

    const std::u32string everything =
        U"黒▼　取った駒：\r\n"
        U"　　a　　b　　　c　　d　　　e　　f　　　g　　h\r\n"
        U"┌──┬──┬──┬──┬──┬──┬──┬──┐\r\n"
        U"│▼塔│▼騎│▼聖│▼女│▼王│▼聖│▼騎│▼塔│ 8　最終手には\r\n"
        U"├──┼──┼──┼──┼──┼──┼──┼──┤　　★☆を\r\n"
        U"│▼兵│▼兵│▼兵│▼兵│▼兵│▼兵│▼兵│▼兵│ 7　兵－ポーン\r\n"
        U"├──┼──┼──┼──┼──┼──┼──┼──┤　　騎－ナイト\r\n"
        U"│＿＿│＿＿│＿＿│＿＿│＿＿│＿＿│＿＿│＿＿│ 6　聖－ビショップ\r\n"
        U"├──┼──┼──┼──┼──┼──┼──┼──┤　　塔－ルーク\r\n"
        U"│＿＿│＿＿│＿＿│＿＿│＿＿│＿＿│＿＿│＿＿│ 5　女－クイーン\r\n"
        U"├──┼──┼──┼──┼──┼──┼──┼──┤　　王－キング\r\n"
        U"│＿＿│＿＿│＿＿│＿＿│＿＿│＿＿│＿＿│＿＿│ 4\r\n"
        U"├──┼──┼──┼──┼──┼──┼──┼──┤　　成兵は　◇女　◆騎\r\n"
        U"│＿＿│＿＿│＿＿│＿＿│＿＿│＿＿│＿＿│＿＿│ 3　のように表示\r\n"
        U"├──┼──┼──┼──┼──┼──┼──┼──┤\r\n"
        U"│△兵│△兵│△兵│△兵│△兵│△兵│△兵│△兵│ 2\r\n"
        U"├──┼──┼──┼──┼──┼──┼──┼──┤\r\n"
        U"│△塔│△騎│△聖│△女│△王│△聖│△騎│△塔│ 1\r\n"
        U"└──┴──┴──┴──┴──┴──┴──┴──┘\r\n"
        U"白△　取った駒：";
    // With every option on, the captured lines wrap the diagram and the legend fills the right of
    // ranks 8 to 3. White's empty captured line is last and has no line end.
    EXPECT_EQ(Banout(s, {.coordinates = CoordinateStyle::Wide, .star = true, .legendTemplate = true, .captured = true}),
              everything);
    EXPECT_EQ(WideLetters.size(), 27u);
}

// A small position with the white pawn-born queen on d4 put down last.
struct WriterCase {
    const char* name;
    Options options;
    bool fullBox;
    std::u32string expected;
};

// Lets googletest name a failing case by its name instead of printing its bytes.
void PrintTo(const WriterCase& c, std::ostream* os) { *os << c.name; }

class BanoutOptions : public ::testing::TestWithParam<WriterCase> {};

namespace {

const std::u32string R8 = U"│＿＿│＿＿│＿＿│＿＿│▼王│＿＿│＿＿│＿＿│";
const std::u32string Empty = U"│＿＿│＿＿│＿＿│＿＿│＿＿│＿＿│＿＿│＿＿│";
const std::u32string R4 = U"│＿＿│＿＿│＿＿│◇女│＿＿│＿＿│＿＿│＿＿│";
const std::u32string R4Star = U"│＿＿│＿＿│＿＿│☆女│＿＿│＿＿│＿＿│＿＿│";
const std::u32string R2 = U"│▼兵│＿＿│＿＿│＿＿│＿＿│＿＿│＿＿│＿＿│";
const std::u32string R1 = U"│＿＿│＿＿│＿＿│＿＿│△王│＿＿│＿＿│＿＿│";

// Four pieces, with d4 put down last. The full box holds three △兵 and a △塔, which Black's line
// shows as "塔、兵３". It also holds a ▼女 and two ▼兵, which White's line shows as "女、兵２". The ◇兵 and
// ◆騎 in the box appear on neither line.
Position smallPosition(bool fullBox) {
    Position s = with({{"e8", U"▼王"}, {"d4", U"◇女"}, {"a2", U"▼兵"}, {"e1", U"△王"}});
    s.last = sq("d4");
    if (fullBox) s.box = boxOf({U"△兵", U"▼兵", U"◇兵", U"△塔", U"▼女", U"△兵", U"◆騎", U"▼兵", U"△兵"});
    return s;
}

// Plain is the bare 17-line diagram. WithCoordinates adds each rank's digit and the fullwidth
// space after the separators below ranks 8 to 4.
const std::u32string Plain =
    lines({Top, R8, Sep, Empty, Sep, Empty, Sep, Empty, Sep, R4, Sep, Empty, Sep, R2, Sep, R1, Bottom});
const std::u32string WithCoordinates =
    lines({Top, R8 + U" 8", Sep + U"　", Empty + U" 7", Sep + U"　", Empty + U" 6", Sep + U"　", Empty + U" 5",
           Sep + U"　", R4 + U" 4", Sep + U"　", Empty + U" 3", Sep, R2 + U" 2", Sep, R1 + U" 1", Bottom});

}  // namespace

TEST_P(BanoutOptions, WritesExactlyTheseCharacters) {
    const WriterCase& c = GetParam();
    Position s = smallPosition(c.fullBox);
    EXPECT_EQ(Banout(s, c.options), c.expected);
}

// Each case is named by its name field. In the Everything case the legend follows the rank digit,
// and its separator lines gain a second fullwidth space to line up with the digit.
INSTANTIATE_TEST_SUITE_P(
    SmallPosition, BanoutOptions,
    ::testing::Values(
        WriterCase{"NoOptions", {}, true, Plain},
        WriterCase{"Text", {.coordinates = CoordinateStyle::Text}, false, lines({TextLetters}) + WithCoordinates},
        WriterCase{"Html", {.coordinates = CoordinateStyle::Html}, false, lines({HtmlLetters}) + WithCoordinates},
        WriterCase{"TextAndHtml",
                   {.coordinates = CoordinateStyle::Text | CoordinateStyle::Html},
                   false,
                   lines({TextLetters, HtmlLetters}) + WithCoordinates},
        WriterCase{"Wide", {.coordinates = CoordinateStyle::Wide}, false, lines({WideLetters}) + WithCoordinates},
        // Only a hand-edited settings file checks more than one style; each line keeps its place.
        WriterCase{"EveryStyle",
                   {.coordinates = CoordinateStyle::Text | CoordinateStyle::Html | CoordinateStyle::Wide},
                   false,
                   lines({TextLetters, WideLetters, HtmlLetters}) + WithCoordinates},
        WriterCase{
            "Star",
            {.star = true},
            false,
            lines({Top, R8, Sep, Empty, Sep, Empty, Sep, Empty, Sep, R4Star, Sep, Empty, Sep, R2, Sep, R1, Bottom})},
        WriterCase{
            "Template",
            {.legendTemplate = true},
            false,
            lines({Top, R8 + U"　最終手には", Sep + U"　★☆を", Empty + U"　兵－ポーン", Sep + U"　騎－ナイト",
                   Empty + U"　聖－ビショップ", Sep + U"　塔－ルーク", Empty + U"　女－クイーン", Sep + U"　王－キング",
                   R4, Sep + U"　成兵は　◇女　◆騎", Empty + U"　のように表示", Sep, R2, Sep, R1, Bottom})},
        WriterCase{
            "CapturedEmptyBox", {.captured = true}, false, lines({U"黒▼　取った駒："}) + Plain + U"白△　取った駒："},
        WriterCase{"CapturedFullBox",
                   {.captured = true},
                   true,
                   lines({U"黒▼　取った駒：塔、兵３"}) + Plain + lines({U"白△　取った駒：女、兵２"})},
        WriterCase{"Everything",
                   {.coordinates = CoordinateStyle::Text, .star = true, .legendTemplate = true, .captured = true},
                   true,
                   lines({U"黒▼　取った駒：塔、兵３",
                          TextLetters,
                          Top,
                          R8 + U" 8　最終手には",
                          Sep + U"　　★☆を",
                          Empty + U" 7　兵－ポーン",
                          Sep + U"　　騎－ナイト",
                          Empty + U" 6　聖－ビショップ",
                          Sep + U"　　塔－ルーク",
                          Empty + U" 5　女－クイーン",
                          Sep + U"　　王－キング",
                          R4Star + U" 4",
                          Sep + U"　　成兵は　◇女　◆騎",
                          Empty + U" 3　のように表示",
                          Sep,
                          R2 + U" 2",
                          Sep,
                          R1 + U" 1",
                          Bottom,
                          U"白△　取った駒：女、兵２"})}),
    [](const auto& info) { return std::string(info.param.name); });

struct CellCase {
    Cell cell;
    std::optional<Square> last;
    bool star;
    std::u32string expected;
};

// chikan writes a cell's marker and kind followed by the separator. The star applies only when the
// star flag is set and the square is the one put down last (e4 here). ▼ and ◆ become ★, △ and ◇
// become ☆, and an empty cell is two low lines.
TEST(Chikan, StarReplacesTheMarkerOfThePiecePutDownLast) {
    const CellCase cases[] = {
        {{}, sq("e4"), true, U"＿＿│"},
        {code(U"△兵"), sq("e4"), true, U"☆兵│"},
        {code(U"◆騎"), sq("e4"), true, U"★騎│"},
        {code(U"◇女"), sq("e4"), true, U"☆女│"},
        {code(U"▼王"), sq("e4"), true, U"★王│"},
        {code(U"▼王"), sq("d5"), true, U"▼王│"},
        {code(U"▼王"), sq("d4"), true, U"▼王│"},
        {code(U"◆騎"), sq("e4"), false, U"◆騎│"},
        {code(U"△兵"), std::nullopt, true, U"△兵│"},
        // The low line, the one marker besides the sides that a paste can bring, is written as
        // itself, never starred; a marker nothing brings is left out.
        {code(U"＿兵"), sq("e4"), true, U"＿兵│"},
        {code(U"＿兵"), sq("d4"), false, U"＿兵│"},
        {piece(U'x', U'兵'), sq("e4"), true, U"兵│"},
    };
    for (const CellCase& c : cases) {
        Position s;
        // Each case uses a fresh Position holding only e4, so nothing else can affect the cell.
        s.ban[sq("e4")] = c.cell;
        s.last = c.last;
        EXPECT_EQ(chikan(s, sq("e4"), c.star), c.expected)
            << ::testing::PrintToString(c.cell) << " last " << ::testing::PrintToString(c.last);
    }
}

struct CapturedCase {
    std::vector<std::u32string_view> box;
    std::u32string black, white;
};

// Each side's line lists the other side's pieces in the box, in the order king, queen, rook,
// bishop, knight, pawn, then unknown kinds. A count of 2 to 9 is written as a fullwidth digit; for
// example, nine ▼兵 and a ▼女 give "女、兵９". White's line has a line end only when the box is not
// empty.
TEST(Getkoma, ListsTheOtherSidesPiecesWithRunLengths) {
    const std::vector<std::u32string_view> tenPawns(10, U"▼兵");
    const CapturedCase cases[] = {
        {{}, U"黒▼　取った駒：\r\n", U"白△　取った駒："},
        // Pawn-born pieces get into the box only by the sweep; they were not captured.
        {{U"◇女", U"◆騎"}, U"黒▼　取った駒：\r\n", U"白△　取った駒：\r\n"},
        {{U"△騎", U"△兵", U"△騎", U"△王", U"△塔", U"△女", U"△塔", U"△聖", U"△x"},
         U"黒▼　取った駒：王、女、塔２、聖、騎２、兵、x\r\n",
         U"白△　取った駒：\r\n"},
        {{U"▼兵", U"▼兵", U"▼兵", U"▼兵", U"▼兵", U"▼兵", U"▼兵", U"▼兵", U"▼兵", U"▼女"},
         U"黒▼　取った駒：\r\n",
         U"白△　取った駒：女、兵９\r\n"},
        {tenPawns, U"黒▼　取った駒：\r\n", U"白△　取った駒：兵\r\n"},  // no digit past nine
    };
    for (const CapturedCase& c : cases) {
        PieceBox box;
        for (auto e : c.box) box.add(code(e));
        EXPECT_EQ(getkoma(box, Side::Black), c.black);
        EXPECT_EQ(getkoma(box, Side::White), c.white);
    }
}

// Hand-typed forms fold: ▲ and ★ to ▼, ☆ and ▽ to △, 卒 to 兵, 城 to 塔, 僧 to 聖. One or two low lines
// read as empty. A lone marker is kept as the kind after ▼.
TEST(Chikan2, FoldsHandTypedMarkersAndKinds) {
    const std::pair<std::u32string_view, std::u32string> cases[] = {
        {U"▲卒", U"▼兵"}, {U"★兵", U"▼兵"},   {U"▼兵", U"▼兵"}, {U"☆城", U"△塔"}, {U"▽塔", U"△塔"},
        {U"△僧", U"△聖"}, {U"◇女", U"◇女"},   {U"◆騎", U"◆騎"}, {U"＿＿", U""},   {U"＿", U""},
        {U"▼x", U"▼x"},   {U"＿兵", U"＿兵"}, {U"★", U"▼★"},    {U"▲", U"▼▲"},    {U"", U""},
    };
    for (const auto& [kom, expected] : cases)
        EXPECT_EQ(chikan2(kom).text(), expected) << "cell text of size " << kom.size();
    // A zero kind character after a marker gives an empty cell.
    EXPECT_TRUE(chikan2(U"\0兵"sv).empty());
}

// A paste into an editor with a position, a hand, squares clicked and put down last,
// and a box that the paste must rebuild.
class Paste : public ::testing::Test {
protected:
    // The hand, selection and last square are set so expectSuccess can show a paste leaves them
    // alone. The box holds entries matching nothing on the board, so it must be rebuilt.
    Paste() {
        s.ban = initialBan();
        s.hold = Held{code(U"△女"), FromBox{}};
        s.sel = sq("c6");
        s.last = sq("b5");
        s.box = boxOf({U"▼騎", U"x!"});
    }

    // Reads `text` onto `s` as the paste command does, through the editor.
    ActResult paste(std::u32string_view text) {
        Editor editor(s);
        // Banin reads the text against the current position; the editor then applies the result.
        const ActResult r = editor.paste(Banin(text, s));
        s = editor.position();
        return r;
    }

    void expectSuccess(const ActResult& r) const {
        EXPECT_EQ(said(r), U"クリップボードから転送完了");
        EXPECT_TRUE(r.redraw);
        EXPECT_EQ(s.hold, (Held{code(U"△女"), FromBox{}}));
        EXPECT_EQ(s.sel, sq("c6"));
        EXPECT_EQ(s.last, sq("b5"));
        // The expected box is what komacheck derives from the pasted board alone.
        Position rebuilt;
        rebuilt.ban = s.ban;
        komacheck(rebuilt);
        EXPECT_EQ(boxTexts(s.box), boxTexts(rebuilt.box)) << "the box counts only the board";
    }

    Position s;
};

TEST_F(Paste, ReadsBackEveryWriterVariant) {
    // The board includes an unknown kind on h1, and the box has entries that the paste must
    // discard.
    Position source =
        with({{"e8", U"▼王"}, {"d4", U"◇女"}, {"f5", U"◆騎"}, {"a2", U"▼兵"}, {"e1", U"△王"}, {"h1", U"△x"}});
    source.box = boxOf({U"△兵", U"△兵", U"▼女"});
    source.last = sq("d4");
    for (unsigned bits = 0; bits < 64; ++bits) {
        const Options options = optionsFromBits(bits);
        Ban expected = source.ban;
        // With the star on, d4 is written as ☆女, which reads back as △女, so the expected board
        // changes there.
        if (options.star) expected[sq("d4")] = code(U"△女");
        std::u32string text = Banout(source, options);
        expectSuccess(paste(text));
        EXPECT_EQ(s.ban, expected) << "options " << bits;

        // The fullwidth vertical line is accepted as a separator too. The board is reset first, so
        // this paste must overwrite every square.
        std::replace(text.begin(), text.end(), U'│', U'｜');
        s.ban = initialBan();
        paste(text);
        EXPECT_EQ(s.ban, expected) << "options " << bits << " drawn with ｜";
    }
}

TEST_F(Paste, InitialPositionComesBackWithAnEmptyBox) {
    Position source = initial();
    // The board is cleared, so every piece of the initial position must come from the paste; with
    // all pieces on the board, the recounted box is empty.
    s.ban = {};
    expectSuccess(
        paste(Banout(source, {.coordinates = CoordinateStyle::Html, .legendTemplate = true, .captured = true})));
    EXPECT_EQ(s.ban, initialBan());
    EXPECT_TRUE(s.box.empty());
}

TEST_F(Paste, FillsFromA8InReadingOrderAndKeepsTheRest) {
    // The cell holding only a space takes no square, and the line break does not start a new rank:
    // ＿＿ lands on d8 and ▼王 on e8.
    expectSuccess(paste(U"│▲卒｜☆城│ │△僧\r\n│＿＿│▼王"));
    EXPECT_EQ(s.ban[sq("a8")], code(U"▼兵"));
    EXPECT_EQ(s.ban[sq("b8")], code(U"△塔"));
    EXPECT_EQ(s.ban[sq("c8")], code(U"△聖"));
    EXPECT_TRUE(s.ban[sq("d8")].empty());
    EXPECT_EQ(s.ban[sq("e8")], code(U"▼王"));
    EXPECT_EQ(s.ban[sq("f8")], code(U"▼聖")) << "squares beyond the last cell keep their pieces";
    EXPECT_EQ(s.ban[sq("e1")], code(U"△王"));
}

TEST_F(Paste, IgnoresCellsAfterTheSixtyFourth) {
    std::u32string text;
    // 64 cells of ◆女 fill a8 to h1; the two cells after them change nothing.
    for (int i = 0; i < 64; ++i) text += U"│◆女";
    text += U"│△王│▼王";
    expectSuccess(paste(text));
    for (const Square square : allSquares) EXPECT_EQ(s.ban[square], code(U"◆女")) << square.index();
}

TEST_F(Paste, TableWithoutCellsStillRebuildsTheBox) {
    // The separators let Banin accept the text even though it holds no cells, so the board stays
    // initial and the box is recounted as empty.
    expectSuccess(paste(U"名前│点数\r\n太郎│ 10│\r\n│"));
    EXPECT_EQ(s.ban, initialBan());
    EXPECT_TRUE(s.box.empty());
}

TEST_F(Paste, TextWithoutSeparatorChangesNothing) {
    const Position before = s;
    for (std::u32string_view text : {U""sv, U"▼王 ▼女 ┌──┐"sv, U"＿＿▼兵"sv}) {
        // Without a separator Banin gives nothing, and the paste reports failure with no redraw
        // and no box change.
        EXPECT_EQ(Banin(text, s), std::nullopt);
        const ActResult r = paste(text);
        EXPECT_EQ(said(r), U"クリップボードから転送失敗");
        EXPECT_FALSE(r.redraw);
        EXPECT_FALSE(r.boxChanged);
        EXPECT_EQ(s, before);
    }
}

// A single "＿" typed for an empty square must not swallow the separator after it, or
// every later cell would land one square too early.
TEST_F(Paste, LoneLowLineIsAnEmptySquare) {
    expectSuccess(paste(U"│▼王│＿│▼女│＿"));
    EXPECT_EQ(s.ban[sq("a8")], code(U"▼王"));
    EXPECT_TRUE(s.ban[sq("b8")].empty());
    EXPECT_EQ(s.ban[sq("c8")], code(U"▼女"));
    EXPECT_TRUE(s.ban[sq("d8")].empty());
    EXPECT_EQ(s.ban[sq("e8")], code(U"▼王"));
}

// The copy of a pasted low-line cell keeps its marker, so pasting the copy back leaves every
// square where it was.
TEST_F(Paste, LowLineCellReadsBackFromItsCopy) {
    // The low-line marker is stored as typed. Rounds 0 to 31 leave Wide out, and with the star on
    // nothing changes, because b5, the square put down last, is empty.
    expectSuccess(paste(U"│＿兵│▼王│△王│"));
    const Position pasted = s;
    EXPECT_EQ(pasted.ban[sq("a8")], code(U"＿兵"));
    EXPECT_EQ(pasted.ban[sq("c8")], code(U"△王"));
    for (unsigned bits = 0; bits < 32; ++bits) {
        s.ban = initialBan();
        expectSuccess(paste(Banout(pasted, optionsFromBits(bits))));
        EXPECT_EQ(s.ban, pasted.ban) << "options " << bits;
    }
}

TEST_F(Paste, OneCharacterCells) {
    expectSuccess(paste(U"│▼"));
    // A cell that ends after one character takes that character as both its marker and its kind.
    EXPECT_EQ(s.ban[sq("a8")], piece(U'▼', U'▼'));
    expectSuccess(paste(U"│△兵│"));
    EXPECT_EQ(s.ban[sq("a8")], code(U"△兵"));
    EXPECT_EQ(s.ban[sq("b8")], code(U"▼騎"));
    // Cut short by a separator, a cell is its one character, and the next cell is still read.
    expectSuccess(paste(U"│▲│◆女"));
    // A cut-short ▲ still folds its marker to ▼, but its kind is the raw ▲.
    EXPECT_EQ(s.ban[sq("a8")], piece(U'▼', U'▲'));
    EXPECT_EQ(s.ban[sq("b8")], code(U"◆女"));
}

TEST_F(Paste, StoresAnyCharacterAfterAnAcceptedLead) {
    std::u32string text = U"│▼\U0001F600│△";
    text += char32_t{0};
    text += U"│◆";
    text += char32_t{0xD800};
    text += U"│◇\uFFFD│★";
    text += char32_t{0x7FFFFFFF};
    text += U"|▼兵";  // an ASCII bar is no separator
    text += char32_t{0xFFFFFFFF};
    text += U"│▽";
    // After an accepted lead, the next character is stored whatever its value: zero, a lone
    // surrogate, U+FFFD or a value beyond Unicode. The ASCII bar is not a separator, so the rest
    // of the e8 cell, up to the next │, is skipped, and g8 keeps its initial ▼騎.
    expectSuccess(paste(text));
    EXPECT_EQ(s.ban[sq("a8")], piece(U'▼', U'\U0001F600'));
    EXPECT_EQ(s.ban[sq("b8")], piece(U'△', 0));
    EXPECT_EQ(s.ban[sq("c8")], piece(U'◆', 0xD800));
    EXPECT_EQ(s.ban[sq("d8")], piece(U'◇', U'\uFFFD'));
    EXPECT_EQ(s.ban[sq("e8")], piece(U'▼', 0x7FFFFFFF));
    EXPECT_EQ(s.ban[sq("f8")], piece(U'△', U'▽'));
    EXPECT_EQ(s.ban[sq("g8")], code(U"▼騎"));
}

TEST(SideToMove, TheCopyEndsWithTheSideOnALineOfItsOwn) {
    Position black = smallPosition(false);
    black.toMove = Side::Black;
    // The side-to-move line comes last, after the diagram's final CR LF.
    EXPECT_EQ(Banout(black, {.sideToMove = true}), Plain + U"黒番\r\n");
    EXPECT_EQ(Banout(smallPosition(false), {.sideToMove = true}), Plain + U"白番\r\n");
    // White's empty captured-piece line has no line end of its own.
    EXPECT_EQ(Banout(black, {.captured = true, .sideToMove = true}),
              lines({U"黒▼　取った駒："}) + Plain + U"白△　取った駒：\r\n黒番\r\n");
    EXPECT_EQ(Banout(smallPosition(true), {.captured = true, .sideToMove = true}),
              lines({U"黒▼　取った駒：塔、兵３"}) + Plain + lines({U"白△　取った駒：女、兵２", U"白番"}));
    EXPECT_EQ(Banout(black, {}), Plain) << "unchecked, the copy is as it always was";
}

TEST(SideToMove, APasteTakesItFromALineThatNamesIt) {
    const std::pair<std::u32string_view, std::optional<Side>> cases[] = {
        {U"白番", Side::White},
        {U"黒番", Side::Black},
        {U"白先", Side::White},
        {U"　黒先 \t", Side::Black},
        {U"問題\r\n黒番\r\n│", Side::Black},
        {U"黒番\n白番", Side::White},  // the last one counts
        {U"黒番です", std::nullopt},
        {U"白 番", std::nullopt},
        {U"", std::nullopt},
        {U"\r\n\r\n", std::nullopt},
    };
    // A line counts only if, after trimming spaces, fullwidth spaces and tabs, it is exactly one
    // of the four forms. When several lines match, the last one wins.
    for (const auto& [text, side] : cases) EXPECT_EQ(sideToMoveLine(text), side) << std::u32string(text).size();

    Position white = smallPosition(false);
    Position black = white;
    black.toMove = Side::Black;
    EXPECT_EQ(Banin(Banout(black, {.sideToMove = true}), white)->toMove, Side::Black);
    EXPECT_EQ(Banin(Banout(white, {.sideToMove = true}), black)->toMove, Side::White);
    // Without a side line, the side to move comes from the position passed to Banin.
    EXPECT_EQ(Banin(Banout(white, {}), black)->toMove, Side::Black) << "no line: the side stays";
    EXPECT_EQ(Banin(U"黒番", white), std::nullopt) << "a side alone is no diagram";
}

namespace {

// The initial position's rank lines seen from Black's side: rank 1 on top, h to a.
const std::u32string FlippedR1 = U"│△塔│△騎│△聖│△王│△女│△聖│△騎│△塔│";
const std::u32string FlippedR2 = U"│△兵│△兵│△兵│△兵│△兵│△兵│△兵│△兵│";
const std::u32string FlippedR7 = U"│▼兵│▼兵│▼兵│▼兵│▼兵│▼兵│▼兵│▼兵│";
const std::u32string FlippedR8 = U"│▼塔│▼騎│▼聖│▼王│▼女│▼聖│▼騎│▼塔│";
const std::u32string TextLettersReversed = U"　　h　　 g　　 f　　 e　　 d　　 c　　 b　　a";
const std::u32string HtmlLettersReversed = U"　　 h　　　　g　　　 f　　　 e　　　　d　　　 c　　　　b　　　 a";

}  // namespace

TEST(FlippedBanout, WritesTheBoardFromBlacksSide) {
    const Position s = initial();
    // Without coordinates the letters alone say which side the board is seen from.
    EXPECT_EQ(Banout(s, {.flipped = true}),
              lines({TextLettersReversed, Top, FlippedR1, Sep, FlippedR2, Sep, Empty, Sep, Empty, Sep, Empty, Sep,
                     Empty, Sep, FlippedR7, Sep, FlippedR8, Bottom}));
    // Flipped, the digits run 1 to 8 down the board, and the fullwidth spaces go after the first
    // five separators from the top, now those below ranks 1 to 5.
    EXPECT_EQ(Banout(s, {.coordinates = CoordinateStyle::Text, .flipped = true}),
              lines({TextLettersReversed, Top, FlippedR1 + U" 1", Sep + U"　", FlippedR2 + U" 2", Sep + U"　",
                     Empty + U" 3", Sep + U"　", Empty + U" 4", Sep + U"　", Empty + U" 5", Sep + U"　", Empty + U" 6",
                     Sep, FlippedR7 + U" 7", Sep, FlippedR8 + U" 8", Bottom}));
    EXPECT_TRUE(
        Banout(s, {.coordinates = CoordinateStyle::Html, .flipped = true}).starts_with(HtmlLettersReversed + U"\r\n┌"));
    const std::u32string wide = Banout(s, {.coordinates = CoordinateStyle::Wide, .flipped = true});
    EXPECT_TRUE(wide.starts_with(U"　　h　　g　　　f　　e　　　d　　c　　　b　　a\r\n┌"));
    EXPECT_EQ(Banin(wide, Position{})->ban, s.ban) << "the reversed letters tell the reader the side";
    // The legend stays where it stands, beside the top rows.
    EXPECT_TRUE(Banout(s, {.legendTemplate = true, .flipped = true})
                    .starts_with(lines({TextLettersReversed, Top, FlippedR1 + U"　最終手には"})));
}

TEST(FlippedBanout, CapturedLinesSwapPlacesAndTheStarStays) {
    Position full = smallPosition(true);
    // Flipped, White's captured line goes on top and Black's at the bottom; the bottom line has no
    // line end when its list is empty.
    EXPECT_EQ(
        Banout(full, {.captured = true, .flipped = true}),
        lines({U"白△　取った駒：女、兵２"}) + Banout(full, {.flipped = true}) + lines({U"黒▼　取った駒：塔、兵３"}));
    Position empty = smallPosition(false);
    EXPECT_EQ(Banout(empty, {.captured = true, .flipped = true}),
              lines({U"白△　取った駒："}) + Banout(empty, {.flipped = true}) + U"黒▼　取った駒：");
    const std::u32string starred = Banout(full, {.star = true, .flipped = true});
    // From Black's side d4 is the fifth cell from the left: h, g, f, e, d.
    EXPECT_NE(starred.find(U"│＿＿│＿＿│＿＿│＿＿│☆女│＿＿│＿＿│＿＿│"), std::u32string::npos)
        << "d4 is the fifth from h";
}

TEST(FlippedBanin, OrientationComesFromTheText) {
    const std::pair<std::u32string, bool> cases[] = {
        {U"│▼王│", false},
        {U"　　h　　 g　　 f　　 e　　 d　　 c　　 b　　a\r\n│▼王│", true},
        {U"　　 h　　　　g　　　 f　　　 e　　　　d　　　 c　　　　b　　　 a\r\n│▼王│", true},
        {U"h g f e d c b a\n│▼王│", true},
        {U"　　a　　 b　　 c　　 d　　 e　　 f　　 g　　h\r\n│▼王│", false},
        {U"│▼王│＿＿│ 1\r\n", true},
        {U"│▼王│＿＿│ 1　最終手には\r\n", true},
        {U"│▼王│＿＿│ 8\r\n│＿＿│ 1", false},  // only the first rank line counts
        {U"│▼王│＿＿│ 12\r\n", false},
        {U"│▼王│ 1", true},                      // a partial rank
        {U"│▼王│\r\nhgfedcba\r\n│△王│", false},  // letters below the first rank line are just text
    };
    // Orientation comes from a reversed letter line above the board, in text, Html or spaced ASCII
    // form, or from " 1" after the first rank line. " 12" is no digit 1, and letters below the
    // first rank line do not count.
    for (const auto& [text, flipped] : cases) {
        const std::optional<Position> p = Banin(text, Position{});
        ASSERT_TRUE(p.has_value());
        EXPECT_EQ(p->ban[sq(flipped ? "h1" : "a8")], code(U"▼王")) << (flipped ? "flipped: " : "") << text.size();
    }
}

// A line of letters turns the reading only when it is the eight file letters reversed, nothing
// more and nothing less: a web link or a word above a diagram leaves it as it is.
TEST(FlippedBanin, OnlyTheReversedFileLettersTurnTheReading) {
    for (const std::u32string_view line : {U"https://example.org/board", U"h", U"hgfedcb", U"hgfedcbaa", U"hello",
                                           U"h g f e d c b a x", U"abcdefgh", U"hgfedcab"}) {
        // Each line is followed by a rank line with no digit, so the letter line is the only
        // possible hint; none of these turns the board.
        const std::optional<Position> p = Banin(std::u32string(line) + U"\r\n│▼王│", Position{});
        ASSERT_TRUE(p.has_value());
        EXPECT_EQ(p->ban[sq("a8")], code(U"▼王")) << test::utf8(line);
    }
}

// The board is turned only when its hints agree; hints that disagree leave it as White sees it.
TEST(FlippedBanin, HintsThatDisagreeLeaveTheBoardUnturned) {
    const std::u32string reversed = TextLettersReversed + U"\r\n", letters = U"abcdefgh\r\n";
    const std::u32string up = U"│▼王│ 1\r\n│＿＿│ 2\r\n", down = U"│▼王│ 8\r\n│＿＿│ 7\r\n";
    const std::u32string plain = U"│▼王│\r\n│＿＿│\r\n";
    const std::pair<std::u32string, bool> cases[] = {
        {reversed + up, true},
        {reversed + plain, true},
        {up, true},
        {reversed + down, false},
        {letters + up, false},
        {reversed + U"│▼王│ 1\r\n│＿＿│ 3\r\n", false},  // digits that do not run in order
        {reversed + U"│▼王│ 1\r\n│＿＿│\r\n", false},    // a rank line without its digit
        {letters + plain, false},
        {down, false},
    };
    // Every hint present must point the same way. The digits must also run in order, and once one
    // rank line carries a digit the next must too; otherwise the board stays as White sees it.
    for (const auto& [text, flipped] : cases) {
        const std::optional<Position> p = Banin(text, Position{});
        ASSERT_TRUE(p.has_value());
        EXPECT_EQ(p->ban[sq(flipped ? "h1" : "a8")], code(U"▼王")) << (flipped ? "flipped: " : "") << utf8(text);
    }
}

// A copy from Black's side without coordinates comes back as it was, castling rights and all.
TEST(FlippedBanin, ACopyFromBlacksSideWithoutCoordinatesReadsBack) {
    const Position s = initial();
    const std::optional<Position> read = Banin(Banout(s, {.flipped = true}), Position{});
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->ban, s.ban);
    EXPECT_EQ(read->castling, s.castling);
    // Fixed seed so failures repeat. Coordinates are forced off, so the reversed letter line is
    // the only orientation hint.
    std::mt19937 random(45);
    for (int round = 0; round < 300; ++round) {
        Position source;
        source.ban = randomBoard(random);
        Options options = optionsFromBits(static_cast<unsigned>(random()) & ~4u);  // no star: it changes a marker
        options.flipped = true;
        options.coordinates = CoordinateStyle::None;
        ASSERT_EQ(Banin(Banout(source, options), Position{})->ban, source.ban) << "round " << round;
    }
}

TEST(FlippedBanin, ACopyFromEitherSideReadsBackToTheSameBoard) {
    std::mt19937 random(44);
    for (int round = 0; round < 300; ++round) {
        Position source;
        source.ban = randomBoard(random);
        Options options = optionsFromBits(static_cast<unsigned>(random()) & ~4u);  // no star: it changes a marker
        // The seed differs from the test above; odd rounds are flipped.
        options.flipped = round % 2 == 1;
        // Only the coordinates tell a reader which side a diagram is seen from.
        if (options.flipped && !has(options.coordinates, CoordinateStyle::Html))
            options.coordinates = options.coordinates | CoordinateStyle::Text;
        // Html or Text is added for flipped rounds, so a flipped round with only Wide coordinates
        // also gets Text.
        const std::optional<Position> read = Banin(Banout(source, options), Position{});
        ASSERT_TRUE(read.has_value());
        ASSERT_EQ(read->ban, source.ban) << "round " << round;
    }
}
