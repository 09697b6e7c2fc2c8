#pragma once

#include <optional>

#include "picture/rgbimage.h"

namespace pelmo::picture {

// Where the 64 squares lie in a picture, in pixel edges: column c of the board (0 at the left)
// spans left + c × pitchX to left + (c + 1) × pitchX, and rows likewise from the top.
struct BoardGrid {
    double left = 0;
    double top = 0;
    double pitchX = 0;
    double pitchY = 0;
};

// A board's squares are at least this many pixels a side: about 160 pixels across.
inline constexpr int MinPitch = 19;

// The largest upright board of 8 × 8 squares in `image`, found by the corners where its light
// and dark squares meet, whatever stands around it; nothing when there is none, or when the
// checker goes on past eight squares.
std::optional<BoardGrid> findBoard(const RgbView& image);

}  // namespace pelmo::picture
