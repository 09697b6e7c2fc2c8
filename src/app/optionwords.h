#pragma once

#include <string_view>

namespace pelmo {

// What the menus show for a caption of the option table or one of its submenus: the caption
// and its tooltip, as texts of the context "Options" for QCoreApplication::translate().
struct OptionWords {
    const char* caption;
    const char* tip;
};

// The words for `caption` (a row's caption, or a part of a row's path such as "地合"); null
// for a text that the table does not hold.
const OptionWords* optionWords(std::string_view caption);

}  // namespace pelmo
