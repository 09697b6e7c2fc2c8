#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <utility>
#include <vector>

#include "position/acts.h"
#include "position/position.h"

namespace pelmo {

// The one place where the position being edited changes. Every act that changes the board, the box,
// the hand or the square put down last can be undone and redone.
class Editor {
public:
    // Steps kept for undo; the oldest are dropped beyond it.
    static constexpr std::size_t HistoryLimit = 1000;

    explicit Editor(Position start = {}) : position_(std::move(start)) {}

    const Position& position() const { return position_; }

    // Start-up: the initial position, nothing to undo.
    ActResult Init();
    // "盤面初期配置": empties the box and sets up the initial position.
    ActResult reset();
    // A mouse button going down on a square.
    ActResult clickSquare(Square square, Button button);
    // A mouse button going down on the piece box: on entry `row`, or below the entries.
    ActResult clickBox(std::optional<std::size_t> row, Button button);
    // Delete on a square: its piece into the box, or the hand's piece when there is one.
    ActResult sendToBox(Square square);
    // Escape: the hand's piece back where it came from.
    ActResult putBack();
    // "全駒駒入れへ": everything on the board and in the hand goes into the box.
    ActResult sweep();
    // "手番を入れ替える": the other side is to move.
    ActResult switchSide();
    // A castling right kept or given up.
    ActResult setCastling(CastlingRights::Right right, bool kept);
    // "左右反転" and "白黒反転".
    ActResult mirrorFiles();
    ActResult swapColours();
    // A position read from the clipboard replaces this one; nothing means the text was not one.
    ActResult paste(std::optional<Position> pasted);

    ActResult undo();
    ActResult redo();
    bool canUndo() const { return !undo_.empty(); }
    bool canRedo() const { return !redo_.empty(); }

private:
    // Whether the castling rights that an act puts out of force are lost. Mirroring and swapping
    // carry them with their pieces, and the sweep starts a set-up by hand, which has them all.
    enum class Rights { Lost, SetByTheAct };
    template <typename Act>
    ActResult record(Act act, Rights rights = Rights::Lost);
    ActResult restore(std::deque<Position>& from, std::deque<Position>& to, Happened::What what);

    Position position_;
    std::deque<Position> undo_;
    std::deque<Position> redo_;
};

}  // namespace pelmo
