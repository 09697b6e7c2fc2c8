#pragma once

#include <array>
#include <cstdint>

#include "control/controlmap.h"
#include "control/reachers.h"
#include "position/position.h"

namespace pelmo {

// A set of squares, bit n for the square of index n: walked from the lowest bit it runs a1, b1, ..., h8.
using SquareSet = std::uint64_t;

// Everything the board shows about who reaches what in one position: the control map, the pieces
// that reach each square, and the pieces outnumbered where they stand. Made by `analyse` once per
// change of the board; the painter, the tooltip and the danger marks only read it.
class Analysis {
public:
    // An empty board's: every level at the base, nobody reaching anything.
    Analysis() = default;

    const ControlMap& map() const { return map_; }
    // The squares of the `side` pieces that reach `target`.
    SquareSet reacherSet(Square target, Side side) const { return reach_[target.index()][index(side)]; }
    // The same as lists, in board order.
    Reachers reachers(Square target) const;
    // Whether the piece on the square is reached more often by the other side than by its own: a
    // piece in danger. Pieces of either side count; an empty square never is.
    bool inDanger(Square s) const { return (inDanger_ >> s.index() & 1u) != 0; }
    SquareSet inDanger() const { return inDanger_; }

    friend Analysis analyse(const Ban& ban);

private:
    ControlMap map_;
    std::array<std::array<SquareSet, 2>, Square::Count> reach_{};
    SquareSet inDanger_ = 0;
};

Analysis analyse(const Ban& ban);
inline Analysis analyse(const Position& p) { return analyse(p.ban); }

// A position with its analysis beside it. Whatever shows the position reads both from here, so the
// analysis is made only when the board changes, however often the position is shown.
class AnalysedPosition {
public:
    AnalysedPosition() = default;

    // Takes `p`; analyses its board unless it is the board already held.
    void set(const Position& p);

    const Position& position() const { return position_; }
    const Analysis& analysis() const { return analysis_; }
    // How many times the analysis was made; lets tests see that nothing else pays for it.
    int analyses() const { return analyses_; }

private:
    Position position_;
    Analysis analysis_;
    int analyses_ = 0;
};

}  // namespace pelmo
