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

// Placement, side to move, the castling rights in force and the en passant square when the board
// allows them, "0 1". A pawn-born piece is written as its kind.
FenText writeFen(const Position& p);

// The fields of the first FEN found in `text`, as written, before the board is asked about them:
// a bare one (the placement alone or with further fields), a PGN tag such as [FEN "..."], or one
// in a web link with "_", "+" or "%20" for its spaces, after whatever word ends the link's path,
// with any text around it. The side is White when absent. Nothing when the text holds no
// placement of eight ranks of eight squares.
struct FenFields {
    Ban ban;
    Side toMove = Side::White;
    std::optional<CastlingRights> castling;  // nothing when the field is missing or unreadable
    std::optional<Square> enPassant;
    std::size_t at = 0;  // where the placement starts in the text, escaped slashes counted as one character
};
std::optional<FenFields> findFen(std::u32string_view text);

// `onto` with the board and the side of `fen`, and the box rebuilt as a diagram paste does. The
// castling rights and the en passant square are those written that the board allows; without
// those fields, the board has every right it allows, as a diagram has. The hand and the rest stay.
Position withFields(const Position& onto, const FenFields& fen);

// The first FEN found in `text` put onto `onto`.
std::optional<Position> readFen(std::u32string_view text, const Position& onto);

}  // namespace pelmo
