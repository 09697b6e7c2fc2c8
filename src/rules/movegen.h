#pragma once

#include <cstdint>

#include "rules/board.h"

namespace pelmo::rules {

// The pieces of both sides that reach `square` on a board occupied as `occupied`.
Bitboard attackersTo(const Board& b, int square, Bitboard occupied);
// The pieces giving check to the king of the side to move.
Bitboard checkers(const Board& b);
// Every legal move of the side to move, or those of them that go to a square of `to`.
void generateLegal(const Board& b, MoveList& list, Bitboard to = ~Bitboard{0});
// The number of move sequences `depth` plies long.
std::uint64_t perft(const Board& b, int depth);

}  // namespace pelmo::rules
