#pragma once

#include <cstdint>
#include <vector>

#include "position/position.h"
#include "rules/move.h"

// Chess played on a position: its legal moves and what a move does to it. The piece in the
// hand, if any, is not on the board and takes no part.
namespace pelmo::rules {

// Whether the position can be played: every piece one FEN can write (a pawn-born piece counts as
// its kind), one king a side, no pawn on the first or last rank, and the side not to move not in
// check. A position that cannot be played has no legal moves.
bool playable(const Position& p);

// Every legal move of the side to move, castling and en passant included, a promotion once for
// each of the four kinds.
std::vector<Move> legalMoves(const Position& p);
bool isLegal(const Position& p, Move m);

// Whether the side to move's king is attacked; false in a position that cannot be played.
bool inCheck(const Position& p);

// Plays a legal move: the piece moves (a pawn promoted becomes a pawn-born piece, a castling king
// takes its rook along), a captured piece goes into the box as a capture sends it, the rights the
// move loses are lost, a double step leaves its en passant square, the other side is to move and
// the piece is the one moved last.
void play(Position& p, Move m);

// The number of move sequences `depth` plies long from the position.
std::uint64_t perft(const Position& p, int depth);

}  // namespace pelmo::rules
