#pragma once

#include <bit>
#include <cstdint>

// Sets of squares as 64-bit words, bit i for the square of index i (a1 = 0, h8 = 63), and the
// squares each piece reaches from each square. Plain values with no position attached, so any
// part of the core may use them.
namespace pelmo::bits {

using Bitboard = std::uint64_t;

constexpr Bitboard bit(int square) { return Bitboard{1} << square; }
constexpr int lowest(Bitboard b) { return std::countr_zero(b); }
constexpr int count(Bitboard b) { return std::popcount(b); }
// The lowest square of `b`, taken out of it.
constexpr int popLowest(Bitboard& b) {
    const int s = lowest(b);
    b &= b - 1;
    return s;
}

constexpr Bitboard Rank1 = 0xFFull;
constexpr Bitboard rankMask(int rank) { return Rank1 << (8 * (rank - 1)); }

// The tables below, built once at compile time.
struct Tables {
    Bitboard knight[64];
    Bitboard king[64];
    Bitboard pawn[2][64];  // the squares a pawn of White (0) or Black (1) captures on
    // The squares one step and further along each of the eight directions, up to the edge:
    // north, east, north-east, north-west (rising indices), then south, west, south-west,
    // south-east (falling indices).
    Bitboard ray[8][64];
    Bitboard between[64][64];  // strictly between two squares on a line, else empty
    Bitboard line[64][64];     // the whole line through two squares, edge to edge, else empty
};
extern const Tables tables;

// Along one direction from `square`: the squares up to and including the first occupied one.
template <int Direction>
inline Bitboard rayAttacks(int square, Bitboard occupied) {
    const Bitboard ray = tables.ray[Direction][square];
    const Bitboard blockers = ray & occupied;
    if (!blockers) return ray;
    // The first blocker is the nearest: the lowest square on a rising ray, the highest on a falling one.
    const int first = Direction < 4 ? lowest(blockers) : 63 - std::countl_zero(blockers);
    return ray ^ tables.ray[Direction][first];
}

// The squares a bishop or rook on `square` reaches on a board occupied as `occupied`: up to and
// including the first piece in each direction.
inline Bitboard bishopAttacks(int square, Bitboard occupied) {
    return rayAttacks<2>(square, occupied) | rayAttacks<3>(square, occupied) | rayAttacks<6>(square, occupied) |
           rayAttacks<7>(square, occupied);
}
inline Bitboard rookAttacks(int square, Bitboard occupied) {
    return rayAttacks<0>(square, occupied) | rayAttacks<1>(square, occupied) | rayAttacks<4>(square, occupied) |
           rayAttacks<5>(square, occupied);
}

}  // namespace pelmo::bits
