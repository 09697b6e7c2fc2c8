#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <utility>

#include "position/bitboard.h"
#include "position/position.h"
#include "rules/move.h"

namespace pelmo::rules {

using bits::Bitboard;

// A move packed in 16 bits for the generator's lists: from, to, and the promotion kind (0: none).
using PackedMove = std::uint16_t;
constexpr PackedMove pack(int from, int to, Kind promotion = Kind::None) {
    const unsigned promo = promotion == Kind::None ? 0u : static_cast<unsigned>(promotion);
    return static_cast<PackedMove>(from | to << 6 | promo << 12);
}
constexpr int fromOf(PackedMove m) { return m & 63; }
constexpr int toOf(PackedMove m) { return m >> 6 & 63; }
constexpr Kind promotionOf(PackedMove m) { return m >> 12 ? static_cast<Kind>(m >> 12) : Kind::None; }
PackedMove pack(Move m);
Move unpack(PackedMove m);

// No position has more legal moves than this (the most known is 218).
struct MoveList {
    std::array<PackedMove, 256> moves;
    int size = 0;

    void add(PackedMove m) { moves[static_cast<std::size_t>(size++)] = m; }
    const PackedMove* begin() const { return moves.data(); }
    const PackedMove* end() const { return moves.data() + size; }
};

// A position as the move generator sees it: a set of squares per kind and per side, the kind on
// each square, and what of the play state is in force.
struct Board {
    std::array<Bitboard, 6> kinds{};
    std::array<Bitboard, 2> sides{};
    std::array<Kind, 64> at{};
    Side toMove = Side::White;
    CastlingRights castling;
    int enPassant = -1;  // the square a pawn just passed over, or -1

    Bitboard occupied() const { return sides[0] | sides[1]; }
    Bitboard of(Side s, Kind k) const { return sides[index(s)] & kinds[static_cast<std::size_t>(k)]; }
    Kind kindAt(int square) const { return at[static_cast<std::size_t>(square)]; }
};

// The rights lost when a piece leaves or arrives on `square`: those whose king or rook stands there.
constexpr CastlingRights rightsLostOn(Square square) {
    CastlingRights rights;
    for (const CastlingSquares& c : Castlings)
        if (c.king == square || c.rook == square) rights |= c.right;
    return rights;
}

// The side and kind of a piece FEN can write, pawn-born pieces as their kind; nothing otherwise.
std::optional<std::pair<Side, Kind>> pieceOf(Cell c);

// The pieces of a position that FEN can write, with the play state in force; `complete` tells
// whether that was all of them.
Board writablePieces(const Position& p, bool& complete);
// The board of a position that can be played: every piece one FEN can write, one king a side and
// no pawn on the first or last rank, the side not to move not in check.
std::optional<Board> boardOf(const Position& p);

// Plays a legal move.
void make(Board& b, PackedMove m);

}  // namespace pelmo::rules
