#pragma once

#include <optional>
#include <string_view>

#include "readers/found.h"

namespace pelmo {

// The position after the main line of the first game score in `text`: PGN with or without tags
// (a [FEN] tag starts there unless [SetUp "0"] says otherwise), a move list that starts at move 1
// with numbers or none, comments in braces and after ";", NAGs, variations in parentheses
// (skipped, nested too) and the result; an engine's "position startpos moves ..." or "position fen
// ... moves ..."; moves in SAN, long algebraic or coordinates. A list without numbers is a game
// only when the whole text is moves. A move that cannot be played refuses the game.
std::optional<Found> findGame(std::u32string_view text);

}  // namespace pelmo
