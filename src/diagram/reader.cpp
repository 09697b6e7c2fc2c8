#include "diagram/reader.h"

#include <algorithm>

#include "diagram/fen.h"
#include "diagram/format.h"

namespace pelmo {

namespace {

using namespace glyph;
using namespace diagramGlyph;

// Diagrams typed by hand often use the fullwidth vertical line for the separator.
constexpr char32_t FullwidthSeparator = U'｜';
// A separator opens a cell only when one of these follows it; anything else is table text.
constexpr std::u32string_view LeadCharacters = U"▼△★☆◆◇▲▽＿";

bool isSeparator(char32_t c) { return c == CellSeparator || c == FullwidthSeparator; }
bool isLead(char32_t c) { return LeadCharacters.find(c) != std::u32string_view::npos; }

// Stars and the other common triangles name a side.
char32_t readMarker(char32_t c) {
    switch (c) {
        case BlackStar:
        case BlackFilled: return Black;
        case WhiteStar:
        case U'▽': return White;
        default: return c;
    }
}

// Kanji that other boards use for three of the kinds.
char32_t readKind(char32_t c) {
    switch (c) {
        case U'卒': return Pawn;
        case U'僧': return Bishop;
        case U'城': return Rook;
        default: return c;
    }
}

constexpr bool isLineEnd(char32_t c) { return c == U'\r' || c == U'\n'; }
constexpr bool isBlank(char32_t c) { return c == U' ' || c == U'\t' || c == U'　'; }

}  // namespace

std::optional<Side> sideToMoveLine(std::u32string_view text) {
    std::optional<Side> side;
    while (!text.empty()) {
        const std::size_t end =
            std::min(text.size(), static_cast<std::size_t>(std::ranges::find_if(text, isLineEnd) - text.begin()));
        std::u32string_view line = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        while (!line.empty() && isBlank(line.front())) line.remove_prefix(1);
        while (!line.empty() && isBlank(line.back())) line.remove_suffix(1);
        if (line == WhiteToMove || line == WhiteToPlay)
            side = Side::White;
        else if (line == BlackToMove || line == BlackToPlay)
            side = Side::Black;
    }
    return side;
}

Cell chikan2(std::u32string_view kom) {
    // A lone "＿" is how an empty square is often typed by hand.
    if (kom.empty() || kom == EmptyCell || kom == EmptyCell.substr(1)) return {};
    const char32_t marker = readMarker(kom.front());
    // Marker 0 is how a Cell says empty, so a NUL lead cannot be held as a piece.
    if (marker == 0) return {};
    return {marker, readKind(kom.back())};
}

std::optional<Position> Banin(std::u32string_view text, const Position& onto) {
    const auto end = text.end();
    auto separator = std::find_if(text.begin(), end, isSeparator);
    if (separator == end) return std::nullopt;

    Position p = onto;
    int file = 1, rank = 8;
    while (separator != end && rank >= 1) {
        const auto lead = separator + 1;
        if (lead == end || !isLead(*lead)) {
            separator = std::find_if(lead, end, isSeparator);
            continue;
        }
        // A separator always closes the cell before it, so a typed "＿│" is one empty
        // square and its "│" still opens the next cell.
        auto cellEnd = lead + 1;
        if (cellEnd != end && !isSeparator(*cellEnd)) ++cellEnd;
        p.ban[Square(file, rank)] = chikan2(std::u32string_view(lead, cellEnd));
        if (++file == 9) {
            file = 1;
            --rank;
        }
        separator = std::find_if(cellEnd, end, isSeparator);
    }
    if (const std::optional<Side> side = sideToMoveLine(text)) p.toMove = *side;
    p.box.clear();
    komacheck(p);
    return p;
}

std::optional<Position> readPasted(std::u32string_view text, const Position& onto) {
    if (std::optional<Position> diagram = Banin(text, onto)) return diagram;
    return readFen(text, onto);
}

}  // namespace pelmo
