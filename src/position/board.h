#pragma once

#include <array>

#include "position/cell.h"

namespace pelmo {

// Board index: 10 * file + rank, file 1..8 for a..h, rank 1..8 from white's side.
// The 100 slots keep that arithmetic trivial; only the 64 with both digits in 1..8
// are squares.
constexpr int squareIndex(int file, int rank) { return 10 * file + rank; }
constexpr int fileOf(int index) { return index / 10; }
constexpr int rankOf(int index) { return index % 10; }
constexpr bool isSquare(int index) {
    return index >= 0 && index < 100 && fileOf(index) >= 1 && fileOf(index) <= 8 && rankOf(index) >= 1 &&
           rankOf(index) <= 8;
}

inline constexpr int BoardSlots = 100;
using Ban = std::array<Cell, BoardSlots>;

// The 32 pieces of the initial position.
Ban initialBan();

}  // namespace pelmo
