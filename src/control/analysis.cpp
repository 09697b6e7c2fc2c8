#include "control/analysis.h"

#include <bit>

#include "control/walk.h"

namespace pelmo {
namespace {

constexpr SquareSet bit(int index) { return SquareSet{1} << index; }

// The analysis's share of a piece: the piece noted on every square it reaches.
struct NoteReacher {
    std::array<std::array<SquareSet, 2>, Square::Count>& reach;
    SquareSet from;
    void operator()(int index, int side) const { reach[index][side] |= from; }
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
    int at = 0;
    for (const Cell cell : ban) {
        if (!cell.empty()) {
            walk::addShare(NoteReacher{a.reach_, bit(at)}, cell.marker, at, cell.kind, ban);
            if (a.map_.outnumbered(Square::fromIndex(at), cell.side())) a.inDanger_ |= bit(at);
        }
        ++at;
    }
    return a;
}

void AnalysedPosition::set(const Position& p) {
    const bool sameBoard = analyses_ > 0 && p.ban == position_.ban;
    position_ = p;
    if (sameBoard) return;
    analysis_ = analyse(p.ban);
    ++analyses_;
}

}  // namespace pelmo
