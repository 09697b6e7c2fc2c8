#include "options/preferences.h"

#include <algorithm>
#include <vector>

#include "options/ini.h"
#include "options/settings.h"
#include "options/table.h"

namespace pelmo {

namespace {

// The section QSettings puts keys without a group in.
constexpr std::string_view Section = "[General]\n";
constexpr std::string_view True = "true";
constexpr std::string_view False = "false";

// The items kept in pelmo.conf, in file order; the items of a choice stand together.
std::vector<const OptionItem*> confItems() {
    std::vector<const OptionItem*> items;
    for (const OptionItem& item : OptionTable)
        if (std::holds_alternative<ConfKey>(item.file)) items.push_back(&item);
    std::ranges::stable_sort(items, {}, [](const OptionItem* item) { return std::get<ConfKey>(item->file).place; });
    return items;
}

std::string_view keyOf(const OptionItem& item) { return std::get<ConfKey>(item.file).key; }

// Whether the item's key is left out of the file: kept only when changed, and at its default.
bool atDefault(const Options& options, const OptionItem& item) {
    if (!std::get<ConfKey>(item.file).onlyWhenChanged) return false;
    const Options defaults = defaultOptions();
    if (const Choice* choice = std::get_if<Choice>(&item.value))
        return options.*choice->field == defaults.*choice->field;
    return isChecked(options, item) == isChecked(defaults, item);
}

}  // namespace

std::string writePreferences(const Options& options) {
    std::string out(Section);
    std::string_view written;
    for (const OptionItem* item : confItems()) {
        if (keyOf(*item) == written || atDefault(options, *item)) continue;
        written = keyOf(*item);
        const Choice* choice = std::get_if<Choice>(&item->value);
        const std::string value =
            choice ? std::to_string(options.*choice->field) : std::string(isChecked(options, *item) ? True : False);
        out.append(written).append("=").append(value).append("\n");
    }
    return out;
}

Options readPreferences(Options options, const PreferenceLookup& value) {
    for (const OptionItem* item : confItems()) {
        const std::optional<std::string> text = value(keyOf(*item));
        if (const Choice* choice = std::get_if<Choice>(&item->value)) {
            // Only a choice as it is written: no sign, spaces or leading zeros.
            if (text == std::to_string(choice->value)) options = setChecked(options, *item, true);
        } else if (text == False) {
            options = setChecked(options, *item, false);
        } else if (text == True && !groupTaken(options, *item)) {
            // Other copies of the program write pelmo.ini too, and they know only its items. We
            // write those unchecked while an item of the same group here is checked, so an item
            // checked there was chosen later.
            options = setChecked(options, *item, true);
        }
    }
    return options;
}

std::optional<Options> readPreferencesFile(const Options& options, std::string_view bytes) {
    if (bytes.size() > SettingsSizeLimit) return std::nullopt;
    const std::optional<IniKeys> keys = readIniKeys(bytes);
    if (!keys) return std::nullopt;
    return readPreferences(options, [&keys](std::string_view key) -> std::optional<std::string> {
        const auto found = keys->find(key);
        return found == keys->end() ? std::nullopt : std::optional(found->second);
    });
}

}  // namespace pelmo
