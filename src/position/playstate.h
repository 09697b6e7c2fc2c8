#pragma once

#include <cstdint>
#include <optional>

#include "position/board.h"
#include "position/types.h"

namespace pelmo {

// The four castling rights, as a set.
class CastlingRights {
public:
    enum Right : std::uint8_t { WhiteKingSide = 1, WhiteQueenSide = 2, BlackKingSide = 4, BlackQueenSide = 8 };

    constexpr CastlingRights() = default;
    constexpr CastlingRights(Right r) : bits_(r) {}
    static constexpr CastlingRights none() { return {}; }
    static constexpr CastlingRights all() { return fromBits(15); }
    static constexpr CastlingRights fromBits(unsigned bits) {
        CastlingRights c;
        c.bits_ = static_cast<std::uint8_t>(bits & 15);
        return c;
    }
    static constexpr CastlingRights of(Side side) {
        return side == Side::White ? fromBits(WhiteKingSide | WhiteQueenSide)
                                   : fromBits(BlackKingSide | BlackQueenSide);
    }

    constexpr unsigned bits() const { return bits_; }
    constexpr bool empty() const { return bits_ == 0; }
    constexpr bool has(Right r) const { return (bits_ & r) != 0; }

    friend constexpr CastlingRights operator&(CastlingRights a, CastlingRights b) {
        return fromBits(a.bits_ & b.bits_);
    }
    friend constexpr CastlingRights operator|(CastlingRights a, CastlingRights b) {
        return fromBits(a.bits_ | b.bits_);
    }
    constexpr CastlingRights operator~() const { return fromBits(~bits_ & 15u); }
    constexpr CastlingRights& operator&=(CastlingRights o) { return *this = *this & o; }
    constexpr CastlingRights& operator|=(CastlingRights o) { return *this = *this | o; }
    friend constexpr bool operator==(CastlingRights, CastlingRights) = default;

private:
    std::uint8_t bits_ = 0;
};

// Where a castling right's king and rook stand before castling, and where they go.
struct CastlingSquares {
    CastlingRights::Right right;
    Side side;
    Square king, rook, kingTo, rookTo;
};
inline constexpr CastlingSquares Castlings[4] = {
    {CastlingRights::WhiteKingSide, Side::White, Square(5, 1), Square(8, 1), Square(7, 1), Square(6, 1)},
    {CastlingRights::WhiteQueenSide, Side::White, Square(5, 1), Square(1, 1), Square(3, 1), Square(4, 1)},
    {CastlingRights::BlackKingSide, Side::Black, Square(5, 8), Square(8, 8), Square(7, 8), Square(6, 8)},
    {CastlingRights::BlackQueenSide, Side::Black, Square(5, 8), Square(1, 8), Square(3, 8), Square(4, 8)},
};

// The rights whose king and rook stand on their squares. A pawn-born piece counts as its kind,
// as FEN, which cannot tell them apart, writes it.
CastlingRights allowedCastling(const Ban& ban);

// Whether `square` can be where `toMove`'s opponent's pawn passed over with its double step just
// before: on the third rank from that side, empty, the square it came from empty, and the pawn
// standing in front of it.
bool allowsEnPassant(const Ban& ban, Side toMove, Square square);

}  // namespace pelmo
