#pragma once

#include <optional>
#include <variant>

#include "position/board.h"
#include "position/piecebox.h"
#include "position/playstate.h"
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
    // The castling rights not yet lost; of these, the ones whose king and rook stand at home are
    // in force. A position set up by hand has them all.
    CastlingRights castling = CastlingRights::all();
    std::optional<Square> enPassant;  // the square a pawn just passed with its double step

    friend bool operator==(const Position&, const Position&) = default;
};

// Init, the initial set-up: places the 32 pieces with White to move and empties the hand; the box
// and the square clicked last stay.
void Init(Position& p);
// The castling rights in force: those not lost whose king and rook stand at home, the hand's piece
// counted on the square it was lifted from (lifting it and putting it back loses nothing).
CastlingRights castlingInForce(const Position& p);
// After an edit from `before`: the rights that it put out of force are lost, so that they do not
// come back with their piece; an en passant square the board no longer allows goes.
void dropLostPlayState(const Position& before, Position& after);
// komacheck, "piece check": adds to the box every piece of the full set that the board does not account for.
void komacheck(Position& p);

}  // namespace pelmo
