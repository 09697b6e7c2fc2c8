#pragma once

#include <string_view>

#include <optional>

#include "position/position.h"

namespace pelmo {

// chikan2, "replacement" the other way: the cell code of one cell text (its first character names the side, its last
// the kind); "＿＿", a lone "＿" and the empty text give an empty square.
Cell chikan2(std::u32string_view kom);

// The side named by the last line that, blanks trimmed, is "白番", "黒番", "白先" or "黒先".
std::optional<Side> sideToMoveLine(std::u32string_view text);

// Banin, "board in": `onto` with a pasted text diagram read into its board, a8 to h1 in reading order, and the
// box rebuilt. A cell is the two characters after a separator and an accepted lead, or just
// the lead when the text ends or another separator follows it: a separator always opens a
// cell of its own. Squares the text does not reach keep what they held. The hand and the
// squares clicked and put down last stay; so does the side to move, unless a line names it. The
// board has every castling right it allows and no en passant square.
// A text without a cell separator is no diagram.
std::optional<Position> Banin(std::u32string_view text, const Position& onto);

// Whether Banin takes at least one cell of the text.
bool holdsCell(std::u32string_view text);

}  // namespace pelmo
