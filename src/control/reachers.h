#pragma once

#include <array>
#include <vector>

#include "position/board.h"

namespace pelmo {

// The pieces that reach one square, found by the very reading of the rules that counts them for
// the map (control/shares.h): for every square and side, as many pieces as the square's count.
// Analysis::reachers gives them for a position already analysed.
struct Reachers {
    // Per side, in board order a1, b1, ..., h8.
    std::array<std::vector<Square>, 2> squares;

    const std::vector<Square>& of(Side side) const { return squares[index(side)]; }
};
Reachers reachers(const Ban& ban, Square target);

// The pieces in the order the board's tooltip names them (app/words.h): each side's pieces in the
// box's material order, then by square name (a1, a2, ..., h8); a pawn-born piece goes as its kind.
Reachers namingOrder(const Ban& ban, Reachers found);

}  // namespace pelmo
