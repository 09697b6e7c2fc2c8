#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "position/happened.h"
#include "position/piecebox.h"
#include "position/position.h"

namespace pelmo {

enum class Button { Left, Right, Middle };

// What an act did, for the window to show.
struct ActResult {
    std::optional<Happened> happened;  // for the title; nullopt keeps the title as it is
    bool redraw = false;
    bool boxChanged = false;          // the box's entries changed, or its selection should move
    std::vector<BoxEdit> boxEdits{};  // how the rows moved, in order

    friend bool operator==(const ActResult&, const ActResult&) = default;
};

// The rules of each act on a position, without a history. The window goes through Editor,
// which calls these and records the steps.
ActResult clickSquare(Position& p, Square square, Button button);
ActResult clickBox(Position& p, std::optional<std::size_t> row, Button button);
// The piece on `square` into the box, as a capture sends it; with a piece in the hand, a click on the box.
ActResult sendToBox(Position& p, Square square);
// The hand's piece back on the square it was lifted from, or into the box when that is taken or
// the piece came from the box. An empty hand does nothing.
ActResult putBack(Position& p);
ActResult sweep(Position& p);
ActResult resetPosition(Position& p);
// "手番を入れ替える": the other side is to move.
ActResult switchSide(Position& p);
// A check box of キャスリング: the right kept or given up. Only a right whose king and rook stand on
// their squares can be given; any other stays lost.
ActResult setCastling(Position& p, CastlingRights::Right right, bool kept);
// "左右反転": the position mirrored across the middle, file a to file h.
ActResult mirrorFiles(Position& p);
// "白黒反転": every piece changes side and the board turns top to bottom, as does the side to move.
ActResult swapColours(Position& p);

}  // namespace pelmo
