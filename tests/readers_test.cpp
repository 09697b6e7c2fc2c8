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
    p.ban[sq("a1")] = code(U"△王");
    p.hold = Held{code(U"▼女"), FromBox{}};
    p.box = boxOf({U"△騎"});
    p.sel = sq("c3");
    p.last = sq("a1");
    p.toMove = Side::Black;
    return p;
}

struct FormCase {
    const char* name;
    std::u32string text;
    std::u32string fen;  // what the position read writes as FEN
};

void PrintTo(const FormCase& c, std::ostream* os) { *os << c.name; }

class ReadForm : public ::testing::TestWithParam<FormCase> {};

TEST_P(ReadForm, GivesThisPosition) {
    const FormCase& c = GetParam();
    const Reading read = readPosition(c.text, onto());
    ASSERT_TRUE(read.position.has_value()) << utf8(c.text);
    EXPECT_EQ(utf8(writeFen(*read.position).text), utf8(c.fen));
    EXPECT_TRUE(read.unplayable.empty());
    // The hand and the squares clicked and put down last stay; the box counts the board alone.
    EXPECT_EQ(read.position->hold, onto().hold);
    EXPECT_EQ(read.position->sel, onto().sel);
    EXPECT_EQ(read.position->last, onto().last);
    Position rebuilt;
    rebuilt.ban = read.position->ban;
    komacheck(rebuilt);
    EXPECT_EQ(read.position->box, rebuilt.box);
}

constexpr std::u32string_view E4 = U"rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1";
constexpr std::u32string_view E4NoPassant = U"rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1";

std::u32string operator""_u(const char32_t* text, std::size_t size) { return {text, size}; }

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
        FormCase{"FenInAPostDrawnWithBars", U"│次の一手│\n" + std::u32string(E4) + U"\n│ │", std::u32string(E4)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Readers, PelmosOwnDiagramComesFirst) {
    Position source;
    source.ban = initialBan();
    const std::u32string text = Banout(source, {}) + std::u32string(E4);
    const Reading read = readPosition(text, onto());
    ASSERT_TRUE(read.position.has_value());
    EXPECT_EQ(read.position->ban, initialBan());
    EXPECT_EQ(read.position->toMove, Side::Black) << "the diagram names no side: it stays";
}

TEST(Readers, ABarredTextThatNoReaderTakesIsReadWithNothingChanged) {
    const Reading read = readPosition(U"名前 │ 棋力\n太郎 │ 初段", onto());
    ASSERT_TRUE(read.position.has_value());
    EXPECT_EQ(read.position->ban, onto().ban);
    EXPECT_EQ(read.position->toMove, onto().toMove);
    EXPECT_TRUE(read.unplayable.empty());
}

TEST(Readers, RefusesWhatHoldsNoPosition) {
    for (const std::u32string_view text :
         {U""_u, U"no position here"_u, U"8/8/8/8/8/8/8 w - - 0 1"_u, U"https://example.org/editor/8/8/8/8/8/8/8"_u}) {
        const Reading read = readPosition(text, onto());
        EXPECT_EQ(read.position, std::nullopt) << utf8(text);
        EXPECT_TRUE(read.unplayable.empty());
    }
}

}  // namespace
