// What the title says after an act, in the window's own words: tests of the acts check the texts
// a user reads, not only the data the core returns.
#pragma once

#include <optional>
#include <string>

#include "app/words.h"
#include "position/acts.h"

namespace pelmo::test {

// None when the act keeps the title as it is; empty for the plain title.
inline std::optional<std::u32string> said(const ActResult& r) {
    if (!r.happened) return std::nullopt;
    return Words::message(*r.happened).toStdU32String();
}

}  // namespace pelmo::test
