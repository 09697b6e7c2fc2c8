// Any board of the editor's pieces, written as FEN, reads back to the same board and side,
// pawn-born pieces as plain pieces of their kind.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "diagram/fen.h"
#include "fuzzing.h"

using namespace pelmo;
using namespace pelmo::fuzzing;

namespace {

Cell asItsKind(Cell c) {
    if (c.marker == U'◇') return {U'△', c.kind};
    if (c.marker == U'◆') return {U'▼', c.kind};
    return c;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::size_t at = 0;
    const auto next = [&]() -> std::uint8_t { return at < size ? data[at++] : 0; };
    Position source;
    source.toMove = next() % 2 ? Side::Black : Side::White;
    for (const Square square : allSquares) source.ban[square] = cellOf(next());

    const FenText fen = writeFen(source);
    require(fen.omitted == 0);
    const std::optional<Position> read = readFen(fen.text, Position{});
    require(read.has_value() && read->toMove == source.toMove);
    for (const Square square : allSquares) require(read->ban[square] == asItsKind(source.ban[square]));
    return 0;
}
