#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "position/position.h"

namespace pelmo {

// A position written as one FEN line, and how many pieces it had to leave out.
struct FenText {
    std::u32string text;
    int omitted = 0;  // pieces with a marker or a kind that FEN has no letter for
};

// Placement, side to move, castling rights as the board allows them, no en passant square,
// "0 1". A pawn-born piece is written as its kind.
FenText writeFen(const Position& p);

// The first FEN found in `text`: a bare one (the placement alone or with further fields), a
// PGN tag such as [FEN "..."], or one in a web link with "_", "+" or "%20" for its spaces, with
// any text around it. The board is replaced, the side set (White when absent) and the box rebuilt
// as a diagram paste does; the hand and the rest stay as in `onto`. Nothing when the text holds
// no placement of eight ranks of eight squares.
std::optional<Position> readFen(std::u32string_view text, const Position& onto);

}  // namespace pelmo
