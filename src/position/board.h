#pragma once

#include <array>
#include <utility>

#include "position/bitboard.h"
#include "position/cell.h"
#include "position/types.h"

namespace pelmo {

// The slot of a kind in Kinds, or -1 for a kind outside the six.
constexpr int kindSlot(char32_t kind) {
    for (std::size_t i = 0; i < Kinds.size(); ++i)
        if (Kinds[i].kind == kind) return static_cast<int>(i);
    return -1;
}

// The board's squares as sets, by what stands on them: what the control map reads instead of the
// cells, so that it walks whole rays at once. Kept in step with the cells on every write.
struct Occupancy {
    bits::Bitboard occupied = 0;
    // By kind, in the order of Kinds; a cell whose kind is none of the six is in none of these.
    std::array<bits::Bitboard, Kinds.size()> kinds{};
    bits::Bitboard black = 0;     // ▼ ◆ ▲
    bits::Bitboard pawnBorn = 0;  // ◇ ◆
    bits::Bitboard filled = 0;    // ▲
    bits::Bitboard odd = 0;       // any marker but △ ▼ ◇ ◆ ▲: white, owning only its own marker and ◇

    // The squares of one of the six kinds; a template, so that the slot is found while compiling.
    template <char32_t Kind>
    constexpr bits::Bitboard of() const {
        constexpr int slot = kindSlot(Kind);
        static_assert(slot >= 0, "one of the six kinds");
        return kinds[static_cast<std::size_t>(slot)];
    }

    friend constexpr bool operator==(const Occupancy&, const Occupancy&) = default;
};

// The board: one cell code per square.
class Ban {
public:
    // A square of a board that may be written: every write goes through set, so the sets follow.
    class CellRef {
    public:
        constexpr CellRef(Ban& ban, Square s) : ban_(ban), square_(s) {}
        constexpr CellRef& operator=(Cell c) {
            ban_.set(square_, c);
            return *this;
        }
        constexpr CellRef& operator=(const CellRef& other) { return *this = Cell(other); }
        constexpr operator Cell() const { return std::as_const(ban_)[square_]; }

        constexpr bool empty() const { return Cell(*this).empty(); }

    private:
        Ban& ban_;
        Square square_;
    };

    constexpr CellRef operator[](Square s) { return {*this, s}; }
    constexpr Cell operator[](Square s) const { return cells_[static_cast<std::size_t>(s.index())]; }
    constexpr void set(Square s, Cell c);

    const Occupancy& occupancy() const { return occupancy_; }

    // The cells in square order, a1 to h8.
    constexpr auto begin() const { return cells_.begin(); }
    constexpr auto end() const { return cells_.end(); }

    // The sets follow from the cells.
    friend constexpr bool operator==(const Ban& a, const Ban& b) { return a.cells_ == b.cells_; }

private:
    std::array<Cell, Square::Count> cells_{};
    Occupancy occupancy_;
};

constexpr void Ban::set(Square s, Cell c) {
    using namespace glyph;
    cells_[static_cast<std::size_t>(s.index())] = c;
    const bits::Bitboard b = bits::bit(s.index());
    Occupancy& o = occupancy_;
    for (bits::Bitboard* set : {&o.occupied, &o.black, &o.pawnBorn, &o.filled, &o.odd}) *set &= ~b;
    for (bits::Bitboard& set : o.kinds) set &= ~b;
    if (c.empty()) return;
    o.occupied |= b;
    if (const int slot = kindSlot(c.kind); slot >= 0) o.kinds[static_cast<std::size_t>(slot)] |= b;
    if (c.isBlack()) o.black |= b;
    if (c.isPromoted()) o.pawnBorn |= b;
    if (c.marker == BlackFilled) o.filled |= b;
    if (!c.isBlack() && c.marker != White && c.marker != WhitePromoted) o.odd |= b;
}

// The 32 pieces of the initial position.
Ban initialBan();

}  // namespace pelmo
