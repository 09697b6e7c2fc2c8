/*
 * Checks the preferences file of the options: writePreferences produces exact bytes of a [General]
 * section with a fixed key order, adding the later options only when they differ from their
 * defaults. readPreferences takes values through a key lookup, accepting only the exact forms it
 * writes and otherwise keeping the option it was given. readPreferencesFile parses raw bytes in
 * the forms QSettings accepts and returns nullopt for a damaged or oversized file.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "options/preferences.h"
#include "options/settings.h"

using namespace pelmo;

namespace {

// A pelmo.conf as QSettings hands it over: key to text.
PreferenceLookup fileWith(std::map<std::string, std::string, std::less<>> values) {
    // The map uses std::less<> so find can take the string_view key without building a string; a
    // missing key gives nullopt.
    return [values = std::move(values)](std::string_view key) -> std::optional<std::string> {
        const auto found = values.find(key);
        if (found == values.end()) return std::nullopt;
        return found->second;
    };
}

// Defaults with wide coordinates, the form written as fullwidthCoordinates=true.
Options wide() {
    Options o = defaultOptions();
    o.coordinates = CoordinateStyle::Wide;
    return o;
}

TEST(WritePreferences, GivesTheExactFile) {
    EXPECT_EQ(writePreferences(defaultOptions()),
              "[General]\nsideToMove=false\nfullwidthCoordinates=false\nflipped=false\ndangerMarks=false\nzoom="
              "100\n");
    EXPECT_EQ(writePreferences(wide()),
              "[General]\nsideToMove=false\nfullwidthCoordinates=true\nflipped=false\ndangerMarks=false\nzoom="
              "100\n");
    Options side = defaultOptions();
    side.sideToMove = true;
    side.flipped = true;
    side.zoom = 150;
    EXPECT_EQ(writePreferences(side),
              "[General]\nsideToMove=true\nfullwidthCoordinates=false\nflipped=true\ndangerMarks=false\nzoom="
              "150\n");
    Options danger = defaultOptions();
    danger.dangerMarks = true;
    EXPECT_EQ(writePreferences(danger),
              "[General]\nsideToMove=false\nfullwidthCoordinates=false\nflipped=false\ndangerMarks=true\nzoom="
              "100\n");
    // Reading dangerMarks=true over the defaults gives back the options that were written.
    EXPECT_EQ(readPreferences(defaultOptions(), fileWith({{"dangerMarks", "true"}})), danger);
}

// The options kept after the first pelmo.conf are written only when they differ from their
// default, so that a file of the first options keeps its bytes.
TEST(WritePreferences, LaterOptionsOnlyWhenChanged) {
    const std::string first =
        "[General]\nsideToMove=false\nfullwidthCoordinates=false\nflipped=false\ndangerMarks=false\nzoom=100\n";
    Options o = defaultOptions();
    EXPECT_TRUE(o.mapInPictures) << "checked at first";
    EXPECT_EQ(o.language, LanguageChoice::Auto);
    EXPECT_EQ(writePreferences(o), first);
    o.mapInPictures = false;
    EXPECT_EQ(writePreferences(o), first + "mapInPictures=false\n");
    o.language = LanguageChoice::English;
    // English is written as language=2 and, below, Japanese as language=1; language=0 reads back
    // to the default.
    EXPECT_EQ(writePreferences(o), first + "mapInPictures=false\nlanguage=2\n");
    EXPECT_EQ(readPreferencesFile(defaultOptions(), writePreferences(o)), o);
    o.mapInPictures = true;
    o.language = LanguageChoice::Japanese;
    EXPECT_EQ(writePreferences(o), first + "language=1\n");
    EXPECT_EQ(readPreferencesFile(defaultOptions(), writePreferences(o)), o);
    // A missing key leaves the option as it was; one written at its default by hand is read.
    EXPECT_EQ(readPreferencesFile(o, first), o);
    const std::optional<Options> read = readPreferencesFile(o, first + "mapInPictures=true\nlanguage=0\n");
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, defaultOptions());
    // language=3 and mapInPictures=no are both rejected, so the defaults stay.
    EXPECT_EQ(readPreferencesFile(defaultOptions(), first + "language=3\nmapInPictures=no\n"), defaultOptions());
}

TEST(PictureOptions, LeaveTheMapOutOnlyWhenAsked) {
    Options o = defaultOptions();
    o.dangerMarks = true;
    // With mapInPictures set, the options pass through unchanged.
    EXPECT_EQ(pictureOptions(o), o);
    o.mapInPictures = false;
    Options plain = o;
    plain.colours = plain.numbers = plain.dangerMarks = false;
    // With it cleared, colours, numbers and dangerMarks are all turned off for pictures.
    EXPECT_EQ(pictureOptions(o), plain);
}

TEST(ReadPreferences, TakesOnlyWhatItWrites) {
    const struct {
        const char* value;
        bool checked;
    } cases[] = {{"true", true},   {"false", false}, {"TRUE", false}, {"1", false},
                 {" true", false}, {"", false},      {"yes", false},  {"true\n", false}};
    for (const auto& c : cases)
        EXPECT_EQ(readPreferences(defaultOptions(), fileWith({{"fullwidthCoordinates", c.value}})).coordinates ==
                      CoordinateStyle::Wide,
                  c.checked)
            << c.value;
    EXPECT_EQ(readPreferences(defaultOptions(), fileWith({})), defaultOptions()) << "an empty or missing file";
    // From wide, an exact "false" goes back to the default style.
    EXPECT_EQ(readPreferences(wide(), fileWith({{"fullwidthCoordinates", "false"}})), defaultOptions());
    // A key differing only in case is not found, so the option stays wide.
    EXPECT_EQ(readPreferences(wide(), fileWith({{"fullwidthcoordinates", "false"}})), wide()) << "keys keep their case";
}

// The zoom is one of the menu's; anything else leaves it at what it was.
TEST(ReadPreferences, TakesOnlyAZoomOfTheMenu) {
    const struct {
        const char* value;
        int zoom;
    } cases[] = {{"100", 100},  {"150", 150},  {"200", 200},  {"300", 300},  {"250", 100}, {"0", 100},
                 {"-150", 100}, {"0150", 100}, {" 150", 100}, {"150%", 100}, {"1.5", 100}, {"", 100}};
    for (const auto& c : cases)
        EXPECT_EQ(readPreferences(defaultOptions(), fileWith({{"zoom", c.value}})).zoom, c.zoom) << c.value;
}

// pelmo.ini is also written by copies of the program that know only TEXT and HTML.
TEST(ReadPreferences, ACoordinateStyleCheckedInTheSettingsFileWins) {
    // fullwidthCoordinates=true applies only when the current style is the default; a Text or Html
    // style is kept.
    const auto file = fileWith({{"fullwidthCoordinates", "true"}});
    Options text = defaultOptions();
    text.coordinates = CoordinateStyle::Text;
    EXPECT_EQ(readPreferences(text, file), text);
    Options html = defaultOptions();
    html.coordinates = CoordinateStyle::Html;
    EXPECT_EQ(readPreferences(html, file), html);
    EXPECT_EQ(readPreferences(defaultOptions(), file), wide());
}

// pelmo.conf is read from its bytes: the forms QSettings takes of what we write, and nothing
// at all of a damaged file.
TEST(ReadPreferencesFile, ReadsTheIniFormFromItsBytes) {
    Options flipped = defaultOptions();
    flipped.flipped = true;
    const struct {
        const char* name;
        std::string bytes;
        // true or false is the expected flipped value when the file reads.
        std::optional<bool> flipped;  // nullopt: the file is damaged
    } cases[] = {
        {"AsWritten", writePreferences(flipped), true},
        {"Empty", "", false},
        {"CrLf", "[General]\r\nflipped=true\r\n", true},
        {"CrOnly", "[General]\rflipped=true\r", true},
        {"NoSectionNoLineEnd", "flipped=true", true},
        {"BlanksAndQuotes", "[General]\n \tflipped = \"true\"  \n", true},
        {"Comment", "; flipped=true\n[General]\n", false},
        {"OtherSection", "[Other]\nflipped=true\n", false},
        {"BackInGeneral", "[Other]\nflipped=false\n[General]\nflipped=true\n", true},
        {"LaterKeyWins", "[General]\nflipped=true\nflipped=false\n", false},
        {"KeysKeepTheirCase", "[General]\nFlipped=true\n", false},
        {"ValueWithItsQuoteOpen", "[General]\nflipped=\"true\n", false},
        {"UnclosedSection", "[General\nflipped=true\n", std::nullopt},
        {"LineThatIsNoKey", "[General]\nflipped\nflipped=true\n", std::nullopt},
        {"Binary", std::string("\xFF\xFE\0", 3) + "[General]\nflipped=true\n", std::nullopt},
        {"LargerThanAnySuchFile", "[General]\nflipped=true\n" + std::string(1 << 20, ' '), std::nullopt},
        // The limit is the one both settings files are read up to.
        {"AtTheLimit", "[General]\nflipped=true\n" + std::string(SettingsSizeLimit - 23, ' '), true},
        {"OneByteOver", "[General]\nflipped=true\n" + std::string(SettingsSizeLimit - 22, ' '), std::nullopt},
    };
    for (const auto& c : cases) {
        const std::optional<Options> read = readPreferencesFile(defaultOptions(), c.bytes);
        // A damaged file and a read one must be told apart before the flipped value is compared.
        ASSERT_EQ(read.has_value(), c.flipped.has_value()) << c.name;
        if (read) {
            EXPECT_EQ(read->flipped, *c.flipped) << c.name;
        }
    }
}

}  // namespace
