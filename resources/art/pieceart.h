#pragma once

#include <QPainterPath>
#include <QTransform>

#include <vector>

class QImage;

namespace pelmo::art {

// A piece described in block coordinates: x grows to the right, y downwards, and
// pixel (x, y) is the unit square whose top left corner is (x, y).
struct PieceDrawing {
    std::vector<QPainterPath> body;    // the silhouette is the union of these...
    std::vector<QPainterPath> cuts;    // ...less the union of these
    std::vector<QPainterPath> lines;   // detail lines inside, one pixel wide
    std::vector<QPainterPath> shadow;  // where given, the shaded part instead of the right side
};

// The side of a block, in pixels of the sprite sheet.
inline constexpr int Block = 32;

// The knight, which the application icon shows as well as the sheet.
PieceDrawing knight();

// A white piece drawn the way the sprites are, in a picture `size` pixels a side where
// `toPixels` takes block coordinates to pixels; transparent around the piece.
QImage drawWhitePiece(const PieceDrawing& d, const QTransform& toPixels, int size);

// The sprite sheet for blocks of `block` pixels: queen, king, bishop, knight, rook and pawn
// across; white pictures, black pictures, white masks and black masks down. The 32-pixel
// sheet is the one in resources/; the others are drawn from the same shapes, their ink as
// many pixels wide as the block holds 32s.
QImage drawPieceSheet(int block = Block);

}  // namespace pelmo::art
