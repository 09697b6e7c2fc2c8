/*
 * Turns an editor position into a bitboard board the move generator can play, and plays packed
 * moves on it. Each piece is kept three times: in its kind's set, in its side's set and in `at`,
 * and `put` and `remove` keep these in step. `boardOf` only yields boards with every piece
 * writable, one king a side, no pawn on the first or last rank and the side not to move out of
 * check. `make` then changes the pieces, castling rights, en passant square and side to move
 * together.
 */
#include "rules/board.h"

#include <cstdlib>

#include "rules/movegen.h"

namespace pelmo::rules {

namespace {

// `put` only sets bits, so the square must already be empty.
void put(Board& b, int square, Side side, Kind kind) {
    b.kinds[static_cast<std::size_t>(kind)] |= bits::bit(square);
    b.sides[index(side)] |= bits::bit(square);
    b.at[static_cast<std::size_t>(square)] = kind;
}

// Reads the kind from `at` before clearing it, so it must run while `at` still names the piece.
void remove(Board& b, int square) {
    const Bitboard keep = ~bits::bit(square);
    b.kinds[static_cast<std::size_t>(b.kindAt(square))] &= keep;
    b.sides[0] &= keep;
    b.sides[1] &= keep;
    b.at[static_cast<std::size_t>(square)] = Kind::None;
}

// Built at compile time so that `make` can look up lost rights by square index.
constexpr std::array<CastlingRights, 64> rightsLostOnEverySquare() {
    std::array<CastlingRights, 64> lost{};
    for (const Square s : allSquares) lost[static_cast<std::size_t>(s.index())] = rightsLostOn(s);
    return lost;
}
constexpr std::array<CastlingRights, 64> RightsLostOn = rightsLostOnEverySquare();

}  // namespace

std::optional<std::pair<Side, Kind>> pieceOf(Cell c) {
    // Pawn-born pieces count as their plain kind and side.
    const bool white = c.marker == glyph::White || c.marker == glyph::WhitePromoted;
    if (!white && c.marker != glyph::Black && c.marker != glyph::BlackPromoted) return std::nullopt;
    if (kindOf(c.kind) == Kind::None) return std::nullopt;
    return std::pair{white ? Side::White : Side::Black, kindOf(c.kind)};
}

PackedMove pack(Move m) { return pack(m.from.index(), m.to.index(), m.promotion); }

Move unpack(PackedMove m) { return {Square::fromIndex(fromOf(m)), Square::fromIndex(toOf(m)), promotionOf(m)}; }

Board writablePieces(const Position& p, bool& complete) {
    Board b;
    b.at.fill(Kind::None);
    complete = true;
    for (const Square s : allSquares) {
        if (p.ban[s].empty()) continue;
        const std::optional<std::pair<Side, Kind>> piece = pieceOf(p.ban[s]);
        if (piece)
            put(b, s.index(), piece->first, piece->second);
        else
            complete = false;
    }
    b.toMove = p.toMove;
    // Rights that the board itself rules out are dropped, whatever `p` claims.
    b.castling = p.castling & allowedCastling(p.ban);
    // When no en passant square is kept, `enPassant` stays at -1.
    if (p.enPassant && allowsEnPassant(p.ban, p.toMove, *p.enPassant)) b.enPassant = p.enPassant->index();
    return b;
}

std::optional<Board> boardOf(const Position& p) {
    bool complete = false;
    const Board b = writablePieces(p, complete);
    const bool oneKingEach =
        bits::count(b.of(Side::White, Kind::King)) == 1 && bits::count(b.of(Side::Black, Kind::King)) == 1;
    // A pawn on the first or last rank has no move the rules define.
    const Bitboard edgePawns = b.kinds[static_cast<std::size_t>(Kind::Pawn)] & (bits::rankMask(1) | bits::rankMask(8));
    // `complete` starts false, and `writablePieces` sets it back to true only when every piece
    // could be written.
    if (!complete || !oneKingEach || edgePawns) return std::nullopt;
    // With the other side's king in check, its capture would be a move.
    const int theirKing = bits::lowest(b.of(~b.toMove, Kind::King));
    if (attackersTo(b, theirKing, b.occupied()) & b.sides[index(b.toMove)]) return std::nullopt;
    return b;
}

void make(Board& b, PackedMove m) {
    const int from = fromOf(m), to = toOf(m);
    const Side us = b.toMove;
    const Kind kind = b.kindAt(from);
    // The pawn taken en passant stands one rank behind the target square: a target at index 43
    // removes the pawn at 35 for White, and at 51 for Black.
    if (kind == Kind::Pawn && to == b.enPassant) remove(b, us == Side::White ? to - 8 : to + 8);
    // The captured piece is cleared before `put`, which only ORs in bits.
    if (b.kindAt(to) != Kind::None) remove(b, to);
    remove(b, from);
    put(b, to, us, promotionOf(m) == Kind::None ? kind : promotionOf(m));
    // Only a king moving two files is a castling; `kind` was read before the king left `from`.
    if (kind == Kind::King && std::abs(to - from) == 2) {
        // The rook jumps over the king: from the corner to the square the king passed.
        const int rookFrom = to > from ? from + 3 : from - 4;
        remove(b, rookFrom);
        put(b, (from + to) / 2, us, Kind::Rook);
    }
    // Both ends matter, so moving a king or rook, or capturing a rook in its corner, loses the
    // rights tied to that square.
    b.castling &= ~(RightsLostOn[static_cast<std::size_t>(from)] | RightsLostOn[static_cast<std::size_t>(to)]);
    // Every pawn double step sets the passed square, for example 12 to 28 gives 20, whether or not
    // any pawn can capture there.
    b.enPassant = kind == Kind::Pawn && std::abs(to - from) == 16 ? (from + to) / 2 : -1;
    b.toMove = ~us;
}

}  // namespace pelmo::rules
