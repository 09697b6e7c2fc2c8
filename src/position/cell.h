#pragma once

#include <compare>
#include <string>

#include "position/types.h"

namespace pelmo {

// Side markers and piece kinds as they stand in a cell code.
namespace glyph {
inline constexpr char32_t White = U'△';
inline constexpr char32_t Black = U'▼';
inline constexpr char32_t WhitePromoted = U'◇';  // a white piece that was a pawn
inline constexpr char32_t BlackPromoted = U'◆';  // a black piece that was a pawn
inline constexpr char32_t BlackFilled = U'▲';    // read as black wherever a side is asked

inline constexpr char32_t King = U'王';
inline constexpr char32_t Queen = U'女';
inline constexpr char32_t Bishop = U'聖';
inline constexpr char32_t Knight = U'騎';
inline constexpr char32_t Rook = U'塔';
inline constexpr char32_t Pawn = U'兵';
}  // namespace glyph

// The side of a marker: these three are black, every other character white.
constexpr bool isBlackMarker(char32_t marker) {
    return marker == glyph::Black || marker == glyph::BlackPromoted || marker == glyph::BlackFilled;
}

// A cell code: side marker then piece kind. It holds whatever pair of
// characters a pasted diagram brings; an empty square has marker 0 (no
// accepted cell ever starts with NUL, so the kind alone may be anything).
struct Cell {
    char32_t marker = 0;
    char32_t kind = 0;

    constexpr bool empty() const { return marker == 0; }
    constexpr bool isBlack() const { return isBlackMarker(marker); }
    constexpr Side side() const { return isBlack() ? Side::Black : Side::White; }
    constexpr bool isPromoted() const { return marker == glyph::WhitePromoted || marker == glyph::BlackPromoted; }
    std::u32string text() const { return empty() ? std::u32string() : std::u32string{marker, kind}; }

    friend constexpr bool operator==(Cell, Cell) = default;
};

// A pawn-born piece leaves the board as a plain pawn of its side.
constexpr Cell foldPromoted(Cell c) {
    if (c.marker == glyph::WhitePromoted) return {glyph::White, glyph::Pawn};
    if (c.marker == glyph::BlackPromoted) return {glyph::Black, glyph::Pawn};
    return c;
}

}  // namespace pelmo
