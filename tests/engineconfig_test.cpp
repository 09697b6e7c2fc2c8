// The engine keys of pelmo.conf: read within their ranges, and written back as they were read.
#include <gtest/gtest.h>

#include <map>

#include "engine/engineconfig.h"
#include "options/ini.h"

namespace pelmo {
namespace {

// Builds pelmo.conf text with every key under [General], each value passed through iniValue, and
// parses it with readEngineConfig.
EngineConfig read(const std::map<std::string, std::string>& file) {
    std::string bytes = "[General]\n";
    for (const auto& [key, value] : file) bytes.append(key).append("=").append(iniValue(value)).append("\n");
    return readEngineConfig(bytes);
}

// With no keys nothing is set. settings() fills in 1 thread, 64 MB hash and 20000 ms, and writing
// produces an empty file.
TEST(EngineConfig, NothingGivenIsTheDefault) {
    const EngineConfig none = read({});
    EXPECT_EQ(none, EngineConfig{});
    EXPECT_EQ(none.settings().threads, 1);
    EXPECT_EQ(none.settings().hashMb, 64);
    EXPECT_EQ(none.settings().searchMs, 20000);
    EXPECT_EQ(writeEngineConfig(none), "");
}

TEST(EngineConfig, KeysWithinTheirRanges) {
    const EngineConfig c =
        read({{"engine", "/opt/engines/lc0"}, {"engineThreads", "4"}, {"engineHash", "256"}, {"engineSeconds", "5"}});
    EXPECT_EQ(c, (EngineConfig{"/opt/engines/lc0", 4, 256, 5}));
    // engineSeconds is read in seconds: 5 becomes 5000 ms.
    EXPECT_EQ(c.settings().searchMs, 5000);
    EXPECT_EQ(writeEngineConfig(c), "engine=/opt/engines/lc0\nengineThreads=4\nengineHash=256\nengineSeconds=5\n");
}

TEST(EngineConfig, WhatIsNotANumberInRangeIsLeftToTheDefault) {
    // Only plain decimal digits with no sign, leading zero, space or suffix are read. Values above
    // the range, such as 1025, are left unset.
    for (const char* bad : {"0", "-1", "+2", "02", " 2", "2 ", "2x", "", "99999999999", "1025", "1e3"})
        EXPECT_EQ(read({{"engineThreads", bad}}).threads, std::nullopt) << bad;
    // 1024 is the highest thread count read.
    EXPECT_EQ(read({{"engineThreads", "1024"}}).threads, 1024);
    // The search time is read only up to 86400 seconds.
    EXPECT_EQ(read({{"engineSeconds", "86401"}}).searchSeconds, std::nullopt);
    // An empty program, or one containing a line break, is not read.
    EXPECT_EQ(read({{"engine", ""}}).program, std::nullopt);
    EXPECT_EQ(read({{"engine", "stock\nfish"}}).program, std::nullopt);
}

// A bare name is written unquoted. One with a space, semicolon, comma, quote or backslash is
// written in quotes, with quotes and backslashes escaped.
TEST(EngineConfig, AnUnusualPathIsQuoted) {
    EXPECT_EQ(writeEngineConfig(read({{"engine", "stockfish"}})), "engine=stockfish\n");
    EXPECT_EQ(writeEngineConfig(read({{"engine", "/my engines/a;b,\"c\"\\d"}})),
              "engine=\"/my engines/a;b,\\\"c\\\"\\\\d\"\n");
}

}  // namespace
}  // namespace pelmo
