/*
 * Works out, for a board, which pieces reach each square and which pieces are in danger, and keeps
 * the result while the board stays the same. analyse builds map_, notes every reach through
 * shares::forEachShare and NoteReacher, then marks each piece that map_ finds outnumbered.
 */
#include "control/analysis.h"

#include <bit>

#include "control/shares.h"

namespace pelmo {
namespace {

constexpr SquareSet bit(int index) { return SquareSet{1} << index; }

// The analysis's share of a piece: the piece noted on every square it reaches.
struct NoteReacher {
    std::array<std::array<SquareSet, 2>, Square::Count>& reach;
    [[gnu::always_inline]] void operator()(int from, int side, bits::Bitboard reached) const {
        // For every square reached, the square `from` is added to that square's set for `side`, so
        // reach[to][side] holds the squares of the pieces that reach `to`.
        while (reached)
            reach[static_cast<std::size_t>(bits::popLowest(reached))][static_cast<std::size_t>(side)] |= bit(from);
    }
};

}  // namespace

Reachers Analysis::reachers(Square target) const {
    Reachers found;
    for (const Side side : {Side::White, Side::Black})
        for (SquareSet set = reacherSet(target, side); set != 0; set &= set - 1)
            found.squares[index(side)].push_back(Square::fromIndex(std::countr_zero(set)));
    return found;
}

Analysis analyse(const Ban& ban) {
    Analysis a;
    a.map_.build(ban);
    shares::forEachShare(ban, NoteReacher{a.reach_});
    for (SquareSet pieces = ban.occupancy().occupied; pieces;) {
        const Square at = Square::fromIndex(bits::popLowest(pieces));
        if (a.map_.outnumbered(at, ban[at].side())) a.inDanger_ |= bit(at.index());
    }
    return a;
}

void AnalysedPosition::set(const Position& p) {
    // analyses_ > 0 keeps the first call from comparing against the default board; a later
    // position with an equal board keeps its analysis, since the analysis depends on the board
    // alone.
    const bool sameBoard = analyses_ > 0 && p.ban == position_.ban;
    position_ = p;
    if (sameBoard) return;
    analysis_ = analyse(p.ban);
    ++analyses_;
}

}  // namespace pelmo
