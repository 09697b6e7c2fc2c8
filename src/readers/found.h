#pragma once

#include <cstddef>
#include <string>

#include "diagram/fen.h"

namespace pelmo {

// A position one reader found in a text, before it is put onto the editor's position.
struct Found {
    FenFields fields;       // `fields.at`: where it begins in the text; of two positions the first is read
    bool sideGiven = true;  // false: the text does not say, and the side to move stays as it was
    // A game score's move that cannot be played, numbered as the score numbers it ("12. Nxe5"):
    // the text is refused, never read up to that move.
    std::u32string unplayable;
};

}  // namespace pelmo
