/*
 * Reads and changes Options through the rows of OptionTable, each row's value being a Flag, a
 * Style or a Choice. isChecked and setChecked visit that variant to read or write the matching
 * field. choose builds on setChecked to clear the rest of a group before checking one item, and
 * groupTaken asks whether another item of the group is checked. A compile-time check keeps the
 * zoom rows equal to Zooms, in the same order.
 */
#include "options/table.h"

#include <algorithm>
#include <cassert>

namespace pelmo {

namespace {

template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};
// Clang before 17 deduces an aggregate's template arguments only through a guide.
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

constexpr bool zoomsAreTheMenus() {
    std::size_t next = 0;
    for (const OptionItem& item : OptionTable) {
        if (!std::holds_alternative<Choice>(item.value) || std::get<Choice>(item.value).field != &Options::zoom)
            continue;
        // With zoom rows 100, 150, 200 and 300, Zooms must hold exactly those four values in that
        // order: an extra row fails here, and a missing one fails the count below.
        if (next >= Zooms.size() || Zooms[next++] != std::get<Choice>(item.value).value) return false;
    }
    return next == Zooms.size();
}
static_assert(zoomsAreTheMenus(), "the items of 表示倍率 are the zooms, in order");

}  // namespace

Options defaultOptions() {
    Options o;
    o.numbers = true;
    o.colours = true;
    return o;
}

bool isChecked(const Options& options, const OptionItem& item) {
    return std::visit(Overloaded{
                          [&](const Flag& f) { return options.*f.field; },
                          [&](const Style& s) { return has(options.coordinates, s.style); },
                          [&](const Choice& c) { return options.*c.field == c.value; },
                      },
                      item.value);
}

Options setChecked(Options options, const OptionItem& item, bool checked) {
    std::visit(Overloaded{
                   [&](const Flag& f) { options.*f.field = checked; },
                   [&](const Style& s) {
                       // Styles are bits of one coordinates value, so checking one style adds its
                       // bit and leaves the other styles as they were.
                       options.coordinates =
                           checked ? options.coordinates | s.style : without(options.coordinates, s.style);
                   },
                   [&](const Choice& c) {
                       // Unchecking a choice changes nothing, so the field always keeps some
                       // chosen value.
                       if (checked) options.*c.field = c.value;
                   },
               },
               item.value);
    return options;
}

Options choose(Options options, const OptionItem& item, bool checked) {
    // Checking "150%" first clears the other zoom rows. Comparing addresses keeps the clicked row
    // itself out of that clearing.
    if (checked && !item.menu.group.empty())
        for (const OptionItem& other : OptionTable)
            if (other.menu.group == item.menu.group && &other != &item) options = setChecked(options, other, false);
    return setChecked(options, item, checked);
}

bool groupTaken(const Options& options, const OptionItem& item) {
    if (item.menu.group.empty()) return false;
    return std::ranges::any_of(OptionTable, [&](const OptionItem& other) {
        return &other != &item && other.menu.group == item.menu.group && isChecked(options, other);
    });
}

// place must be held by some IniItem row of the table.
const OptionItem& iniItem(int place) {
    const auto found = std::ranges::find_if(OptionTable, [place](const OptionItem& item) {
        const IniItem* ini = std::get_if<IniItem>(&item.file);
        return ini && ini->place == place;
    });
    assert(found != OptionTable.end());
    return *found;
}

}  // namespace pelmo
