/*
 * Works out from the board which castling rights and en passant square are in force.
 * dropLostPlayState compares the rights in force before and after an edit and clears those that
 * dropped out, so that they stay lost.
 */
#include "position/playstate.h"

#include <variant>

#include "position/cell.h"
#include "position/position.h"

namespace pelmo {

namespace {

// A piece of this side and kind as FEN would write it: plain or pawn-born.
bool holds(Cell c, Side side, char32_t kind) {
    // plainMarker folds a pawn-born marker, so ◇王 on e1 counts as a white king.
    return plainMarker(c.marker) == (side == Side::White ? glyph::White : glyph::Black) && c.kind == kind;
}

}  // namespace

CastlingRights allowedCastling(const Ban& ban) {
    CastlingRights allowed;
    for (const CastlingSquares& c : Castlings)
        if (holds(ban[c.king], c.side, glyph::King) && holds(ban[c.rook], c.side, glyph::Rook)) allowed |= c.right;
    return allowed;
}

bool allowsEnPassant(const Ban& ban, Side toMove, Square square) {
    // Seen from the side that moved last: it passed its third rank.
    const int passed = toMove == Side::White ? 6 : 3;
    const int step = toMove == Side::White ? -1 : 1;
    if (square.rank() != passed) return false;
    const Square from(square.file(), passed - step), to(square.file(), passed + step);
    return ban[square].empty() && ban[from].empty() && holds(ban[to], ~toMove, glyph::Pawn);
}

CastlingRights castlingInForce(const Position& p) {
    const Square* from = p.hold ? std::get_if<Square>(&p.hold->from) : nullptr;
    // A piece in the hand counts only if its square is still empty. Otherwise, or when it came
    // from the box, the board is used as it stands.
    if (!from || !p.ban[*from].empty()) return p.castling & allowedCastling(p.ban);
    Ban home = p.ban;
    home[*from] = p.hold->piece;
    return p.castling & allowedCastling(home);
}

void dropLostPlayState(const Position& before, Position& after) {
    // Only rights in force before and not after are cleared. A right already out of force stays
    // set and returns when its king and rook are back home.
    after.castling &= ~(castlingInForce(before) & ~castlingInForce(after));
    if (after.enPassant && !allowsEnPassant(after.ban, after.toMove, *after.enPassant)) after.enPassant.reset();
}

}  // namespace pelmo
