#pragma once

#include <string_view>

namespace pelmo {

// Shown in every window title and written as the first item of pelmo.ini.
inline constexpr std::string_view verText = "1.21";

}  // namespace pelmo
