// Any text may be offered as a move: a game score's or an engine's. The first byte picks the
// position, a fixed one with every kind of move or a board made of the next 64 bytes; the rest,
// a character a byte, is the text. A move read must be legal, and its SAN must read back to it.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "diagram/fen.h"
#include "fuzzing.h"
#include "rules/rules.h"
#include "rules/san.h"

using namespace pelmo;
using namespace pelmo::fuzzing;

namespace {

// Castling both ways, en passant, promotions with and without capture, pins and checks.
constexpr std::u32string_view Fixed[] = {
    U"r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq -",
    U"r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1",
    U"3rkr2/5p2/1N6/3pP3/8/8/8/4R2K w - d6 0 1",
    U"4k3/8/8/8/8/Q7/8/Q1Q1K3 w - -",
};

Position positionOf(const std::uint8_t*& data, std::size_t& size) {
    const std::uint8_t pick = *data++;
    --size;
    if (pick < 128 || size < 64) return readFen(Fixed[pick % std::size(Fixed)], Position{}).value();
    Position p;
    for (const Square s : allSquares) p.ban[s] = cellOf(data[s.index()]);
    p.toMove = pick & 1 ? Side::Black : Side::White;
    p.castling = CastlingRights::fromBits(pick >> 1);
    data += 64;
    size -= 64;
    return p;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const Position p = positionOf(data, size);
    const rules::MoveReading read = rules::readMove(p, std::u32string(data, data + size));
    require(read.move.has_value() == (read.error == rules::MoveError::None));
    if (!read.move) return 0;
    require(rules::isLegal(p, *read.move));
    require(rules::readMove(p, rules::toSan(p, *read.move)).move == read.move);
    return 0;
}
