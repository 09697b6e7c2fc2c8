#pragma once

#include <memory>
#include <vector>

#include "view/boardpainter.h"

namespace pelmo {

// The board's painters by scale, each with the sprites and count pictures it has drawn, so that a
// zoom step back or a flip reuses them instead of drawing them again. A flip turns the painter of
// its scale. At most Kept scales are held, as many as the menu has zooms: memory stays flat however
// often the zoom changes.
class Painters {
public:
    static constexpr std::size_t Kept = 4;

    // The painter for `geometry`'s scale, turned as it says; made on first use, in place of the
    // scale used least recently once Kept are held.
    BoardPainter& at(BoardGeometry geometry);
    // How many painters were made so far; lets tests see that nothing is drawn twice.
    int made() const { return made_; }

private:
    std::vector<std::unique_ptr<BoardPainter>> painters_;  // the one used last at the back
    int made_ = 0;
};

}  // namespace pelmo
