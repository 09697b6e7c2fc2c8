#pragma once

#include <array>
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

// What the rules need of each of the six kinds, in the box's material order (王 女 塔 聖 騎 兵).
struct KindFacts {
    char32_t kind;
    char32_t fenLetter;  // Black's letter; White's is its capital
    int inSet;           // how many of the kind one side's full set holds
    int sheetColumn;     // its column in the sprite sheet: 女 王 聖 騎 塔 兵
};
inline constexpr std::array<KindFacts, 6> Kinds = {{
    {glyph::King, U'k', 1, 1},
    {glyph::Queen, U'q', 1, 0},
    {glyph::Rook, U'r', 2, 4},
    {glyph::Bishop, U'b', 2, 2},
    {glyph::Knight, U'n', 2, 3},
    {glyph::Pawn, U'p', 8, 5},
}};

// The facts of a kind, or nothing for a kind outside the six.
constexpr const KindFacts* kindFacts(char32_t kind) {
    for (const KindFacts& k : Kinds)
        if (k.kind == kind) return &k;
    return nullptr;
}

// Pawn-born and plain markers of a side: ◇ is △ born of a pawn, ◆ is ▼. Other markers have neither.
constexpr char32_t plainMarker(char32_t marker) {
    if (marker == glyph::WhitePromoted) return glyph::White;
    if (marker == glyph::BlackPromoted) return glyph::Black;
    return marker;
}
constexpr char32_t pawnBornMarker(char32_t marker) {
    if (marker == glyph::White) return glyph::WhitePromoted;
    if (marker == glyph::Black) return glyph::BlackPromoted;
    return marker;
}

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
constexpr Cell foldPromoted(Cell c) { return c.isPromoted() ? Cell{plainMarker(c.marker), glyph::Pawn} : c; }

}  // namespace pelmo
