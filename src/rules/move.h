#pragma once

#include <cstdint>

#include "position/cell.h"
#include "position/types.h"

namespace pelmo::rules {

// The six kinds of chess piece, in the order the move generator keeps them.
enum class Kind : std::uint8_t { Pawn, Knight, Bishop, Rook, Queen, King, None };

// The kind's character in a cell code.
constexpr char32_t glyphOf(Kind k) {
    constexpr char32_t Glyphs[] = {
        glyph::Pawn, glyph::Knight, glyph::Bishop, glyph::Rook, glyph::Queen, glyph::King, 0};
    return Glyphs[static_cast<int>(k)];
}

// The kind of a cell code's kind character; None for any other character.
constexpr Kind kindOf(char32_t kind) {
    for (int k = 0; k < 6; ++k)
        if (glyphOf(static_cast<Kind>(k)) == kind) return static_cast<Kind>(k);
    return Kind::None;
}

// A move by its squares: castling is the king's two-square step, en passant the pawn's diagonal
// step to the empty square. `promotion` is the kind a pawn becomes on the last rank.
struct Move {
    Square from;
    Square to;
    Kind promotion = Kind::None;

    friend constexpr bool operator==(Move, Move) = default;
};

}  // namespace pelmo::rules
