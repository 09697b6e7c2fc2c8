/*
 * Generates the legal moves of the side to move on a Board and counts move sequences with them.
 * generateLegal builds a Context once, adds king moves, stops there under double check, then
 * confines other moves to `target` and keeps pinned pieces on their line to the king. attackersTo
 * takes an occupancy argument, so a square can be tested as if pieces had already moved; king
 * steps, en passant and castling rely on that.
 */
#include "rules/movegen.h"

namespace pelmo::rules {

namespace {

using bits::bit;
using bits::popLowest;
using bits::tables;

// What every piece's moves depend on, worked out once per position.
struct Context {
    Side us;
    int king;
    Bitboard own, theirs, occupied;
    Bitboard pinned;  // own pieces that alone stand between the king and an enemy slider
    Bitboard target;  // where a move other than the king's may go: all but own pieces, or what stops the check
    Bitboard wanted;  // the squares whose moves are asked for
};

constexpr std::size_t at(Kind k) { return static_cast<std::size_t>(k); }

// A slider on an empty-board ray from the king pins only when exactly one piece stands between
// them and that piece is ours; with a lone enemy piece between, `between & c.own` adds nothing.
Bitboard pinnedPieces(const Board& b, const Context& c) {
    const Side them = ~c.us;
    const Bitboard straight = b.of(them, Kind::Rook) | b.of(them, Kind::Queen);
    const Bitboard diagonal = b.of(them, Kind::Bishop) | b.of(them, Kind::Queen);
    Bitboard snipers = (bits::rookAttacks(c.king, 0) & straight) | (bits::bishopAttacks(c.king, 0) & diagonal);
    Bitboard pinned = 0;
    while (snipers) {
        const Bitboard between = tables.between[c.king][popLowest(snipers)] & c.occupied;
        if (bits::count(between) == 1) pinned |= between & c.own;
    }
    return pinned;
}

// pinnedPieces reads us, king, own and occupied, so it must run after they are set; `target` and
// `wanted` stay zero until generateLegal fills them.
Context contextOf(const Board& b) {
    Context c{};
    c.us = b.toMove;
    c.king = bits::lowest(b.of(c.us, Kind::King));
    c.own = b.sides[index(c.us)];
    c.theirs = b.sides[index(~c.us)];
    c.occupied = c.own | c.theirs;
    c.pinned = pinnedPieces(b, c);
    return c;
}

void addAll(MoveList& list, int from, Bitboard to) {
    while (to) list.add(pack(from, popLowest(to)));
}

void addKingMoves(const Board& b, const Context& c, MoveList& list) {
    // The king steps out of a slider's line only if the line behind it is not attacked too.
    const Bitboard withoutKing = c.occupied ^ bit(c.king);
    for (Bitboard to = tables.king[c.king] & ~c.own & c.wanted; to;) {
        const int s = popLowest(to);
        // A piece on the destination does not count as attacking its own square, so a capture is
        // judged only by the remaining defenders.
        if (!(attackersTo(b, s, withoutKing) & c.theirs)) list.add(pack(c.king, s));
    }
}

Bitboard pieceAttacks(Kind k, int from, Bitboard occupied) {
    switch (k) {
        case Kind::Knight: return tables.knight[from];
        case Kind::Bishop: return bits::bishopAttacks(from, occupied);
        case Kind::Rook: return bits::rookAttacks(from, occupied);
        default: return bits::bishopAttacks(from, occupied) | bits::rookAttacks(from, occupied);
    }
}

void addPieceMoves(const Board& b, const Context& c, MoveList& list) {
    // Asked for the moves to one square, only the pieces that reach it from there need a look.
    const bool oneSquare = bits::count(c.wanted) == 1;
    for (const Kind k : {Kind::Knight, Kind::Bishop, Kind::Rook, Kind::Queen}) {
        Bitboard pieces = b.of(c.us, k);
        // These attack sets are symmetric: the pieces of kind k that reach the wanted square are
        // exactly those the same kind would attack from it.
        if (oneSquare) pieces &= pieceAttacks(k, bits::lowest(c.wanted), c.occupied);
        while (pieces) {
            const int from = popLowest(pieces);
            Bitboard to = pieceAttacks(k, from, c.occupied) & c.target;
            if (c.pinned & bit(from)) to &= tables.line[c.king][from];
            addAll(list, from, to);
        }
    }
}

void addPawnMove(MoveList& list, int from, int to) {
    if (to >= 8 && to < 56) {
        list.add(pack(from, to));
        return;
    }
    for (const Kind k : {Kind::Queen, Kind::Rook, Kind::Bishop, Kind::Knight}) list.add(pack(from, to, k));
}

// En passant takes two pawns off one rank at once, which can open a line to the king that no
// pin test sees; it is checked on the board as it would be after.
bool enPassantIsSafe(const Board& b, const Context& c, int from) {
    // The taken pawn stands one rank behind the en passant square, as seen by the mover: White
    // taking on d6 (43) removes the pawn on d5 (35).
    const int captured = c.us == Side::White ? b.enPassant - 8 : b.enPassant + 8;
    const Bitboard after = (c.occupied ^ bit(from) ^ bit(captured)) | bit(b.enPassant);
    return !(attackersTo(b, c.king, after) & c.theirs & ~bit(captured));
}

void addPawnMovesFrom(const Board& b, const Context& c, int from, MoveList& list) {
    const int forward = c.us == Side::White ? 8 : -8;
    const Bitboard allowed = c.pinned & bit(from) ? c.target & tables.line[c.king][from] : c.target;
    const int one = from + forward;
    if (!(c.occupied & bit(one))) {
        if (allowed & bit(one)) addPawnMove(list, from, one);
        const bool home = c.us == Side::White ? from < 16 : from >= 48;
        // The double step is tried even when the single step is not allowed, since in check only
        // the farther square may block.
        if (home && !(c.occupied & bit(one + forward)) && (allowed & bit(one + forward)))
            list.add(pack(from, one + forward));
    }
    for (Bitboard to = tables.pawn[index(c.us)][from] & c.theirs & allowed; to;) addPawnMove(list, from, popLowest(to));
    // En passant skips `allowed`: enPassantIsSafe judges the king on the board after the capture,
    // which covers pins and checks alike, including taking the pawn that gave check.
    if (b.enPassant >= 0 && (tables.pawn[index(c.us)][from] & c.wanted & bit(b.enPassant)) &&
        enPassantIsSafe(b, c, from))
        list.add(pack(from, b.enPassant));
}

void addCastling(const Board& b, const Context& c, MoveList& list) {
    for (const CastlingSquares& castling : Castlings) {
        if (castling.side != c.us || !b.castling.has(castling.right) || !(c.wanted & bit(castling.kingTo.index())))
            continue;
        const int king = castling.king.index(), to = castling.kingTo.index();
        if (tables.between[king][castling.rook.index()] & c.occupied) continue;
        // The king's own square is not tested, since castling is only tried out of check. The
        // crossed square is the midpoint: e1 (4) to g1 (6) tests f1 (5). The squares between king
        // and rook need only be empty.
        const bool crossesAttack =
            (attackersTo(b, (king + to) / 2, c.occupied) & c.theirs) || (attackersTo(b, to, c.occupied) & c.theirs);
        if (!crossesAttack) list.add(pack(king, to));
    }
}

}  // namespace

Bitboard attackersTo(const Board& b, int square, Bitboard occupied) {
    const Bitboard straight = b.kinds[at(Kind::Rook)] | b.kinds[at(Kind::Queen)];
    const Bitboard diagonal = b.kinds[at(Kind::Bishop)] | b.kinds[at(Kind::Queen)];
    // Both sides' attackers are returned. The pawn tables are read with swapped colours: the other
    // colour's capture pattern from `square` lands exactly on the pawns that capture onto it.
    return (tables.pawn[1][square] & b.of(Side::White, Kind::Pawn)) |
           (tables.pawn[0][square] & b.of(Side::Black, Kind::Pawn)) |
           (tables.knight[square] & b.kinds[at(Kind::Knight)]) | (tables.king[square] & b.kinds[at(Kind::King)]) |
           (bits::bishopAttacks(square, occupied) & diagonal) | (bits::rookAttacks(square, occupied) & straight);
}

Bitboard checkers(const Board& b) {
    const int king = bits::lowest(b.of(b.toMove, Kind::King));
    return attackersTo(b, king, b.occupied()) & b.sides[index(~b.toMove)];
}

void generateLegal(const Board& b, MoveList& list, Bitboard to) {
    Context c = contextOf(b);
    c.wanted = to;
    addKingMoves(b, c, list);
    const Bitboard checks = attackersTo(b, c.king, c.occupied) & c.theirs;
    if (bits::count(checks) > 1) return;
    // In check, other pieces must block or take the checker: a rook on e8 checking e1 gives e2 to
    // e8. Otherwise they may go anywhere but onto their own pieces. Both sets are then cut to
    // `to`.
    c.target = (checks ? tables.between[c.king][bits::lowest(checks)] | checks : ~c.own) & to;
    addPieceMoves(b, c, list);
    for (Bitboard pawns = b.of(c.us, Kind::Pawn); pawns;) addPawnMovesFrom(b, c, popLowest(pawns), list);
    if (!checks) addCastling(b, c, list);
}

std::uint64_t perft(const Board& b, int depth) {
    if (depth <= 0) return 1;
    MoveList list;
    generateLegal(b, list);
    // At depth 1 the moves are counted without being made.
    if (depth == 1) return static_cast<std::uint64_t>(list.size);
    std::uint64_t nodes = 0;
    for (const PackedMove m : list) {
        Board next = b;
        make(next, m);
        nodes += perft(next, depth - 1);
    }
    return nodes;
}

}  // namespace pelmo::rules
