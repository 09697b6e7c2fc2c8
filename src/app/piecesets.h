#pragma once

#include <QString>

#include <string>
#include <vector>

#include "picture/picturereader.h"

namespace pelmo {

// The piece sets a picture of a board is compared with: Pelmo's own at every zoom, drawn as
// the board draws them, and the sets of the web boards compiled in from resources/piecesets.
std::vector<picture::PieceSet> knownPieceSets();

// The compiled-in picture of the piece of FEN letter `letter` in a web board's set.
QString pieceResource(const std::string& set, char letter);

// One reader over the known sets, made on first use and shared: making it draws every set.
const picture::PictureReader& knownPictureReader();

}  // namespace pelmo
