#pragma once

#include <string_view>

namespace pelmo {

// The blanks that a hand-edited settings file may put around its items: spaces and tabs.
inline constexpr std::string_view Blanks = " \t";

// `text` without the blanks around it.
constexpr std::string_view trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(Blanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(Blanks) - first + 1);
}

}  // namespace pelmo
