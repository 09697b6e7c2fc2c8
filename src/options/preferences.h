#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "options/options.h"

namespace pelmo {

// pelmo.ini stays as other copies of the program read it; every option added since lives in
// pelmo.conf beside it, in the INI form of QSettings, under the key the option table gives it.

// The whole content of pelmo.conf for these options.
std::string writePreferences(const Options& options);

// What the file holds under a key; nullopt when it holds nothing there.
using PreferenceLookup = std::function<std::optional<std::string>(std::string_view key)>;

// `options` as pelmo.ini gave them, completed from pelmo.conf. A key that is missing or
// holds anything but what writePreferences writes leaves its option as it was.
Options readPreferences(Options options, const PreferenceLookup& value);

// `options` completed from the bytes of a pelmo.conf, read in the INI form as QSettings reads
// it: sections, comments, blank lines, blanks around keys and values, quoted values, any line
// end. A damaged file (a section never closed, a line that is no key, more than a MiB) gives
// nullopt, and is then read as nothing at all.
std::optional<Options> readPreferencesFile(const Options& options, std::string_view bytes);

}  // namespace pelmo
