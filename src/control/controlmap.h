#pragma once

#include <array>
#include <cstdint>

#include "position/board.h"

namespace pelmo {

inline constexpr int BaseLevel = 64;
inline constexpr int UnitStep = 32;

// How many pieces of each side reach every square, as levels of 64 + unit * n. Built from
// scratch for each board; the view reads it from the board's Analysis.
class ControlMap {
public:
    // One level per square and side. 16 bits hold any level a board can produce,
    // 64 + 32 * 64 at most, and halve the reset that every redraw pays.
    using Levels = std::array<std::array<std::int16_t, 2>, Square::Count>;

    ControlMap() { reset(); }

    // Every level back to the base, unit back to 32.
    void reset();
    // jiai, "control" (地合): adds the share of one piece standing on `at` (whatever the board holds there).
    void jiai(Cell piece, Square at, const Ban& ban);
    // reset, then jiai for every occupied square, a1, b1, ... h8.
    void build(const Ban& ban);

    int level(Square s, Side side) const { return jiaiSide[s.index()][index(side)]; }
    // The number of pieces of `side` that reach the square.
    int count(Square s, Side side) const { return (level(s, side) - BaseLevel) / unit; }
    // Whether a piece of `side` standing on the square is reached by more pieces of the
    // other side than of its own: a piece in danger.
    bool outnumbered(Square s, Side side) const { return count(s, ~side) > count(s, side); }

    // unit: what one piece adds to a level, UnitStep after every reset.
    int unit = UnitStep;

private:
    Levels jiaiSide{};
};

}  // namespace pelmo
