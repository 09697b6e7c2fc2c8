#pragma once

#include "position/types.h"

namespace pelmo {

// Where a square stands when the board is shown: its column from the left and its row from the
// top, 0 to 7.
struct Place {
    int column;
    int row;

    friend constexpr bool operator==(Place, Place) = default;
};

// The board's one orientation rule: White's side at the bottom, or Black's when `flipped`. The
// picture, its hit-testing, the diagram's writer and its reader all place squares through it.
constexpr Place placeOf(Square s, bool flipped) {
    return flipped ? Place{8 - s.file(), s.rank() - 1} : Place{s.file() - 1, 8 - s.rank()};
}

// The square at a place; the inverse of placeOf.
constexpr Square squareAt(Place place, bool flipped) {
    return flipped ? Square(8 - place.column, place.row + 1) : Square(place.column + 1, 8 - place.row);
}

}  // namespace pelmo
