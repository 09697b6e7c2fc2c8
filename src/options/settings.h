#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "options/options.h"

namespace pelmo {

// The most that is read of either settings file, pelmo.ini or pelmo.conf: a few short lines are
// all they ever need to hold, and a file of any size could otherwise be asked for.
inline constexpr std::size_t SettingsSizeLimit = 1 << 20;

// The whole content of pelmo.ini for these options: eight CR LF lines, the check items in
// the places the option table gives them.
std::string writeSettings(const Options& options);

// The options kept in a pelmo.ini that could be opened, whatever bytes it holds.
// A file that cannot be opened is not read at all: use defaultOptions() instead.
Options readSettings(std::string_view bytes);

}  // namespace pelmo
