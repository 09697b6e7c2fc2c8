#pragma once

#include <cstddef>
#include <vector>

#include "position/cell.h"

namespace pelmo {

// Box order: side marker by code point, then the kinds as a chess player
// reads material (王 女 塔 聖 騎 兵), then any other kind by code point.
// The captured-piece lines of a copied diagram follow the same order.
bool boxLess(Cell a, Cell b);

// The pieces off the board, always sorted; equal codes stand together.
class PieceBox {
public:
    static constexpr int NoSelection = -1;

    const std::vector<Cell>& entries() const { return entries_; }
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    Cell at(std::size_t i) const { return entries_[i]; }

    // Inserts at the sorted place (after equal codes) and returns that position.
    std::size_t add(Cell c);
    Cell removeAt(std::size_t i);
    void clear();

    int selected() const { return selected_; }
    void select(int row) {
        selected_ = (row >= 0 && static_cast<std::size_t>(row) < entries_.size()) ? row : NoSelection;
    }

private:
    std::vector<Cell> entries_;
    int selected_ = NoSelection;
};

}  // namespace pelmo
