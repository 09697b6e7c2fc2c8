#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "position/cell.h"

namespace pelmo {

// Box order: side marker by code point, then the kinds as a chess player
// reads material (王 女 塔 聖 騎 兵), then any other kind by code point.
// The captured-piece lines of a copied diagram follow the same order.
bool boxLess(Cell a, Cell b);
// A kind's place in that material order; every other kind comes after the six, all at one place.
int materialRank(char32_t kind);

// How one act moved the box's rows, so that a selection kept by the view can follow its entry.
struct BoxEdit {
    enum class Kind { Inserted, Removed, Cleared, Selected };
    Kind kind;
    std::size_t row = 0;

    friend bool operator==(const BoxEdit&, const BoxEdit&) = default;
};

// The selection after the edits: it stays on its entry while rows come and go before it,
// is lost with its entry or a clear, and moves to a row that an edit selects.
std::optional<std::size_t> followBoxEdits(std::optional<std::size_t> selected, const std::vector<BoxEdit>& edits);

// The pieces off the board, always sorted; equal codes stand together.
class PieceBox {
public:
    const std::vector<Cell>& entries() const { return entries_; }
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    // The entry on row `i`; the empty cell past the last row.
    Cell at(std::size_t i) const { return i < entries_.size() ? entries_[i] : Cell{}; }

    // Inserts at the sorted place (after equal codes) and returns that row.
    std::size_t add(Cell c);
    // Takes the entry on row `i` out and returns it; past the last row, nothing changes and the
    // empty cell comes back.
    Cell removeAt(std::size_t i);
    void clear() { entries_.clear(); }

    friend bool operator==(const PieceBox&, const PieceBox&) = default;

private:
    std::vector<Cell> entries_;
};

}  // namespace pelmo
