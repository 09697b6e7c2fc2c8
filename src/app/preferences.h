#pragma once

#include <array>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "app/settings.h"

namespace pelmo {

// pelmo.ini stays as other copies of the program read it; every option added since lives
// in pelmo.conf beside it, in the INI form of QSettings, under its own key.
struct Preference {
    std::string_view key;
    bool Options::*option;
};

// Every option that pelmo.conf keeps, in file order. A later one is one more line here.
inline constexpr std::array Preferences = {
    Preference{"sideToMove", &Options::sideToMove},
    Preference{"fullwidthCoordinates", &Options::wideCoordinates},
    Preference{"flipped", &Options::flipped},
    Preference{"dangerMarks", &Options::dangerMarks},
};

// A number that pelmo.conf keeps, one of a few choices.
struct ChoicePreference {
    std::string_view key;
    int Options::*option;
    std::span<const int> choices;
};

// Every number that pelmo.conf keeps, after the check marks, in file order.
inline constexpr std::array ChoicePreferences = {
    ChoicePreference{"zoom", &Options::zoom, Zooms},
};

// The whole content of pelmo.conf for these options.
std::string writePreferences(const Options& options);

// What the file holds under a key; nullopt when it holds nothing there.
using PreferenceLookup = std::function<std::optional<std::string>(std::string_view key)>;

// `options` as pelmo.ini gave them, completed from pelmo.conf. A key that is missing or
// holds anything but what writePreferences writes leaves its option as it was.
Options readPreferences(Options options, const PreferenceLookup& value);

}  // namespace pelmo
