#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "position/position.h"
#include "rules/board.h"
#include "rules/move.h"

// Moves as text: Standard Algebraic Notation out, and in whatever form people and programs write.
namespace pelmo::rules {

// A legal move in SAN: the piece's letter, the file, rank or square it came from when another
// piece of its kind could go to the same square, "x" for a capture, "=Q" for a promotion,
// "O-O" and "O-O-O", then "+" for check and "#" for mate.
std::u32string toSan(const Position& p, Move m);

// The move as engines write it, from and to square and a promotion letter: "e2e4", "e7e8q".
std::string toCoordinates(Move m);

// Why a text was not taken for a move.
enum class MoveError : unsigned char {
    None,
    Unreadable,  // no form of move text
    Illegal,     // names no legal move of the position
    Ambiguous,   // fits more than one legal move
};

struct MoveReading {
    std::optional<Move> move;  // set exactly when the text names one legal move
    MoveError error = MoveError::None;
};

// A move as people and programs write it: SAN with or without "+", "#", "!" and "?", castling with
// O or 0, "e8Q" as well as "e8=Q", "exd6 e.p.", long algebraic ("e2-e4", "Ng1-f3", "e2e4") and
// coordinates ("e7e8q"). A text that does not name exactly one legal move is refused.
MoveReading readMove(const Position& p, std::u32string_view text);

// The same on the move generator's board of a position that can be played, for a score whose
// moves are played there one after another: the move packed for make().
struct PackedReading {
    PackedMove move = 0;
    MoveError error = MoveError::None;
};
PackedReading readMove(const Board& b, std::u32string_view text);

}  // namespace pelmo::rules
