#pragma once

#include <optional>
#include <string>
#include <vector>

#include "picture/boardfinder.h"
#include "picture/pieceset.h"
#include "picture/rgbimage.h"
#include "picture/squares.h"

namespace pelmo::picture {

// What a picture showed, square by square, before it is taken as a position.
struct PictureReading {
    std::optional<BoardGrid> grid;  // nothing: no board in the picture
    std::string set;                // the piece set whose pieces match best
    // The 64 squares as seen, left to right and top to bottom: a FEN letter or '.' for an empty
    // square, '?' for one that matches nothing well enough or two things nearly as well.
    std::string seen;
    bool whiteDown = true;  // White's side at the bottom of the picture
    // The FEN placement, from a8 to h1, when every square is sure.
    std::optional<std::string> placement;
};

// Reads chess positions from pictures of boards drawn with any of the piece sets it is given.
class PictureReader {
public:
    explicit PictureReader(const std::vector<PieceSet>& sets);

    PictureReading read(const RgbView& image) const;
    // The FEN placement of the board in `image`, or nothing when any part of it is unsure.
    std::optional<std::string> placement(const RgbView& image) const { return read(image).placement; }

private:
    struct Set {
        std::string name;
        std::vector<PieceTemplate> pieces;
    };
    std::vector<Set> sets_;
};

// Which side is at the bottom, from where the pawns and kings of each side stand on the 64
// squares as seen: White's when nothing tells.
bool whiteIsDown(const std::string& seen);

// The FEN placement of the 64 squares as seen, turned so that a8 comes first.
std::string placementOf(const std::string& seen, bool whiteDown);

}  // namespace pelmo::picture
