// pelmo.conf's INI form as the core reads and writes it.
#include <gtest/gtest.h>

#include <string>

#include "options/ini.h"

namespace pelmo {
namespace {

// Reads `bytes` as INI keys and returns the value under `key`. A file that readIniKeys rejects and
// a key that is absent both give nullopt, so callers cannot tell the two apart from this result.
std::optional<std::string> valueIn(std::string_view bytes, const std::string& key = "k") {
    const std::optional<IniKeys> keys = readIniKeys(bytes);
    if (!keys) return std::nullopt;
    const auto found = keys->find(key);
    return found == keys->end() ? std::nullopt : std::optional(found->second);
}

TEST(Ini, AnyTextWrittenReadsBackTheSame) {
    // Each text is chosen to be hard to store: spaces at its ends, the characters ; , = and
    // quotes, backslashes and escape-like sequences, control bytes, non-ASCII letters, newlines,
    // and a leading @.
    for (const std::string text : {"stockfish",
                                   "",
                                   " leading",
                                   "trailing ",
                                   "\ttab",
                                   "/opt/my engines/sf",
                                   "a;b",
                                   "a,b",
                                   "a=b",
                                   "\"quoted\"",
                                   "C:\\Engines\\sf.exe",
                                   "back\\",
                                   "@Variant(x)",
                                   "@@",
                                   "/usr/games/エンジン",
                                   "\x01"
                                   "a",
                                   "\x1f"
                                   "f",
                                   "new\nline",
                                   "\r",
                                   "a\\x41",
                                   "\\0",
                                   "x; y, \"z\" = \\w "}) {
        // The key `after` follows the value to prove that the encoded value ends on its own line.
        // A value that swallowed the newline or left a quote open would spoil `after` as well.
        const std::string bytes = "[General]\nk=" + iniValue(text) + "\nafter=1\n";
        EXPECT_EQ(valueIn(bytes), text) << bytes;
        EXPECT_EQ(valueIn(bytes, "after"), "1") << bytes;
    }
}

TEST(Ini, ValuesAreDecodedAsQSettingsDecodesThem) {
    const struct {
        std::string_view bytes;
        std::optional<std::string> value;
    } cases[] = {
        {"k=plain", "plain"},
        {"k =  spaced out  ", "spaced out"},
        {"k=\" kept \"", " kept "},
        {"k=\"a\" b", "ab"},
        {"k=a\\tb\\x41\\101\\q", "a\tbAA"},
        {"k=\\xe9", "é"},
        {"k=a ; a comment", "a"},
        {"k=\"a ; no comment\"", "a ; no comment"},
        {"k=first\\\n  second", "first  second"},
        {"k=first\\\r\nsecond", "firstsecond"},
        {"k=\"over\ntwo lines\"", "over\ntwo lines"},
        {"k=a, b", std::nullopt},
        {"k=\"a, b\"", "a, b"},
        {"k=@Variant(\\0\\0\\0\\x2)", std::nullopt},
        {"k=@@at", "@at"},
        {"k=1\nk=2", "2"},
        {"k=1\nk=a,b", std::nullopt},
        {"[general]\nk=1", "1"},
        {"[ General ]\nk=1", "1"},
        {"[Other]\nk=1", std::nullopt},
        {"[Other]\nj=1\n[General]\nk=1", "1"},
        {"; comment\r\n\r\nk=crlf\r\n", "crlf"},
    };
    // Each case is a whole file. Keys before any header count as [General], the section name is
    // matched ignoring case and surrounding spaces, and a later key replaces an earlier one. So
    // "k=1\nk=a,b" ends as the unquoted comma list, which has no plain value.
    for (const auto& c : cases) EXPECT_EQ(valueIn(c.bytes), c.value) << c.bytes;
}

// An unclosed section header, or a line with neither a key nor a comment, fails the whole read. An
// empty file reads as no keys rather than as a failure.
TEST(Ini, ADamagedFileIsNone) {
    for (std::string_view bytes : {"[General\nk=1", "k=1\nno key here"})
        EXPECT_EQ(readIniKeys(bytes), std::nullopt) << bytes;
    EXPECT_EQ(readIniKeys(""), IniKeys{});
}

}  // namespace
}  // namespace pelmo
