#pragma once

class QImage;

namespace pelmo::art {

// The 192 × 128 sprite sheet: queen, king, bishop, knight, rook and pawn across; white
// pictures, black pictures, white masks and black masks down, each in a 32 × 32 block.
QImage drawPieceSheet();

}  // namespace pelmo::art
