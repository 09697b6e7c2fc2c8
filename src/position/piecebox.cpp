#include "position/piecebox.h"

#include <algorithm>
#include <tuple>

namespace pelmo {

namespace {

int kindRank(char32_t kind) {
    using namespace glyph;
    static constexpr char32_t order[] = {King, Queen, Rook, Bishop, Knight, Pawn};
    const auto* it = std::find(std::begin(order), std::end(order), kind);
    return static_cast<int>(it - std::begin(order));  // unknown kinds share rank 6
}

}  // namespace

bool boxLess(Cell a, Cell b) {
    return std::tuple(a.marker, kindRank(a.kind), a.kind) < std::tuple(b.marker, kindRank(b.kind), b.kind);
}

std::size_t PieceBox::add(Cell c) {
    const auto it = std::upper_bound(entries_.begin(), entries_.end(), c, boxLess);
    const auto pos = static_cast<std::size_t>(it - entries_.begin());
    entries_.insert(it, c);
    if (selected_ >= static_cast<int>(pos)) ++selected_;
    return pos;
}

Cell PieceBox::removeAt(std::size_t i) {
    const Cell c = entries_[i];
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
    const int row = static_cast<int>(i);
    if (selected_ == row)
        selected_ = NoSelection;
    else if (selected_ > row)
        --selected_;
    return c;
}

void PieceBox::clear() {
    entries_.clear();
    selected_ = NoSelection;
}

}  // namespace pelmo
