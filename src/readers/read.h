#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "position/position.h"

namespace pelmo {

// A position read from a text, or why there is none.
struct Reading {
    std::optional<Position> position;
    // A game score's move that cannot be played, numbered as the score numbers it ("12. Nxe5");
    // empty when the text simply holds no position.
    std::u32string unplayable;
    // The first version's answer to a text with a cell separator that no reader takes: "read", with
    // nothing changed. The paste keeps that answer; a file or a typed FEN is better refused.
    bool tookNothing = false;
};

// Every way a position comes in as text (the paste, a drop, a file, the command line) reads it
// here. Pelmo's own text diagram first, when it takes at least one cell; then the first position
// that any other reader finds (a FEN, in a link too, or a text board); then, in a text that holds a cell separator
// but nothing any reader takes, the diagram reader's old answer: read, with nothing changed. The
// position is put onto `onto` as a paste puts it: the hand and the squares clicked and put down
// last stay, and the box is rebuilt from the board.
Reading readPosition(std::u32string_view text, const Position& onto);

}  // namespace pelmo
