#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "picture/rgbimage.h"

namespace pelmo::picture {

// The twelve pieces in the order of their FEN letters: White's, then Black's.
inline constexpr std::string_view PieceLetters = "KQRBNPkqrbnp";

// One drawing of the pieces: each piece as it stands on one square, the picture the square's
// size, transparent where the square shows through.
struct PieceSet {
    std::string name;
    std::vector<RgbaPicture> pieces;  // one per letter of PieceLetters
};

}  // namespace pelmo::picture
