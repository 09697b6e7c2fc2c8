/*
 * Keeps the box's entries sorted by boxLess. followBoxEdits replays an act's row edits on a view's
 * selection.
 */
#include "position/piecebox.h"

#include <algorithm>
#include <tuple>

namespace pelmo {

int materialRank(char32_t kind) {
    const KindFacts* facts = kindFacts(kind);
    // An example: 塔 sits at index 2 of Kinds, so its rank is 2; a kind outside the six gets 6.
    return static_cast<int>(facts ? facts - Kinds.data() : Kinds.size());  // unknown kinds share rank 6
}

bool boxLess(Cell a, Cell b) {
    // The kind's own code point comes last, so unknown kinds, which share rank 6, still sort by
    // code point.
    return std::tuple(a.marker, materialRank(a.kind), a.kind) < std::tuple(b.marker, materialRank(b.kind), b.kind);
}

std::optional<std::size_t> followBoxEdits(std::optional<std::size_t> selected, const std::vector<BoxEdit>& edits) {
    using Kind = BoxEdit::Kind;
    for (const BoxEdit& edit : edits) {
        switch (edit.kind) {
            case Kind::Inserted:
                // An insert at or above the selection pushes it down: selected 3, inserted at 3,
                // gives 4.
                if (selected && *selected >= edit.row) ++*selected;
                break;
            case Kind::Removed:
                if (selected == edit.row)
                    selected.reset();
                else if (selected && *selected > edit.row)
                    --*selected;
                break;
            case Kind::Cleared: selected.reset(); break;
            case Kind::Selected: selected = edit.row; break;
        }
    }
    return selected;
}

std::size_t PieceBox::add(Cell c) {
    // upper_bound puts a new entry after its equals, so equal codes keep the order they arrived
    // in.
    const auto it = std::upper_bound(entries_.begin(), entries_.end(), c, boxLess);
    const auto row = static_cast<std::size_t>(it - entries_.begin());
    entries_.insert(it, c);
    return row;
}

Cell PieceBox::removeAt(std::size_t i) {
    // A row past the end returns the empty cell and leaves the box unchanged.
    if (i >= entries_.size()) return {};
    const Cell c = entries_[i];
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
    return c;
}

}  // namespace pelmo
