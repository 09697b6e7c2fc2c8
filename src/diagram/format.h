#pragma once

#include <string_view>

namespace pelmo {

// Characters of the text diagram that its writer puts down and its reader looks for.
namespace diagramGlyph {
inline constexpr char32_t CellSeparator = U'│';
inline constexpr std::u32string_view EmptyCell = U"＿＿";  // an empty square
inline constexpr char32_t BlackStar = U'★';
inline constexpr char32_t WhiteStar = U'☆';
// The side-to-move line the writer adds, and the puzzle headings the reader also takes.
inline constexpr std::u32string_view WhiteToMove = U"白番";
inline constexpr std::u32string_view BlackToMove = U"黒番";
inline constexpr std::u32string_view WhiteToPlay = U"白先";
inline constexpr std::u32string_view BlackToPlay = U"黒先";
}  // namespace diagramGlyph

}  // namespace pelmo
