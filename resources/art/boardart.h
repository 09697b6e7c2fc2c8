#pragma once

class QImage;

namespace pelmo::art {

// The 288 × 288 board background: bevelled grey frame, white interior, coordinates.
QImage drawBoard();

}  // namespace pelmo::art
