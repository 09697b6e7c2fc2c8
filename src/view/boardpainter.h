#pragma once

#include <QFont>
#include <QImage>
#include <QRect>
#include <QStaticText>

#include <array>

#include <optional>
#include "control/controlmap.h"

#include "app/options.h"
#include "position/position.h"

namespace pelmo {

// Paints the 288 × 288 board picture: the background with its frame, the cell
// grid, and 64 cells of 31 × 31 pixels drawn from the position and the control map.
class BoardPainter {
public:
    static constexpr int Size = 288;
    static constexpr int CellArea = 31;  // a cell's drawing area inside its one-pixel border

    BoardPainter();

    // The whole job from scratch: control map, then every cell, with the keyboard's cursor on `cursor`.
    void BanDrow(const Position& position, const Options& options, std::optional<Square> cursor = std::nullopt);

    const QImage& picture() const { return picture_; }
    const ControlMap& controlMap() const { return map_; }

    // The drawing area of a square in picture coordinates.
    static QRect cellArea(Square square);
    // The square whose cell is under a point of the picture; nothing outside the cells.
    static std::optional<Square> squareAt(QPoint p);

private:
    void drawSideMark(QPainter& p, Side side);
    static void drawCursor(QPainter& p, QRect area);
    void drawCounts(QPainter& p, QPoint textPos, int lineStart, Square square);
    const QStaticText& countText(int triangle, int n);

    QImage sprites_;
    QImage picture_;
    QFont countFont_;
    int lineHeight_ = 0;
    ControlMap map_;
    // Laid-out count lines, made on first use: one per triangle and number.
    static constexpr int MaxCount = 63;
    std::array<std::array<QStaticText, MaxCount + 1>, 4> countTexts_;
};

}  // namespace pelmo
