#pragma once

#include <array>
#include <cassert>
#include <cstdint>

#include "position/board.h"

namespace pelmo {

inline constexpr int BaseLevel = 64;
inline constexpr int UnitStep = 32;

// How many pieces of each side reach every square, as levels of
// 64 + unit * n. Rebuilt from scratch on every redraw of the board.
class ControlMap {
public:
    // One level per board slot and side (0 white, 1 black). 16 bits hold any level a board
    // can produce, 64 + 32 * 64 at most, and halve the reset that every redraw pays.
    using Levels = std::array<std::array<std::int16_t, 2>, BoardSlots>;

    ControlMap() { reset(); }

    // Every level back to the base, unit back to 32.
    void reset();
    // Adds the share of one piece: marker `col` on file X, rank Y (1..8), kind `k`.
    void jiai(char32_t col, int X, int Y, char32_t k, const Ban& ban);
    // reset, then jiai for every occupied square, a1, b1, ... h8.
    void build(const Ban& ban);

    int level(int index, int side) const {
        assert(index >= 0 && index < BoardSlots && (side == 0 || side == 1));
        return jiaiSide[index][side];
    }
    // The number of pieces of `side` (0 white, 1 black) that reach the square.
    int count(int index, int side) const { return (level(index, side) - BaseLevel) / unit; }

    int unit = UnitStep;

private:
    Levels jiaiSide{};
};

}  // namespace pelmo
