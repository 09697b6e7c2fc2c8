#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <variant>

#include "options/preferences.h"
#include "options/settings.h"
#include "options/table.h"

using namespace pelmo;

namespace {

// Options through both files, as a run writes them and the next start reads them.
Options throughTheFiles(const Options& options) {
    return readPreferencesFile(readSettings(writeSettings(options)), writePreferences(options)).value();
}

std::string nameOf(const OptionItem& item) {
    return std::string(item.menu.path) + "/" + std::string(item.menu.caption);
}

// Every item of the table, checked and unchecked over options that have it the other way,
// comes back from its file as it went in, and nothing else changes on the way.
TEST(OptionTable, EveryOptionSurvivesItsFile) {
    for (const OptionItem& item : OptionTable) {
        for (const Options& start : {defaultOptions(), Options{}}) {
            for (const bool checked : {true, false}) {
                const Options chosen = choose(start, item, checked);
                if (std::holds_alternative<Choice>(item.value) && !checked) continue;  // a choice is never unchecked
                EXPECT_EQ(isChecked(chosen, item), checked) << nameOf(item);
                EXPECT_EQ(throughTheFiles(chosen), chosen) << nameOf(item) << (checked ? " checked" : " unchecked");
            }
        }
    }
}

// What the menu leaves after each click of each item, from options with something of each group chosen.
TEST(OptionTable, CheckingAnItemUnchecksOnlyTheOthersOfItsGroup) {
    Options busy = defaultOptions();
    busy.coordinates = CoordinateStyle::Html;
    busy.zoom = 200;
    busy.star = busy.flipped = true;
    for (const OptionItem& item : OptionTable) {
        const Options after = choose(busy, item, true);
        for (const OptionItem& other : OptionTable) {
            const bool expected = &other == &item || (isChecked(busy, other) &&
                                                      (item.menu.group.empty() || other.menu.group != item.menu.group));
            EXPECT_EQ(isChecked(after, other), expected) << nameOf(item) << " clicked, " << nameOf(other);
        }
    }
    // Unchecking the zoom shown changes nothing: one zoom is always chosen.
    for (const OptionItem& item : OptionTable) {
        if (std::holds_alternative<Choice>(item.value) && isChecked(busy, item)) {
            EXPECT_EQ(choose(busy, item, false), busy) << nameOf(item);
        }
    }
}

// A TEXT and an HTML item both checked, as only a hand-edited pelmo.ini has them, stay so
// through both files.
TEST(OptionTable, BothLegacyStylesSurviveTheFiles) {
    Options both = defaultOptions();
    both.coordinates = CoordinateStyle::Text | CoordinateStyle::Html;
    EXPECT_EQ(throughTheFiles(both), both);
}

TEST(OptionTable, EachPlaceOfEachFileHoldsOneOption) {
    std::set<int> iniPlaces;
    std::map<std::string_view, int> confPlaces;
    for (const OptionItem& item : OptionTable) {
        if (const IniItem* ini = std::get_if<IniItem>(&item.file)) {
            EXPECT_TRUE(iniPlaces.insert(ini->place).second) << nameOf(item);
        } else {
            const ConfKey& conf = std::get<ConfKey>(item.file);
            // The items of a choice share their key and its place; no other item does.
            const auto [at, fresh] = confPlaces.emplace(conf.key, conf.place);
            EXPECT_TRUE(fresh || (at->second == conf.place && std::holds_alternative<Choice>(item.value)))
                << nameOf(item);
        }
    }
    EXPECT_EQ(iniPlaces, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7})) << "pelmo.ini keeps its eight items";
    std::set<int> places;
    for (const auto& [key, place] : confPlaces) EXPECT_TRUE(places.insert(place).second) << key;
}

}  // namespace
