/*
 * Reads a position out of pasted, dropped or loaded text by choosing one reader and applying its
 * result to `onto`. Text holding a cell goes straight to the diagram reader. Otherwise the game,
 * FEN and text-board readers all run, the one whose position starts earliest wins, and its fields
 * replace those of `onto`.
 */
#include "readers/read.h"

#include <optional>

#include "diagram/fen.h"
#include "diagram/reader.h"
#include "readers/found.h"
#include "readers/game.h"
#include "readers/textboard.h"

namespace pelmo {

namespace {

std::optional<Found> fenIn(std::u32string_view text) {
    std::optional<FenFields> fen = findFen(text);
    if (!fen) return std::nullopt;
    return Found{*fen, true, {}};
}

// The reader whose position starts first in the text.
std::optional<Found> firstFound(std::u32string_view text) {
    std::optional<Found> first;
    // Only a strictly earlier start replaces the current choice, so on a tie the reader listed
    // first wins: game, then FEN, then text board.
    for (const auto find : {findGame, fenIn, findTextBoard}) {
        std::optional<Found> found = find(text);
        if (found && (!first || found->fields.at < first->fields.at)) first = std::move(found);
    }
    return first;
}

}  // namespace

Reading readPosition(std::u32string_view text, const Position& onto) {
    if (holdsCell(text)) return {Banin(text, onto), {}};
    std::optional<Found> found = firstFound(text);
    if (!found) {
        std::optional<Position> unchanged = Banin(text, onto);
        // Set when the diagram reader still answers with a position although no reader found one.
        const bool tookNothing = unchanged.has_value();
        return {std::move(unchanged), {}, tookNothing};
    }
    if (!found->unplayable.empty()) return {std::nullopt, std::move(found->unplayable)};
    // A text board without a "Fen:" line does not say whose move it is, so the side to move stays
    // as it was in `onto`.
    if (!found->sideGiven) found->fields.toMove = onto.toMove;
    return {withFields(onto, found->fields), {}};
}

}  // namespace pelmo
