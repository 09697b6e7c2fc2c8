/*
 * Finds or makes the painter for a scale and keeps the vector in least-recently-used order: a
 * found painter is rotated to the back, a new one is pushed there after the front one is dropped
 * once Kept are held, and the back painter is then turned to the asked flip.
 */
#include "view/painters.h"

#include <algorithm>

namespace pelmo {

BoardPainter& Painters::at(BoardGeometry geometry) {
    auto found = std::find_if(painters_.begin(), painters_.end(),
                              [&](const auto& p) { return p->geometry().scale == geometry.scale; });
    if (found == painters_.end()) {
        if (painters_.size() == Kept) painters_.erase(painters_.begin());
        painters_.push_back(std::make_unique<BoardPainter>(geometry));
        ++made_;
    } else {
        std::rotate(found, found + 1, painters_.end());
    }
    BoardPainter& painter = *painters_.back();
    if (painter.geometry().flipped != geometry.flipped) painter.setFlipped(geometry.flipped);
    return painter;
}

}  // namespace pelmo
