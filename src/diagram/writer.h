#pragma once

#include <string>
#include <string_view>

#include "position/editor.h"

namespace pelmo {

// The menu options that shape a copied diagram, as checked at the moment of copying.
struct DiagramOptions {
    bool numText = false;  // m_num 0 "TEXT": coordinates, file letters spaced for plain text
    bool numHtml = false;  // m_num 1 "HTML": coordinates, file letters spaced for a web page
    bool star = false;     // m_star: a star on the piece put down last
    bool temp = false;     // m_temp: the legend beside the board
    bool getkoma = false;  // m_getkoma: the captured-piece lines

    bool coordinates() const { return numText || numHtml; }
};

enum class Side { White, Black };

// Title message after a copy.
inline constexpr std::u32string_view CopiedMessage = U"クリップボードに転送完了";

// The text of one square with its closing separator, e.g. "△兵│" or "＿＿│".
// `star` is m_star: the square put down last then shows ★ or ☆ for its marker.
std::u32string chikan(const EditorState& s, int file, int rank, bool star);

// One side's captured-piece line: black lists the box's △ pieces, white its ▼ pieces.
// Walking the box leaves its selection on the last entry, as the list widget shows it.
std::u32string getkoma(PieceBox& box, Side side);

// The whole text diagram. Only the box's selection changes (through getkoma).
std::u32string Banout(EditorState& s, const DiagramOptions& options);

}  // namespace pelmo
