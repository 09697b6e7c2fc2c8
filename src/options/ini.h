#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace pelmo {

// pelmo.conf in the INI form of QSettings, read and written without Qt so that the core reads
// what a person or QSettings wrote there the way QSettings itself would.

// The text values of the keys of the general section (under [General] or before any section),
// decoded as QSettings decodes them: quotes, backslash escapes, comments after ';', lines
// continued by a backslash. A list ("a, b") or a serialised value ("@Variant(…)") is no text and
// leaves its key out. A later key of the same name wins. A damaged file (a section never closed,
// a line that is no key) gives nullopt.
using IniKeys = std::map<std::string, std::string, std::less<>>;
std::optional<IniKeys> readIniKeys(std::string_view bytes);

// `text` (UTF-8) as QSettings writes a text value, so that readIniKeys() gives it back.
std::string iniValue(std::string_view text);

}  // namespace pelmo
