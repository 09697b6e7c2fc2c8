#pragma once

#include <optional>
#include <variant>

#include "position/board.h"
#include "position/piecebox.h"
#include "position/types.h"

namespace pelmo {

// The piece box, as the place a piece in the hand was taken from.
struct FromBox {
    friend constexpr bool operator==(FromBox, FromBox) = default;
};
using HoldFrom = std::variant<Square, FromBox>;

// The piece in the hand and where it was taken from.
struct Held {
    Cell piece;
    HoldFrom from;

    friend bool operator==(const Held&, const Held&) = default;
};

// Everything an edit can change. A value: copied for undo, compared, written and read as text.
struct Position {
    Ban ban;
    PieceBox box;
    std::optional<Held> hold;
    std::optional<Square> last;  // where a piece was last put down: the star of a copy
    std::optional<Square> sel;   // the square clicked last: framed while a piece is in the hand
    Side toMove = Side::White;

    friend bool operator==(const Position&, const Position&) = default;
};

// Sets up the initial position with White to move and empties the hand; the box and the square
// clicked last stay.
void Init(Position& p);
// Adds to the box every piece of the full set that the board does not account for.
void komacheck(Position& p);

}  // namespace pelmo
