// Any board the editor can make, with the low-line cells a paste brings, copied with any
// options and pasted into a fresh editor, comes back square for square; only a star turns
// back into its side's plain marker.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "diagram/reader.h"
#include "diagram/writer.h"
#include "fuzzing.h"

using namespace pelmo;
using namespace pelmo::fuzzing;

namespace {

// A code the editor makes; from a byte of 128 and above, a piece becomes the low-line cell of
// its kind, which only a paste brings.
Cell boardCellOf(std::uint8_t byte) {
    const Cell c = cellOf(byte);
    return byte >= 128 && !c.empty() ? Cell{U'＿', c.kind} : c;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::size_t at = 0;
    const auto next = [&]() -> std::uint8_t { return at < size ? data[at++] : 0; };

    const std::uint8_t bits = next();
    const auto style = [bits](unsigned bit, CoordinateStyle s) { return bits & bit ? s : CoordinateStyle::None; };
    const Options options{.coordinates = style(1, CoordinateStyle::Text) | style(2, CoordinateStyle::Html) |
                                         style(32, CoordinateStyle::Wide),
                          .star = (bits & 4) != 0,
                          .legendTemplate = (bits & 8) != 0,
                          .captured = (bits & 16) != 0};
    Position source;
    // One byte names the star's square, or none.
    const std::uint8_t last = next();
    if (last < Square::Count) source.last = Square::fromIndex(last);
    for (const Square square : allSquares) source.ban[square] = boardCellOf(next());
    while (at < size) {
        const Cell c = cellOf(next());
        if (!c.empty()) source.box.add(c);
    }

    const std::u32string text = Banout(source, options);
    const std::optional<Position> read = Banin(text, Position{});
    require(read.has_value());

    for (const Square square : allSquares) {
        Cell expected = source.ban[square];
        if (options.star && !expected.empty() && source.last == square) expected.marker = plainMarker(expected.marker);
        require(read->ban[square] == expected);
    }
    return 0;
}
