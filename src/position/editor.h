#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "position/board.h"
#include "position/piecebox.h"

namespace pelmo {

// holdFrom values besides a board index.
inline constexpr int HandEmpty = 100;
inline constexpr int FromBox = 98;

inline constexpr std::u32string_view fileLetters = U"abcdefgh";

enum class Button { Left, Right, Middle };

// Everything the editor knows about the position being edited.
struct EditorState {
    Ban ban{};
    Cell hold;                 // the piece in the hand; empty when the hand is
    int holdFrom = HandEmpty;  // where it came from: a board index, FromBox or HandEmpty
    int selX = 0, selY = 0;    // square clicked last (0: none yet)
    int lastX = 0, lastY = 0;  // square a piece was last put down on (0: none)
    PieceBox box;

    bool holding() const { return holdFrom < 99; }
};

// What an act did, for the window to show.
struct ActResult {
    std::optional<std::u32string> message;  // title message; nullopt keeps the title as it is
    bool redraw = false;
    bool boxChanged = false;  // the box's entries or its selection changed
};

// Sets up the initial position. The box is left alone; a piece in the hand is dropped.
ActResult Init(EditorState& s);
// "盤面初期配置": empties the box, then Init.
ActResult resetPosition(EditorState& s);

// A mouse button going down on the square with board index `index`.
ActResult clickSquare(EditorState& s, int index, Button button);
// Steps the piece on (x, y) one place through 兵 → 女 → 騎 → 塔 → 聖 → 兵.
void promo(EditorState& s, int x, int y);

// A mouse button going down on the piece box; `row` is the entry under the
// pointer, or PieceBox::NoSelection below the last entry.
ActResult clickBox(EditorState& s, int row, Button button);
// "全駒駒入れへ": everything on the board and in the hand goes into the box.
ActResult sweep(EditorState& s);
// Adds to the box every piece of the full set that the board does not account for.
void komacheck(EditorState& s);

}  // namespace pelmo
