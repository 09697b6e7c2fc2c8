/*
 * Reads and writes the engine keys of pelmo.conf. The NumberKeys table ties each numeric key to
 * its EngineConfig field through a member pointer, together with the range it accepts, so reading
 * and writing walk the same list. The program key is handled on its own. settings() then lays the
 * values that are present over the defaults of EngineSettings.
 */
#include "engine/engineconfig.h"

#include <algorithm>
#include <charconv>

#include "options/ini.h"

namespace pelmo {

namespace {

constexpr std::string_view ProgramKey = "engine";

struct NumberKey {
    std::string_view key;
    std::optional<int> EngineConfig::*field;
    int least, most;
};
constexpr NumberKey NumberKeys[] = {
    {"engineThreads", &EngineConfig::threads, 1, 1024},
    {"engineHash", &EngineConfig::hashMb, 1, 1 << 20},
    {"engineSeconds", &EngineConfig::searchSeconds, 1, 24 * 60 * 60},
};

// Only a number as it would be written: digits alone, within its range.
std::optional<int> readNumber(const std::string& text, int least, int most) {
    // Leading zeros and texts of more than nine digits are refused before parsing. Nine digits
    // always fit in an int, and because every least is 1, the range check also turns away a minus
    // sign.
    if (text.empty() || text.size() > 9 || text[0] == '0') return std::nullopt;
    int n = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (error != std::errc() || end != text.data() + text.size() || n < least || n > most) return std::nullopt;
    return n;
}

// Control characters cannot stand in a program's name.
bool nameable(std::string_view program) {
    return !program.empty() &&
           std::ranges::none_of(program, [](char c) { return static_cast<unsigned char>(c) < 32 || c == 127; });
}

}  // namespace

EngineSettings EngineConfig::settings() const {
    EngineSettings s;
    s.threads = threads.value_or(s.threads);
    s.hashMb = hashMb.value_or(s.hashMb);
    // A search of at most 86400 seconds becomes 86,400,000 ms, which still fits in an int.
    if (searchSeconds) s.searchMs = *searchSeconds * 1000;
    return s;
}

EngineConfig readEngineConfig(std::string_view bytes) {
    EngineConfig config;
    const std::optional<IniKeys> keys = readIniKeys(bytes);
    if (!keys) return config;
    if (const auto program = keys->find(ProgramKey); program != keys->end() && nameable(program->second))
        config.program = program->second;
    for (const NumberKey& k : NumberKeys)
        if (const auto number = keys->find(k.key); number != keys->end())
            config.*k.field = readNumber(number->second, k.least, k.most);
    return config;
}

std::string writeEngineConfig(const EngineConfig& config) {
    std::string out;
    if (config.program) out.append(ProgramKey).append("=").append(iniValue(*config.program)).append("\n");
    for (const NumberKey& k : NumberKeys)
        if (const std::optional<int> n = config.*k.field)
            out.append(k.key).append("=").append(std::to_string(*n)).append("\n");
    return out;
}

}  // namespace pelmo
