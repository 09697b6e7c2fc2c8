#pragma once

#include <cassert>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pelmo {

enum class Side : std::uint8_t { White, Black };

constexpr Side operator~(Side s) { return s == Side::White ? Side::Black : Side::White; }
// 0 for white, 1 for black: the side's slot in per-side tables.
constexpr int index(Side s) { return static_cast<int>(s); }

inline constexpr std::u32string_view fileLetters = U"abcdefgh";

// One of the 64 squares; a1 is 0, b1 1, ..., h8 63, so walking the indices goes rank 1 to 8
// and file a to h within a rank, the order in which the board is read everywhere.
class Square {
public:
    static constexpr int Count = 64;

    constexpr Square(int file, int rank) : index_(static_cast<std::uint8_t>(8 * (rank - 1) + (file - 1))) {
        assert(onBoard(file, rank));
    }

    // Files and ranks count 1 to 8: a to h, and from White's side up.
    static constexpr bool onBoard(int file, int rank) { return file >= 1 && file <= 8 && rank >= 1 && rank <= 8; }
    // The square on `file` and `rank`, or nothing when that is off the board.
    static constexpr std::optional<Square> at(int file, int rank) {
        if (!onBoard(file, rank)) return std::nullopt;
        return Square(file, rank);
    }
    static constexpr Square fromIndex(int index) {
        assert(index >= 0 && index < Count);
        Square s;
        s.index_ = static_cast<std::uint8_t>(index);
        return s;
    }
    // "e4" and the like; nothing for any other text.
    static constexpr std::optional<Square> fromName(std::string_view name) {
        if (name.size() != 2) return std::nullopt;
        return at(name[0] - 'a' + 1, name[1] - '0');
    }

    constexpr int file() const { return index_ % 8 + 1; }
    constexpr int rank() const { return index_ / 8 + 1; }
    constexpr int index() const { return index_; }
    constexpr char32_t fileLetter() const { return fileLetters[static_cast<std::size_t>(file() - 1)]; }
    constexpr char32_t rankDigit() const { return static_cast<char32_t>(U'0' + rank()); }
    std::u32string name() const { return {fileLetter(), rankDigit()}; }

    friend constexpr bool operator==(Square, Square) = default;
    friend constexpr auto operator<=>(Square, Square) = default;

private:
    constexpr Square() = default;

    std::uint8_t index_ = 0;
};

// Every square in index order, for range-for.
struct AllSquares {
    struct Iterator {
        int i;
        constexpr Square operator*() const { return Square::fromIndex(i); }
        constexpr Iterator& operator++() {
            ++i;
            return *this;
        }
        friend constexpr bool operator==(Iterator, Iterator) = default;
    };
    constexpr Iterator begin() const { return {0}; }
    constexpr Iterator end() const { return {Square::Count}; }
};
inline constexpr AllSquares allSquares{};

}  // namespace pelmo
