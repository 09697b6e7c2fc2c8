#pragma once

#include <string_view>

#include "position/editor.h"

namespace pelmo {

// Title messages after a paste.
inline constexpr std::u32string_view PastedMessage = U"クリップボードから転送完了";
inline constexpr std::u32string_view PasteFailedMessage = U"クリップボードから転送失敗";

// The cell code of one cell text (its first character names the side, its last the
// kind); "＿＿", a lone "＿" and the empty text give an empty square.
Cell chikan2(std::u32string_view kom);

// Reads a pasted text diagram into the board, a8 to h1 in reading order, and rebuilds
// the box. A cell is the two characters after a separator and an accepted lead, or just
// the lead when the text ends or another separator follows it: a separator always opens
// a cell of its own. A text without a cell separator changes nothing and reports failure.
// The hand, the squares clicked and put down last and the options are never touched.
ActResult Banin(EditorState& s, std::u32string_view text);

}  // namespace pelmo
