#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>

#include "options/settings.h"
#include "options/table.h"

using namespace pelmo;
using namespace std::string_literals;

namespace {

// The options in file order: TEXT, HTML, star, template, then 数字, 取った駒, 駒入れ, 色.
using Setter = void (*)(Options&, bool);
constexpr std::array<Setter, 8> fileOrder = {
    [](Options& o, bool c) { o.coordinates = c ? o.coordinates | CoordinateStyle::Text : o.coordinates; },
    [](Options& o, bool c) { o.coordinates = c ? o.coordinates | CoordinateStyle::Html : o.coordinates; },
    [](Options& o, bool c) { o.star = c; },
    [](Options& o, bool c) { o.legendTemplate = c; },
    [](Options& o, bool c) { o.numbers = c; },
    [](Options& o, bool c) { o.captured = c; },
    [](Options& o, bool c) { o.pieceBox = c; },
    [](Options& o, bool c) { o.colours = c; },
};

// "1010 0111": one digit per option in file order; the space is only for the eye.
Options marks(std::string_view digits) {
    Options o;
    std::size_t field = 0;
    for (char d : digits) {
        if (d == ' ') continue;
        fileOrder.at(field++)(o, d == '1');
    }
    EXPECT_EQ(field, fileOrder.size()) << digits;
    return o;
}

constexpr std::string_view version = "\"1.21\"\r\n";

std::string replaceAll(std::string text, std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

}  // namespace

namespace pelmo {
void PrintTo(const Options& o, std::ostream* out) {
    const bool marks[] = {has(o.coordinates, CoordinateStyle::Text),
                          has(o.coordinates, CoordinateStyle::Html),
                          o.star,
                          o.legendTemplate,
                          o.numbers,
                          o.captured,
                          o.pieceBox,
                          o.colours};
    for (std::size_t i = 0; i < std::size(marks); ++i) *out << (i == 4 ? " " : "") << (marks[i] ? '1' : '0');
    if (has(o.coordinates, CoordinateStyle::Wide)) *out << " 全角";
}
}  // namespace pelmo

TEST(WriteSettings, DefaultsGiveTheExactFile) {
    const std::string expected =
        "\"1.21\"\r\n"
        "#FALSE#,#FALSE#,#FALSE#,#FALSE#\r\n"
        "#TRUE#,#FALSE#,#FALSE#,#TRUE#\r\n"
        "\"\",\"\",\"\",\"\",\"\",\"\"\r\n"
        "\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n"
        "\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n"
        "\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n"
        "\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n";
    EXPECT_EQ(writeSettings(defaultOptions()), expected);
    EXPECT_EQ(expected.size(), 215u);
    EXPECT_EQ(defaultOptions(), marks("0000 1001"));
}

// Two patterns give every item of lines 2 and 3 a different pair of values, so any
// two options trading places would show.
TEST(WriteSettings, PutsEachOptionInItsPlace) {
    const std::string reserved = writeSettings(defaultOptions()).substr(8 + 33 + 31);
    EXPECT_EQ(writeSettings(marks("1100 1010")),
              "\"1.21\"\r\n#TRUE#,#TRUE#,#FALSE#,#FALSE#\r\n#TRUE#,#FALSE#,#TRUE#,#FALSE#\r\n" + reserved);
    EXPECT_EQ(writeSettings(marks("1010 1100")),
              "\"1.21\"\r\n#TRUE#,#FALSE#,#TRUE#,#FALSE#\r\n#TRUE#,#TRUE#,#FALSE#,#FALSE#\r\n" + reserved);
}

// 全角 lives in pelmo.conf: pelmo.ini is written as it always was for TEXT and HTML unchecked.
TEST(WriteSettings, FullwidthCoordinatesLeaveTheFileAsItWas) {
    for (std::string_view digits : {"0000 1001", "0011 0110", "0011 1111"}) {
        Options wide = marks(digits);
        wide.coordinates = CoordinateStyle::Wide;
        EXPECT_EQ(writeSettings(wide), writeSettings(marks(digits))) << digits;
        EXPECT_EQ(readSettings(writeSettings(wide)), marks(digits)) << digits;
    }
}

// The items of "符号" as the menu leaves them after a click on one of them: TEXT, HTML, 全角.
TEST(PickCoordinates, AtMostOneStyleStaysChecked) {
    struct Case {
        std::array<bool, 3> before;  // after the click flipped the item
        std::size_t clicked;
        std::array<bool, 3> after;
    } cases[] = {
        {{true, false, false}, 0, {true, false, false}},   {{true, true, false}, 1, {false, true, false}},
        {{true, false, true}, 2, {false, false, true}},    {{false, true, true}, 2, {false, false, true}},
        {{false, true, true}, 0, {false, true, true}},  // unchecking one leaves the others alone
        {{true, true, true}, 1, {false, true, false}},  // from a hand-edited file
        {{false, false, false}, 2, {false, false, false}},
    };
    constexpr std::array styles = {CoordinateStyle::Text, CoordinateStyle::Html, CoordinateStyle::Wide};
    const auto withStyles = [&styles](Options o, const std::array<bool, 3>& checked) {
        o.coordinates = CoordinateStyle::None;
        for (std::size_t i = 0; i < 3; ++i)
            if (checked[i]) o.coordinates = o.coordinates | styles[i];
        return o;
    };
    for (const Case& c : cases) {
        const Options o = withStyles(marks("0011 0110"), c.before);
        const auto item = std::ranges::find_if(OptionTable, [&](const OptionItem& i) {
            const Style* style = std::get_if<Style>(&i.value);
            return style && style->style == styles[c.clicked];
        });
        ASSERT_NE(item, OptionTable.end());
        const Options picked = choose(o, *item, c.before[c.clicked]);
        EXPECT_EQ(picked, withStyles(o, c.after)) << "clicked " << c.clicked;
    }
}

TEST(Settings, EveryCombinationOfOptionsSurvivesARoundTrip) {
    for (unsigned bits = 0; bits < 256; ++bits) {
        Options o;
        for (std::size_t i = 0; i < fileOrder.size(); ++i) fileOrder[i](o, (bits >> i & 1) != 0);
        EXPECT_EQ(readSettings(writeSettings(o)), o) << bits;
    }
}

struct FileCase {
    const char* name;
    std::string bytes;
    std::string_view expected;
};
void PrintTo(const FileCase& c, std::ostream* out) { *out << c.name; }

class ReadSettings : public testing::TestWithParam<FileCase> {};

TEST_P(ReadSettings, GivesTheOptions) { EXPECT_EQ(readSettings(GetParam().bytes), marks(GetParam().expected)); }

INSTANTIATE_TEST_SUITE_P(
    Files, ReadSettings,
    testing::Values(
        // Unlike a missing file, an empty one leaves even 数字 and 色 unchecked.
        FileCase{"Empty", "", "0000 0000"}, FileCase{"VersionLineOnly", std::string(version), "0000 0000"},
        // A short file carries earlier items over: 数字 follows HTML, 取った駒 and 色 follow
        // TEXT, 駒入れ follows the star.
        FileCase{"FirstTwoLinesOnly", std::string(version) + "#TRUE#,#FALSE#,#TRUE#,#FALSE#\r\n", "1010 0111"},
        FileCase{"FirstTwoLinesOnlyHtml", std::string(version) + "#FALSE#,#TRUE#,#FALSE#,#FALSE#\r\n", "0100 1000"},
        // The second read step keeps the two items it found; the star and template stay empty.
        FileCase{"SecondLineCutShort", std::string(version) + "#TRUE#,#TRUE#", "1100 1101"},
        FileCase{"ThirdLineCutShort", std::string(version) + "#FALSE#,#FALSE#,#TRUE#,#FALSE#\r\n#TRUE#,#FALSE#\r\n",
                 "0010 1010"},
        FileCase{"ThirdLineOfEmptyTexts",
                 std::string(version) + "#TRUE#,#TRUE#,#TRUE#,#TRUE#\r\n\"\",\"\",\"\",\"\"\r\n", "1111 0000"},
        FileCase{"BothCoordinateItems",
                 std::string(version) + "#TRUE#,#TRUE#,#FALSE#,#FALSE#\r\n" + "#TRUE#,#FALSE#,#FALSE#,#TRUE#\r\n",
                 "1100 1001"},
        FileCase{"Numbers", std::string(version) + "1,0,-1,2.5\r\n0,1,-1,0\r\n", "1011 0110"},
        FileCase{"TextsNamingTruthValuesAndNumbers",
                 std::string(version) + "\"True\",\"FALSE\",\"#true#\",\"-1\"\r\n\"1\",\"0\",\"yes\",\" 7 \"\r\n",
                 "1011 1001"},
        FileCase{"UnquotedWords", std::string(version) + "True,false,TRUE,#False#\r\nyes,on,1,x\r\n", "1010 0010"},
        // Nothing between two commas, or after a line's last comma, is one empty item.
        FileCase{"EmptyPositions", std::string(version) + "#TRUE#,,#TRUE#,\r\n#TRUE#,#TRUE#,#TRUE#,#TRUE#\r\n",
                 "1010 1111"},
        FileCase{
            "BlanksAroundItems",
            " \t\"1.21\" \r\n #TRUE# ,\t#FALSE#\t, \"#TRUE#\" ,#FALSE# \r\n  #TRUE#,  #TRUE# ,#FALSE#,#TRUE#\t\r\n",
            "1010 1101"},
        // Blank lines hold no item, so a stray one does not shift the options.
        FileCase{"BlankLines",
                 "\r\n\"1.21\"\r\n\r\n  \r\n#TRUE#,#FALSE#,#FALSE#,#FALSE#\n\n#FALSE#,#FALSE#,#FALSE#,#TRUE#",
                 "1000 0001"},
        FileCase{"ByteOrderMarkThenBlankLine",
                 "\xEF\xBB\xBF\r\n\"1.21\"\r\n#FALSE#,#FALSE#,#FALSE#,#TRUE#\r\n#TRUE#,#FALSE#,#TRUE#,#FALSE#\r\n",
                 "0001 1010"},
        // After a closing quote, the rest of the item is dropped; elsewhere a quote is a character.
        FileCase{"QuotesInsideItems",
                 std::string(version) + "\"#TRUE#\"junk,#TR\"UE#,\"1\"\"\",\"a,b\"\r\n#TRUE#,#TRUE#,#TRUE#,#TRUE#\r\n",
                 "1010 1111"},
        // A quote left open ends at its line end rather than swallowing the whole file.
        FileCase{"UnterminatedQuote", "\"1.21\r\n#TRUE#,#FALSE#,#FALSE#,\"#TRUE#\r\n#FALSE#,#FALSE#,#FALSE#,#TRUE#\r\n",
                 "1001 0001"},
        FileCase{"NulBytes", "\0\0\0\r\n#TRUE#\0,#TRUE#,#FALSE#,#FALSE#\r\n\0,#TRUE#,\0\0,#TRUE#\r\n"s, "0100 0101"},
        FileCase{"Garbage", "hello world\r\nthis is no settings file", "0000 0000"},
        FileCase{"BinaryNoise", "\xFF\xFE\x01\x80,\x7F\r\r\n\x9C,,\x22\x22\x22\xC3"s, "0000 0000"}),
    [](const testing::TestParamInfo<FileCase>& info) { return std::string(info.param.name); });

struct ItemCase {
    std::string item;
    bool checks;
};
void PrintTo(const ItemCase& c, std::ostream* out) { *out << testing::PrintToString(c.item); }

class ConvertItem : public testing::TestWithParam<ItemCase> {};

// The item stands for TEXT; every other option is read as unchecked.
TEST_P(ConvertItem, ChecksTheOptionOrNot) {
    const std::string file =
        std::string(version) + GetParam().item + ",#FALSE#,#FALSE#,#FALSE#\r\n" + "#FALSE#,#FALSE#,#FALSE#,#FALSE#\r\n";
    Options expected;
    if (GetParam().checks) expected.coordinates = CoordinateStyle::Text;
    EXPECT_EQ(readSettings(file), expected) << GetParam().item;
}

INSTANTIATE_TEST_SUITE_P(
    Items, ConvertItem,
    testing::Values(ItemCase{"#TRUE#", true}, ItemCase{"#FALSE#", false}, ItemCase{"#true#", true},
                    ItemCase{"\"#TRUE#\"", true}, ItemCase{"\"tRuE\"", true}, ItemCase{"\"False\"", false},
                    ItemCase{"\"\"", false}, ItemCase{"", false}, ItemCase{"\"yes\"", false},
                    ItemCase{"\"TRUE!\"", false}, ItemCase{"#TRUE", false}, ItemCase{"1", true}, ItemCase{"0", false},
                    ItemCase{"-1", true}, ItemCase{"+1", true}, ItemCase{"-0", false}, ItemCase{"2.5", true},
                    ItemCase{".5", true}, ItemCase{"0.0", false}, ItemCase{"1e3", true}, ItemCase{"0e99999", false},
                    ItemCase{"1e999", true}, ItemCase{"1e-999", true}, ItemCase{"\"1\"", true},
                    ItemCase{"\"0\"", false}, ItemCase{"\" -1 \"", true}, ItemCase{"1e", false}, ItemCase{"1x", false},
                    ItemCase{"0x1", false}, ItemCase{"+-1", false}, ItemCase{"-", false}, ItemCase{".", false},
                    ItemCase{"inf", false}, ItemCase{"nan", false}, ItemCase{"1 1", false}));

// Whatever a file was written with, the same options come back after an editor or
// another system has changed its line ends or framing.
TEST(ReadSettings, HandEditedFramingKeepsTheOptions) {
    const std::array<std::function<std::string(std::string)>, 7> edits = {
        [](std::string f) { return replaceAll(f, "\r\n", "\r"); },
        [](std::string f) { return replaceAll(f, "\r\n", "\n"); },
        [](std::string f) { return replaceAll(f, "\r\n", "\n\r"); },
        [](std::string f) { return "\xEF\xBB\xBF" + f; },
        // Three lines, the last without its line end.
        [](std::string f) { return f.substr(0, f.find("\r\n", f.find("\r\n", 8) + 2)); },
        [](std::string f) { return replaceAll(f, ",", " , "); },
        [](std::string f) { return f + std::string(1 << 20, 'x') + "\r\n" + f; },
    };
    for (std::string_view digits : {"1010 0101", "0101 1010", "1111 1111", "0000 0000", "0001 1000"}) {
        const std::string written = writeSettings(marks(digits));
        for (std::size_t i = 0; i < edits.size(); ++i)
            EXPECT_EQ(readSettings(edits[i](written)), marks(digits)) << "edit " << i;
    }
}

TEST(ReadSettings, ReservedLinesAreNotRead) {
    std::string file = writeSettings(marks("0110 1100"));
    file.replace(file.find("\"\",\"\""), 5, "#TRUE#,garbage,\"unclosed");
    EXPECT_EQ(readSettings(file), marks("0110 1100"));
}
