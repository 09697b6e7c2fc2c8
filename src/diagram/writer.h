#pragma once

#include <string>
#include <string_view>

#include "options/options.h"
#include "position/position.h"

namespace pelmo {

// chikan, "replacement": the text of one square with its closing separator, e.g. "△兵│" or "＿＿│".
// `star` is m_star: the square put down last then shows ★ or ☆ for its marker.
std::u32string chikan(const Position& p, Square square, bool star);

// getkoma, "taken pieces": one side's captured-piece line: black lists the box's △ pieces, white its ▼ pieces.
std::u32string getkoma(const PieceBox& box, Side side);

// Banout, "board out": the whole text diagram, shaped by the options: coordinates, star, legend, captured pieces, side
// to move, and the side it is seen from.
std::u32string Banout(const Position& p, const Options& options);

}  // namespace pelmo
