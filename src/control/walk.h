// The control rules as one walk, generic over what a piece's share does at each square it
// reaches: the map adds a level (control/controlmap.cpp), the analysis notes the piece on the
// square (control/analysis.cpp). One walk serves both, so the two can never follow
// different rules. Internal to src/control.
#pragma once

#include <array>
#include <cstdint>
#include <utility>

#include "position/board.h"

// Everything here has internal linkage, as it would inside the one file that uses it: each
// user compiles its own walk, and the compiler inlines it as it would there.
namespace pelmo::walk {
namespace {

struct Step {
    int file;
    int rank;
};

// Square indices run a1, b1, ..., h8: a step along a file is 8 indices.
constexpr int indexStep(Step s) { return 8 * s.rank + s.file; }
constexpr bool onBoard(int file, int rank) { return Square::onBoard(file, rank); }
constexpr int squareIndex(int file, int rank) { return Square(file, rank).index(); }

// Ray directions in walk order: towards h8, h1, a8, a1, then rank 8, rank 1, file h, file a.
constexpr std::array<Step, 8> Rays{{{1, 1}, {1, -1}, {-1, 1}, {-1, -1}, {0, 1}, {0, -1}, {1, 0}, {-1, 0}}};
constexpr int FirstOrthogonal = 4;

// How far each ray runs before it leaves the board, so the walk itself never tests bounds.
constexpr auto RayLength = [] {
    std::array<std::array<std::uint8_t, Rays.size()>, Square::Count> length{};
    for (int file = 1; file <= 8; ++file)
        for (int rank = 1; rank <= 8; ++rank)
            for (std::size_t ray = 0; ray < Rays.size(); ++ray) {
                int n = 0;
                while (onBoard(file + (n + 1) * Rays[ray].file, rank + (n + 1) * Rays[ray].rank)) ++n;
                length[squareIndex(file, rank)][ray] = static_cast<std::uint8_t>(n);
            }
    return length;
}();

// The squares a fixed pattern reaches from one square, in the pattern's order.
struct Targets {
    std::uint8_t count = 0;
    std::array<std::uint8_t, 8> index{};
};
using PatternTable = std::array<Targets, Square::Count>;

template <std::size_t N>
constexpr PatternTable patternTable(const std::array<Step, N>& steps) {
    PatternTable table{};
    for (int file = 1; file <= 8; ++file)
        for (int rank = 1; rank <= 8; ++rank) {
            Targets& t = table[squareIndex(file, rank)];
            for (const Step s : steps)
                if (onBoard(file + s.file, rank + s.rank))
                    t.index[t.count++] = static_cast<std::uint8_t>(squareIndex(file + s.file, rank + s.rank));
        }
    return table;
}

constexpr PatternTable KingTargets =
    patternTable(std::array<Step, 8>{{{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {1, -1}, {-1, 1}, {-1, -1}}});
constexpr PatternTable KnightTargets =
    patternTable(std::array<Step, 8>{{{1, 2}, {-1, 2}, {2, 1}, {-2, 1}, {1, -2}, {-1, -2}, {2, -1}, {-2, -1}}});
// Indexed by side: a pawn captures towards rank 8 for white, towards rank 1 for black.
constexpr std::array<PatternTable, 2> PawnTargets{patternTable(std::array<Step, 2>{{{1, 1}, {-1, 1}}}),
                                                  patternTable(std::array<Step, 2>{{{1, -1}, {-1, -1}}})};

// Sets of rays, one bit per ray in the order of Rays.
constexpr unsigned OrthogonalRays = 0xF0u;
// The pawn condition: the diagonals on which an own pawn stands where it captures.
constexpr unsigned WhitePawnRays = 1u << 0 | 1u << 2;
constexpr unsigned BlackPawnRays = 1u << 1 | 1u << 3;

// `Reach` is called as reach(square index, side index) once for every square the share
// reaches; it is a small handle, copied into the walk.
template <class Reach>
void addPattern(Reach reach, int side, const Targets& targets) {
    for (int i = 0; i < targets.count; ++i) reach(targets.index[i], side);
}

// One sliding piece about to walk its rays, and what it makes of the cells it meets.
template <class Reach>
struct RayWalk {
    const Ban& ban;
    int side;
    int from;
    char32_t plain;
    char32_t pawnBorn;
    // Which own pieces let a ray count exactly one square more, one bit per ray. The own
    // plain king always does.
    unsigned bornKingRays;
    unsigned plainPawnRays;
    unsigned bornPawnRays;
    Reach reach;
};

// The direction and line kind are template arguments so that each ray compiles to a
// loop with constant steps; this walk is the hot path of every redraw.
template <int Ray, class Reach>
[[gnu::always_inline]] inline void walkRay(const RayWalk<Reach>& w) {
    using namespace glyph;
    constexpr int delta = indexStep(Rays[Ray]);
    constexpr char32_t line = Ray < FirstOrthogonal ? Bishop : Rook;
    int index = w.from;
    bool jiaiStop = false;
    for (int n = RayLength[w.from][Ray]; n > 0; --n) {
        index += delta;
        w.reach(index, w.side);
        if (jiaiStop) return;
        const Cell cell = w.ban[Square::fromIndex(index)];
        if (cell.empty()) continue;
        const bool plain = cell.marker == w.plain;
        if (!plain && cell.marker != w.pawnBorn) return;
        if (cell.kind == Queen || cell.kind == line) continue;
        const unsigned pastRays = cell.kind == King   ? (plain ? ~0u : w.bornKingRays)
                                  : cell.kind == Pawn ? (plain ? w.plainPawnRays : w.bornPawnRays)
                                                      : 0u;
        jiaiStop = pastRays >> Ray & 1u;
        if (!jiaiStop) return;
    }
}

template <class Reach, int... Ray>
[[gnu::always_inline]] inline void walkRays(const RayWalk<Reach>& w, std::integer_sequence<int, Ray...>) {
    (walkRay<Ray>(w), ...);
}
using Diagonals = std::integer_sequence<int, 0, 1, 2, 3>;
using Orthogonals = std::integer_sequence<int, 4, 5, 6, 7>;

// jiai for a piece known to stand on the square `from`. Inlined into the build loop, whose
// calls would otherwise cost as much as the work.
template <class Reach>
[[gnu::always_inline]] inline void addShare(Reach reach, char32_t col, int from, char32_t k, const Ban& ban) {
    using namespace glyph;
    const bool black = isBlackMarker(col);
    const int side = black ? 1 : 0;
    switch (k) {
        case King: return addPattern(reach, side, KingTargets[from]);
        case Knight: return addPattern(reach, side, KnightTargets[from]);
        case Pawn: return addPattern(reach, side, PawnTargets[side][from]);
        case Queen:
        case Bishop:
        case Rook: break;
        default: return;
    }

    // ▲ is black but stays ▲ here: such a piece owns only ▲ and ◆ pieces, and no pawn of it captures.
    const char32_t plain = plainMarker(col);
    const unsigned pawnRays = plain == White ? WhitePawnRays : plain == Black ? BlackPawnRays : 0u;
    // On its diagonals the queen sees past neither a pawn-born king nor a pawn-born pawn; the bishop does.
    const RayWalk<Reach> walk{ban,
                              side,
                              from,
                              plain,
                              pawnBornMarker(black ? Black : White),
                              k == Queen ? OrthogonalRays : ~0u,
                              pawnRays,
                              k == Queen ? 0u : pawnRays,
                              reach};
    if (k != Rook) walkRays(walk, Diagonals{});
    if (k != Bishop) walkRays(walk, Orthogonals{});
}

}  // namespace
}  // namespace pelmo::walk
