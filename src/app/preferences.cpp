#include "app/preferences.h"

namespace pelmo {

namespace {

// The section QSettings puts keys without a group in.
constexpr std::string_view Section = "[General]\n";
constexpr std::string_view True = "true";
constexpr std::string_view False = "false";

}  // namespace

std::string writePreferences(const Options& options) {
    std::string out(Section);
    for (const Preference& p : Preferences)
        out.append(p.key).append("=").append(options.*p.option ? True : False).append("\n");
    for (const ChoicePreference& p : ChoicePreferences)
        out.append(p.key).append("=").append(std::to_string(options.*p.option)).append("\n");
    return out;
}

Options readPreferences(Options options, const PreferenceLookup& value) {
    for (const Preference& p : Preferences) {
        const std::optional<std::string> text = value(p.key);
        if (text == True || text == False) options.*p.option = text == True;
    }
    for (const ChoicePreference& p : ChoicePreferences) {
        const std::optional<std::string> text = value(p.key);
        // Only a choice as it is written: no sign, spaces or leading zeros.
        for (const int choice : p.choices)
            if (text == std::to_string(choice)) options.*p.option = choice;
    }
    // Other copies of the program write pelmo.ini too, and they know only TEXT and HTML. We
    // write it with both unchecked while 全角 is, so a style checked there was chosen later.
    if (options.textCoordinates || options.htmlCoordinates) options.wideCoordinates = false;
    return options;
}

}  // namespace pelmo
