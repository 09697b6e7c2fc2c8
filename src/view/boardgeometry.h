#pragma once

#include <QPoint>
#include <QRect>

#include <algorithm>
#include <cmath>
#include <optional>

#include "position/orientation.h"

namespace pelmo {

// Pixel ratios and zooms are drawn as asked between these; outside, at the nearer end, so that the
// art's blocks are never zero, negative or enormous, whatever the environment says.
inline constexpr double MinScale = 0.5;
inline constexpr double MaxScale = 8;
inline double saneScale(double asked) { return std::isnan(asked) ? 1 : std::clamp(asked, MinScale, MaxScale); }

// Where the squares lie in a board picture drawn at `scale` times the 288-pixel design:
// a frame of 16 design pixels, then 8 × 8 squares of 32, each a grid line and a cell.
// Painting and hit-testing both ask here, so a click lands on the square drawn under it.
struct BoardGeometry {
    static constexpr int DesignSize = 288;
    static constexpr int DesignFrame = 16;
    static constexpr int DesignPitch = 32;

    double scale = 1;
    bool flipped = false;  // Black's side at the bottom

    // A design length in pixels of this picture.
    int px(double design) const { return int(std::lround(design * scale)); }
    int size() const { return px(DesignSize); }
    // Grid lines grow in whole pixels, so they stay sharp.
    int lineWidth() const { return std::max(1, int(scale)); }
    // The left (top) edge of the grid line before column (row) k, 0 to 8.
    int gridLine(int k) const { return px(DesignFrame + DesignPitch * k); }

    // Where a square is drawn, and the square drawn at a place, as the board is turned.
    constexpr Place place(Square square) const { return placeOf(square, flipped); }
    constexpr Square square(Place at) const { return pelmo::squareAt(at, flipped); }

    // A square's drawing area, inside the grid lines before it.
    QRect cellArea(Square square) const {
        const auto [c, r] = place(square);
        const int left = gridLine(c) + lineWidth(), top = gridLine(r) + lineWidth();
        return {left, top, gridLine(c + 1) - left, gridLine(r + 1) - top};
    }

    // The square under a pixel: a grid line belongs to the square after it, and the last
    // line to the last square; nothing on the frame.
    std::optional<Square> squareAt(QPoint p) const {
        const int last = gridLine(8) + lineWidth();
        if (p.x() < gridLine(0) || p.y() < gridLine(0) || p.x() >= last || p.y() >= last) return std::nullopt;
        auto index = [this](int at) {
            int k = 7;
            while (gridLine(k) > at) --k;
            return k;
        };
        return square(Place{index(p.x()), index(p.y())});
    }
};

}  // namespace pelmo
