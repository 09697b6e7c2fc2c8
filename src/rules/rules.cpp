/*
 * Applies chess rules to an editor Position by turning it into the move generator's Board through
 * boardOf. When boardOf gives no board, the queries answer empty, false or zero. play instead
 * edits the Position's cells directly, so that captured pieces reach the box.
 */
#include "rules/rules.h"

#include <algorithm>
#include <cstdlib>

#include "rules/board.h"
#include "rules/movegen.h"

namespace pelmo::rules {

namespace {

// An empty square captures nothing; otherwise the piece, passed through foldPromoted, goes into
// the box before the square is cleared.
void capture(Position& p, Square square) {
    if (p.ban[square].empty()) return;
    p.box.add(foldPromoted(p.ban[square]));
    p.ban[square] = {};
}

void moveCell(Position& p, Square from, Square to) {
    capture(p, to);
    p.ban[to] = p.ban[from];
    p.ban[from] = {};
}

}  // namespace

bool playable(const Position& p) { return boardOf(p).has_value(); }

std::vector<Move> legalMoves(const Position& p) {
    const std::optional<Board> b = boardOf(p);
    if (!b) return {};
    MoveList list;
    generateLegal(*b, list);
    std::vector<Move> moves;
    moves.reserve(static_cast<std::size_t>(list.size));
    for (const PackedMove m : list) moves.push_back(unpack(m));
    return moves;
}

bool isLegal(const Position& p, Move m) {
    const std::vector<Move> moves = legalMoves(p);
    return std::find(moves.begin(), moves.end(), m) != moves.end();
}

bool inCheck(const Position& p) {
    const std::optional<Board> b = boardOf(p);
    return b && checkers(*b) != 0;
}

void play(Position& p, Move m) {
    const Cell piece = p.ban[m.from];
    const bool pawn = piece.kind == glyph::Pawn;
    // A pawn moving diagonally onto an empty square is an en passant capture. The taken pawn
    // stands on the destination file and on the mover's starting rank.
    if (pawn && m.from.file() != m.to.file() && p.ban[m.to].empty()) capture(p, Square(m.to.file(), m.from.rank()));
    if (piece.kind == glyph::King && std::abs(m.to.file() - m.from.file()) == 2) {
        const bool kingSide = m.to.file() > m.from.file();
        // The rook goes from file 8 to 6, or from file 1 to 4, on the king's rank.
        moveCell(p, Square(kingSide ? 8 : 1, m.from.rank()), Square(kingSide ? 6 : 4, m.from.rank()));
    }
    moveCell(p, m.from, m.to);
    if (m.promotion != Kind::None)
        p.ban[m.to] = {piece.side() == Side::White ? glyph::WhitePromoted : glyph::BlackPromoted, glyphOf(m.promotion)};
    // Both leaving a home square and capturing onto one cost the rights tied to it.
    p.castling &= ~(rightsLostOn(m.from) | rightsLostOn(m.to));
    const bool doubleStep = pawn && std::abs(m.to.rank() - m.from.rank()) == 2;
    // For example, e2 to e4 leaves e3, the midpoint of ranks 2 and 4.
    p.enPassant = doubleStep ? std::optional(Square(m.from.file(), (m.from.rank() + m.to.rank()) / 2)) : std::nullopt;
    p.toMove = ~p.toMove;
    p.last = m.to;
}

std::uint64_t perft(const Position& p, int depth) {
    const std::optional<Board> b = boardOf(p);
    return b ? rules::perft(*b, depth) : 0;
}

}  // namespace pelmo::rules
