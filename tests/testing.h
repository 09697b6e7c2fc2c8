// Helpers that the core and window tests share: squares by name, cell codes by text, boxes and
// boards from short lists.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <ostream>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "diagram/fen.h"
#include "position/position.h"

namespace pelmo {

// Code points, so that a failing comparison of boards can be read.
inline void PrintTo(Cell c, std::ostream* os) {
    *os << std::hex << "{U+" << static_cast<std::uint32_t>(c.marker) << " U+" << static_cast<std::uint32_t>(c.kind)
        << "}" << std::dec;
}
inline void PrintTo(Square s, std::ostream* os) {
    *os << static_cast<char>('a' + s.file() - 1) << static_cast<char>('0' + s.rank());
}

namespace test {

// UTF-8, so that a failing comparison of texts can be read; enough for the characters below U+10000
// that boards and messages hold.
inline std::string utf8(std::u32string_view text) {
    std::string out;
    for (const char32_t c : text) {
        if (c < 0x80)
            out += static_cast<char>(c);
        else if (c < 0x800)
            out += {static_cast<char>(0xC0 | c >> 6), static_cast<char>(0x80 | (c & 0x3F))};
        else
            out += {static_cast<char>(0xE0 | c >> 12), static_cast<char>(0x80 | (c >> 6 & 0x3F)),
                    static_cast<char>(0x80 | (c & 0x3F))};
    }
    return out;
}

// Rank 8 first, as the board is seen; an empty square as two dots.
inline std::string drawn(const Ban& ban) {
    std::string text;
    for (int rank = 8; rank >= 1; --rank) {
        text += std::to_string(rank) + ' ';
        for (int file = 1; file <= 8; ++file) {
            const Cell cell = ban[Square(file, rank)];
            text += cell.empty() ? "・・" : utf8(cell.text());
        }
        text += '\n';
    }
    return text;
}

// A board with each square filled at a chance of `eighthsFull` in 8, by a marker and a kind drawn
// from these.
inline Ban randomBan(std::mt19937& random, unsigned eighthsFull, std::u32string_view markers,
                     std::u32string_view kinds) {
    Ban ban{};
    for (const Square square : allSquares)
        if (random() % 8 < eighthsFull)
            ban[square] = {markers[random() % markers.size()], kinds[random() % kinds.size()]};
    return ban;
}

// "e4" and the like; anything else fails the test that asks.
inline Square sq(std::string_view name) {
    if (const std::optional<Square> s = Square::fromName(name)) return *s;
    ADD_FAILURE() << "not a square: " << name;
    return Square(1, 1);
}

// The cell of a two-character text; the empty text is the empty square.
inline Cell code(std::u32string_view text) { return text.empty() ? Cell{} : Cell{text[0], text[1]}; }

inline PieceBox boxOf(std::initializer_list<std::u32string_view> codes) {
    PieceBox box;
    for (const auto c : codes) box.add(code(c));
    return box;
}

inline std::vector<std::u32string> boxTexts(const PieceBox& box) {
    std::vector<std::u32string> out;
    for (const Cell c : box.entries()) out.push_back(c.text());
    return out;
}

using Placement = std::initializer_list<std::pair<const char*, std::u32string_view>>;

// An empty board with these pieces, nothing else set.
inline Position with(Placement pieces) {
    Position p;
    for (const auto& [square, c] : pieces) p.ban[sq(square)] = code(c);
    return p;
}

// The initial position with these squares changed; an empty code empties the square.
inline Position initialWith(Placement changes) {
    Position p;
    Init(p);
    for (const auto& [square, c] : changes) p.ban[sq(square)] = code(c);
    return p;
}

// The position a FEN paste gives onto an empty editor; a text that holds none fails the test.
inline Position fromFen(std::u32string_view text) {
    const std::optional<Position> p = readFen(text, Position{});
    EXPECT_TRUE(p.has_value()) << utf8(text);
    return p.value_or(Position{});
}

// A board with a piece of the editor's own codes on about a third of the squares.
inline Ban randomBoard(std::mt19937& random) { return randomBan(random, 3, U"△▼◇◆", U"王女聖騎塔兵"); }

}  // namespace test
}  // namespace pelmo
