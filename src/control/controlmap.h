#pragma once

#include <array>
#include <cstdint>

#include "position/board.h"

namespace pelmo {

inline constexpr int BaseLevel = 64;

// How many pieces of each side reach every square, as levels of
// 64 + unit * n. Rebuilt from scratch on every redraw of the board.
class ControlMap {
public:
    // Every level back to the base, unit back to 32.
    void reset();
    // Adds the share of one piece: marker `col` on file X, rank Y (1..8), kind `k`.
    void jiai(char32_t col, int X, int Y, char32_t k, const Ban& ban);
    // reset, then jiai for every occupied square, a1, b1, ... h8.
    void build(const Ban& ban);

    int level(int index, int side) const { return jiaiSide[index][side]; }
    // The number of pieces of `side` (0 white, 1 black) that reach the square.
    int count(int index, int side) const { return (jiaiSide[index][side] - BaseLevel) / unit; }

    int unit = 32;

private:
    std::array<std::array<int, 2>, BoardSlots> jiaiSide{};
};

}  // namespace pelmo
