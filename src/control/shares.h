// The control rules as sets of squares: what each piece reaches, from the board's sets. The map
// adds a level on each square (control/controlmap.cpp), the analysis notes the piece there
// (control/analysis.cpp); both read this one reading of the rules. Internal to src/control.
#pragma once

#include "position/bitboard.h"
#include "position/board.h"

namespace pelmo::shares {

using bits::Bitboard;

// The directions of bits::Tables::ray.
enum Direction { North, East, NorthEast, NorthWest, South, West, SouthWest, SouthEast };

// Which pieces a sliding piece counts as its own, by its marker.
struct Owners {
    Bitboard plain;  // with its plain marker
    Bitboard born;   // with its side's pawn-born marker
    // The own pawns that a diagonal ray towards rank 8, or towards rank 1, sees one square past:
    // a side's pawns capture one way, and a marker that is neither △ nor ▼ owns no such pawn.
    bool pawnsUp;
    bool pawnsDown;
};

inline Owners ownersOf(char32_t marker, const Ban& ban) {
    using namespace glyph;
    const Occupancy& o = ban.occupancy();
    const Bitboard white = o.occupied & ~o.black;
    switch (plainMarker(marker)) {
        case White: return {white & ~o.pawnBorn & ~o.odd, white & o.pawnBorn, true, false};
        case Black: return {o.black & ~o.pawnBorn & ~o.filled, o.black & o.pawnBorn, false, true};
        case BlackFilled: return {o.filled, o.black & o.pawnBorn, false, false};
        default: break;
    }
    // A marker of no side's own owns the pieces that bear it: few, and only ever pasted.
    Bitboard same = 0;
    for (Bitboard odd = o.odd; odd;) {
        const int s = bits::popLowest(odd);
        if (ban[Square::fromIndex(s)].marker == marker) same |= bits::bit(s);
    }
    return {same, white & o.pawnBorn, false, false};
}

// Along one direction: up to and including the first blocker, and one square more when that
// blocker is one of `oneMore`, whatever that square holds.
template <int D>
[[gnu::always_inline]] inline Bitboard ray(int from, Bitboard blockers, Bitboard oneMore) {
    const Bitboard whole = bits::tables.ray[D][from];
    const Bitboard hit = whole & blockers;
    if (!hit) return whole;
    const int first = D < South ? bits::lowest(hit) : 63 - std::countl_zero(hit);
    const Bitboard beyond = bits::tables.ray[D][first];
    return (whole ^ beyond) | ((oneMore >> first & 1u) ? beyond & bits::tables.king[first] : 0);
}

// What the rays of one owner's sliding pieces stop at and see past, made once for all of them.
// Rays walk on through own pieces that move along their line, and reach one square past an own
// king, or an own pawn in its capture direction.
struct SliderSets {
    Bitboard diagonalBlockers;
    Bitboard straightBlockers;
    Bitboard kings;  // seen past on every orthogonal ray
    // Seen past on the diagonals towards rank 8 and towards rank 1: on its diagonals the queen
    // sees past neither a pawn-born king nor a pawn-born pawn; the bishop does.
    Bitboard queenUp, queenDown, bishopUp, bishopDown;
};

inline SliderSets sliderSets(const Owners& own, const Occupancy& o) {
    using namespace glyph;
    const Bitboard mine = own.plain | own.born;
    const Bitboard plainPawns = own.plain & o.of<Pawn>(), allPawns = mine & o.of<Pawn>();
    SliderSets s{};
    s.diagonalBlockers = o.occupied & ~(mine & (o.of<Queen>() | o.of<Bishop>()));
    s.straightBlockers = o.occupied & ~(mine & (o.of<Queen>() | o.of<Rook>()));
    s.kings = mine & o.of<King>();
    const Bitboard plainKings = own.plain & o.of<King>();
    s.queenUp = own.pawnsUp ? plainKings | plainPawns : plainKings;
    s.queenDown = own.pawnsDown ? plainKings | plainPawns : plainKings;
    s.bishopUp = own.pawnsUp ? s.kings | allPawns : s.kings;
    s.bishopDown = own.pawnsDown ? s.kings | allPawns : s.kings;
    return s;
}

[[gnu::always_inline]] inline Bitboard diagonals(int from, const SliderSets& s, Bitboard up, Bitboard down) {
    return ray<NorthEast>(from, s.diagonalBlockers, up) | ray<NorthWest>(from, s.diagonalBlockers, up) |
           ray<SouthWest>(from, s.diagonalBlockers, down) | ray<SouthEast>(from, s.diagonalBlockers, down);
}
[[gnu::always_inline]] inline Bitboard straights(int from, const SliderSets& s) {
    return ray<North>(from, s.straightBlockers, s.kings) | ray<South>(from, s.straightBlockers, s.kings) |
           ray<East>(from, s.straightBlockers, s.kings) | ray<West>(from, s.straightBlockers, s.kings);
}

// A queen, bishop or rook of `kind` on `from`.
[[gnu::always_inline]] inline Bitboard slider(char32_t kind, int from, const SliderSets& s) {
    using namespace glyph;
    if (kind == Bishop) return diagonals(from, s, s.bishopUp, s.bishopDown);
    if (kind == Rook) return straights(from, s);
    return diagonals(from, s, s.queenUp, s.queenDown) | straights(from, s);
}

// share(from, side, squares) for each queen, bishop and rook in `pieces`, all of one owner.
template <class Share>
[[gnu::always_inline]] inline void addSliders(const Occupancy& o, Bitboard pieces, int side, const SliderSets& s,
                                              Share share) {
    using namespace glyph;
    for (Bitboard b = pieces & o.of<Queen>(); b;) {
        const int from = bits::popLowest(b);
        share(from, side, slider(Queen, from, s));
    }
    for (Bitboard b = pieces & o.of<Bishop>(); b;) {
        const int from = bits::popLowest(b);
        share(from, side, slider(Bishop, from, s));
    }
    for (Bitboard b = pieces & o.of<Rook>(); b;) {
        const int from = bits::popLowest(b);
        share(from, side, slider(Rook, from, s));
    }
}

// jiai's squares: those `piece` reaches standing on `from`, whatever the board holds there. A
// kind outside the six reaches nothing.
inline Bitboard reach(Cell piece, int from, const Ban& ban) {
    using namespace glyph;
    switch (piece.kind) {
        case King: return bits::tables.king[from];
        case Knight: return bits::tables.knight[from];
        case Pawn: return bits::tables.pawn[index(piece.side())][from];
        case Queen:
        case Bishop:
        case Rook: return slider(piece.kind, from, sliderSets(ownersOf(piece.marker, ban), ban.occupancy()));
        default: return 0;
    }
}

// Calls share(from, side index, squares reached) once for every piece of the board that reaches
// anything. The order is the kinds', not the board's: neither a sum nor a union depends on it.
template <class Share>
[[gnu::always_inline]] inline void forEachShare(const Ban& ban, Share share) {
    using namespace glyph;
    const Occupancy& o = ban.occupancy();
    const Bitboard sides[2] = {o.occupied & ~o.black, o.black};
    for (int side = 0; side < 2; ++side) {
        for (Bitboard b = o.of<King>() & sides[side]; b;) {
            const int from = bits::popLowest(b);
            share(from, side, bits::tables.king[from]);
        }
        for (Bitboard b = o.of<Knight>() & sides[side]; b;) {
            const int from = bits::popLowest(b);
            share(from, side, bits::tables.knight[from]);
        }
        for (Bitboard b = o.of<Pawn>() & sides[side]; b;) {
            const int from = bits::popLowest(b);
            share(from, side, bits::tables.pawn[side][from]);
        }
    }
    // The sliding pieces by owner: those of △ and ◇, of ▼ and ◆, of ▲, and one by one the few of
    // any other marker.
    const Bitboard sliding = o.of<Queen>() | o.of<Bishop>() | o.of<Rook>();
    const Bitboard white = sides[0] & ~o.odd, black = sides[1] & ~o.filled;
    if (sliding & white) addSliders(o, sliding & white, 0, sliderSets(ownersOf(White, ban), o), share);
    if (sliding & black) addSliders(o, sliding & black, 1, sliderSets(ownersOf(Black, ban), o), share);
    if (sliding & o.filled) addSliders(o, sliding & o.filled, 1, sliderSets(ownersOf(BlackFilled, ban), o), share);
    for (Bitboard b = sliding & o.odd; b;) {
        const int from = bits::popLowest(b);
        share(from, 0, reach(ban[Square::fromIndex(from)], from, ban));
    }
}

}  // namespace pelmo::shares
