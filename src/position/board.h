#pragma once

#include <array>

#include "position/cell.h"
#include "position/types.h"

namespace pelmo {

// The board: one cell code per square.
class Ban {
public:
    constexpr Cell& operator[](Square s) { return cells_[static_cast<std::size_t>(s.index())]; }
    constexpr Cell operator[](Square s) const { return cells_[static_cast<std::size_t>(s.index())]; }

    // The cells in square order, a1 to h8.
    constexpr auto begin() { return cells_.begin(); }
    constexpr auto end() { return cells_.end(); }
    constexpr auto begin() const { return cells_.begin(); }
    constexpr auto end() const { return cells_.end(); }

    friend constexpr bool operator==(const Ban&, const Ban&) = default;

private:
    std::array<Cell, Square::Count> cells_{};
};

// The 32 pieces of the initial position.
Ban initialBan();

}  // namespace pelmo
