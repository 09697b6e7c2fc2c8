#pragma once

#include <QPoint>

class QImage;

namespace pelmo::art {

// The board background at `scale` times its 288 × 288 design: bevelled grey frame and white
// interior. The frame's letters and digits are drawn apart, so they can be placed anywhere.
QImage drawBoard(double scale = 1);

// Where the label of a row of squares (0 at the top) and of a column (0 at the left) stands,
// in design pixels.
QPoint rankLabelAt(int row);
QPoint fileLabelAt(int column);

// Draws a frame label, '1' to '8' or 'a' to 'h', with its top left at `at` in design pixels;
// each pixel of the 6-pixel-wide face becomes a block of the scaled size.
void drawLabel(QImage& image, char label, QPoint at, double scale = 1);

// The 288 × 288 background with the labels of the board as White sees it.
QImage drawLabelledBoard();

}  // namespace pelmo::art
