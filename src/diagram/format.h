#pragma once

#include <string_view>

namespace pelmo {

// Characters of the text diagram that its writer puts down and its reader looks for.
namespace diagramGlyph {
inline constexpr char32_t CellSeparator = U'│';
inline constexpr std::u32string_view EmptyCell = U"＿＿";  // an empty square
inline constexpr char32_t BlackStar = U'★';
inline constexpr char32_t WhiteStar = U'☆';
}  // namespace diagramGlyph

}  // namespace pelmo
