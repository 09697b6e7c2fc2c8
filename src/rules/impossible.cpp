/*
 * Lists why a position cannot arise in play, each reason with the side it concerns. `boardFlaws`
 * counts each side's pieces for kings, totals, pawns and promotions, checks for pawns on the edge
 * ranks, and, when each side has one king, checks whether the checks on the board could have been
 * given. `playStateFlaws` tests the castling rights and en passant square as written in the text
 * against the board. All these steps set flags in one shared table, and `impossibilities` reads it
 * out in flaw order, White before Black.
 */
#include "rules/impossible.h"

#include <algorithm>
#include <array>

#include "diagram/fen.h"
#include "diagram/reader.h"
#include "rules/board.h"
#include "rules/movegen.h"

namespace pelmo::rules {

namespace {

using bits::bit;
using bits::tables;

// One flag per flaw and side, counting flaws up to and including UnwritablePiece.
constexpr int FlawCount = static_cast<int>(Flaw::UnwritablePiece) + 1;
using Found = std::array<std::array<bool, 2>, FlawCount>;

void mark(Found& found, Flaw flaw, Side side) {
    found[static_cast<std::size_t>(flaw)][static_cast<std::size_t>(index(side))] = true;
}

// How many pieces of each kind a full set has, in the order of Kind.
constexpr int InSet[6] = {8, 2, 2, 2, 1, 1};

// One side's pieces, counted by kind; pawn-born ones also apart.
struct Census {
    // `all` counts each writable piece by kind, pawn-born ones included; `born` counts only the
    // pawn-born ones.
    std::array<int, 6> all{}, born{};
    int pieces = 0, unwritable = 0;
};

std::array<Census, 2> censusOf(const Position& p) {
    std::array<Census, 2> census;
    for (const Square s : allSquares) {
        const Cell c = p.ban[s];
        if (c.empty()) continue;
        // Unwritable pieces still count toward their side's total of pieces.
        Census& side = census[static_cast<std::size_t>(index(c.side()))];
        ++side.pieces;
        const std::optional<std::pair<Side, Kind>> piece = pieceOf(c);
        if (!piece) {
            ++side.unwritable;
            continue;
        }
        const auto k = static_cast<std::size_t>(piece->second);
        ++side.all[k];
        if (c.isPromoted()) ++side.born[k];
    }
    return census;
}

void countFlaws(const Census& c, Side side, Found& found) {
    const int kings = c.all[static_cast<std::size_t>(Kind::King)], pawns = c.all[static_cast<std::size_t>(Kind::Pawn)];
    if (kings == 0) mark(found, Flaw::NoKing, side);
    if (kings > 1) mark(found, Flaw::ExtraKings, side);
    if (c.pieces > 16) mark(found, Flaw::TooManyPieces, side);
    if (pawns > 8) mark(found, Flaw::TooManyPawns, side);
    // Pieces beyond the set's, and every pawn-born one, came from pawns no longer on the board.
    int promoted = 0;
    // Kinds 1 to 4 skip the pawn and the king. For each kind, whichever is larger is taken: the
    // pawn-born ones or those beyond the set. Example: three of a kind with a set of two and none
    // marked pawn-born gives 1; two both marked pawn-born gives 2.
    for (std::size_t k = 1; k < 5; ++k) promoted += std::max(c.born[k], c.all[k] - InSet[k]);
    // Pawns still on the board limit the promotions: six pawns allow at most two. With more than
    // eight pawns, TooManyPawns already applies.
    if (pawns <= 8 && promoted > 8 - pawns) mark(found, Flaw::TooManyPromoted, side);
    if (c.unwritable > 0) mark(found, Flaw::UnwritablePiece, side);
}

// Whether the piece on `square` can have just got there: from an empty square it moves from, or as
// a pawn promoted from the rank before the last.
bool couldHaveArrived(const Board& b, int square, Side mover) {
    const Bitboard empty = ~b.occupied();
    const Kind kind = b.kindAt(square);
    const int back = mover == Side::White ? -8 : 8;
    const Bitboard pawnHome = bits::rankMask(mover == Side::White ? 1 : 8);
    // A pawn could have come from the square behind it or from a square it captures from, if that
    // square is empty and not on the mover's first rank.
    const Bitboard pawnFrom = (bit(square + back) | tables.pawn[index(~mover)][square]) & empty & ~pawnHome;
    if (kind == Kind::King) return false;  // a king never gives check
    if (kind == Kind::Pawn) return pawnFrom != 0;
    const bool lastRank = square / 8 == (mover == Side::White ? 7 : 0);
    // A piece on the last rank may be a pawn that was just promoted.
    if (lastRank && pawnFrom) return true;
    if (kind == Kind::Knight) return (tables.knight[square] & empty) != 0;
    const Bitboard slides = kind == Kind::Bishop ? bits::bishopAttacks(square, b.occupied())
                            : kind == Kind::Rook
                                ? bits::rookAttacks(square, b.occupied())
                                : bits::bishopAttacks(square, b.occupied()) | bits::rookAttacks(square, b.occupied());
    // A slider could have stepped in from an empty neighbouring square along one of its lines.
    return (tables.king[square] & slides & empty) != 0;
}

// A slider with squares between it and the king can have given check by moving, or by a piece
// of its side moving off the line.
bool checksFromAfar(const Board& b, int king, int checker) {
    const Kind kind = b.kindAt(checker);
    // Squares between mean the checker is not adjacent to the king.
    return (kind == Kind::Bishop || kind == Kind::Rook || kind == Kind::Queen) && tables.between[king][checker];
}

bool checkCanHaveBeenGiven(const Board& b, int king, Bitboard checks) {
    const Side mover = ~b.toMove;
    const auto given = [&](int c) { return checksFromAfar(b, king, c) || couldHaveArrived(b, c, mover); };
    const int first = bits::lowest(checks);
    if (bits::count(checks) == 1) return given(first);
    // Of two checks, one was uncovered by the piece that gave the other.
    const int second = bits::lowest(checks & (checks - 1));
    // A double check is only possible when one checker is a distant slider that the other
    // uncovered.
    return (checksFromAfar(b, king, first) && given(second)) || (checksFromAfar(b, king, second) && given(first));
}

void checkFlaws(const Position& p, Found& found) {
    bool complete = false;
    const Board b = writablePieces(p, complete);
    const Side them = ~b.toMove;
    const int theirKing = bits::lowest(b.of(them, Kind::King));
    // Here the flaw goes to the side not to move, whose king is attacked.
    if (attackersTo(b, theirKing, b.occupied()) & b.sides[index(b.toMove)]) mark(found, Flaw::OpponentInCheck, them);
    const Bitboard checks = checkers(b);
    // Three or more checkers are impossible whatever was played.
    if (bits::count(checks) > 2)
        mark(found, Flaw::TooManyCheckers, b.toMove);
    else if (checks && !checkCanHaveBeenGiven(b, bits::lowest(b.of(b.toMove, Kind::King)), checks))
        mark(found, Flaw::ImpossibleCheck, b.toMove);
}

void boardFlaws(const Position& p, Found& found) {
    const std::array<Census, 2> census = censusOf(p);
    for (const Side side : {Side::White, Side::Black})
        countFlaws(census[static_cast<std::size_t>(index(side))], side, found);
    for (const int rank : {1, 8})
        for (int file = 1; file <= 8; ++file) {
            const Cell c = p.ban[Square(file, rank)];
            // Matches on the pawn glyph, so a pawn-born marker on that square counts too.
            if (!c.empty() && c.kind == glyph::Pawn) mark(found, Flaw::PawnOnEdgeRank, c.side());
        }
    const auto oneKing = [&](Side s) { return census[static_cast<std::size_t>(index(s))].all[5] == 1; };
    // The check tests need exactly one king of each side to find the king squares.
    if (oneKing(Side::White) && oneKing(Side::Black)) checkFlaws(p, found);
}

void playStateFlaws(const Position& p, const WrittenPlayState& written, Found& found) {
    const CastlingRights unallowed = written.castling & ~allowedCastling(p.ban);
    for (const CastlingSquares& c : Castlings)
        if (unallowed.has(c.right)) mark(found, Flaw::CastlingNotAllowed, c.side);
    if (written.enPassant && !allowsEnPassant(p.ban, p.toMove, *written.enPassant))
        mark(found, Flaw::EnPassantNotAllowed, ~p.toMove);
}

}  // namespace

std::vector<Impossibility> impossibilities(const Position& p, const WrittenPlayState& written) {
    Found found{};
    boardFlaws(p, found);
    playStateFlaws(p, written, found);
    std::vector<Impossibility> reasons;
    for (int f = 0; f < FlawCount; ++f)
        for (const Side side : {Side::White, Side::Black})
            if (found[static_cast<std::size_t>(f)][static_cast<std::size_t>(index(side))])
                reasons.push_back({static_cast<Flaw>(f), side});
    return reasons;
}

// A written play state counts only for plain FEN text whose board matches the one read; diagram
// text or another board gives an empty state. Missing castling rights count as none.
WrittenPlayState writtenPlayState(std::u32string_view text, const Position& read) {
    if (holdsCell(text)) return {};
    const std::optional<FenFields> fen = findFen(text);
    if (!fen || fen->ban != read.ban) return {};
    return {fen->castling.value_or(CastlingRights::none()), fen->enPassant};
}

}  // namespace pelmo::rules
