/*
 * Builds the attack tables once while compiling. Each ray is made by stepping from a square to the
 * edge, king and knight sets by one step, and pawn captures by one forward diagonal step for each
 * side. The between and line sets are then made for every pair of squares on a shared ray; pairs
 * on no line stay empty.
 */
#include "position/bitboard.h"

namespace pelmo::bits {

namespace {

struct Step {
    int file, rank;
};
// In the order of Tables::ray.
constexpr Step Directions[8] = {{0, 1}, {1, 0}, {1, 1}, {-1, 1}, {0, -1}, {-1, 0}, {-1, -1}, {1, -1}};
constexpr Step KnightSteps[8] = {{1, 2}, {2, 1}, {2, -1}, {1, -2}, {-1, -2}, {-2, -1}, {-2, 1}, {-1, 2}};

constexpr bool onBoard(int file, int rank) { return file >= 0 && file < 8 && rank >= 0 && rank < 8; }

// The square one step away, or nothing (0) when that is off the board.
constexpr Bitboard stepFrom(int square, Step s) {
    const int file = square % 8 + s.file, rank = square / 8 + s.rank;
    return onBoard(file, rank) ? bit(8 * rank + file) : 0;
}

constexpr Bitboard walk(int square, Step s) {
    Bitboard squares = 0;
    for (Bitboard next = stepFrom(square, s); next; next = stepFrom(lowest(next), s)) squares |= next;
    return squares;
}

constexpr void addLines(Tables& t, int from) {
    for (int d = 0; d < 8; ++d) {
        // Direction d and (d + 4) % 8 are opposite in Directions, so both rays together give the
        // whole line through from.
        const Bitboard whole = t.ray[d][from] | t.ray[(d + 4) % 8][from];
        for (Bitboard on = t.ray[d][from]; on;) {
            const int to = popLowest(on);
            // The ray out of from and the opposite ray back from to overlap only strictly between
            // them: from a1 to d4, that is b2 and c3.
            t.between[from][to] = t.ray[d][from] & t.ray[(d + 4) % 8][to];
            t.line[from][to] = whole | bit(from);
        }
    }
}

constexpr Tables makeTables() {
    Tables t{};
    for (int s = 0; s < 64; ++s) {
        for (int d = 0; d < 8; ++d) {
            t.ray[d][s] = walk(s, Directions[d]);
            t.king[s] |= stepFrom(s, Directions[d]);
            t.knight[s] |= stepFrom(s, KnightSteps[d]);
        }
        t.pawn[0][s] = stepFrom(s, {1, 1}) | stepFrom(s, {-1, 1});
        t.pawn[1][s] = stepFrom(s, {1, -1}) | stepFrom(s, {-1, -1});
    }
    for (int s = 0; s < 64; ++s) addLines(t, s);
    return t;
}

}  // namespace

constexpr Tables tables = makeTables();

}  // namespace pelmo::bits
