#pragma once

#include <array>
#include <string>
#include <vector>

#include "position/board.h"

namespace pelmo {

// The pieces that reach one square, found by the very walk that counts them for the map
// (control/walk.h): for every square and side, as many pieces as the square's count.
// Analysis::reachers gives them for a position already analysed.
struct Reachers {
    // Per side, in board order a1, b1, ..., h8.
    std::array<std::vector<Square>, 2> squares;

    const std::vector<Square>& of(Side side) const { return squares[index(side)]; }
};
Reachers reachers(const Ban& ban, Square target);

// Who reaches a square, as the board's tooltip says it: 「e4　白2: d3聖 f3騎　黒1: d5兵」.
// White first; a side that reaches nothing is left out, and with neither it is 「e4　なし」.
// Each side's pieces in the box's material order, then by square name (a1, a2, ..., h8);
// a pawn-born piece is named as its kind.
std::u32string reachText(const Ban& ban, Square target);
// The same from the pieces already found.
std::u32string reachText(const Ban& ban, Square target, Reachers found);

}  // namespace pelmo
