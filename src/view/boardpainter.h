#pragma once

#include <QFont>
#include <QImage>
#include <QRect>
#include <QStaticText>

#include <array>

#include "control/controlmap.h"
#include "position/editor.h"

namespace pelmo {

// Which of the two control-map displays are on.
struct DisplayOptions {
    bool colours = true;  // "色": squares coloured by the control map
    bool numbers = true;  // "数字": squares show the counts
};

// Paints the 288 × 288 board picture: the background with its frame, the cell
// grid, and 64 cells of 31 × 31 pixels drawn from the position and the control map.
class BoardPainter {
public:
    static constexpr int Size = 288;
    static constexpr int CellArea = 31;  // a cell's drawing area inside its one-pixel border

    BoardPainter();

    // The whole job from scratch: control map, then every cell.
    void BanDrow(const EditorState& state, DisplayOptions display);

    const QImage& picture() const { return picture_; }
    const ControlMap& controlMap() const { return map_; }

    // The drawing area of a square in picture coordinates.
    static QRect cellArea(int file, int rank);
    // The board index of the cell under a point of the picture, or 0 outside the cells.
    static int squareAt(QPoint p);

private:
    void drawCounts(QPainter& p, QPoint textPos, int lineStart, int index);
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
