// Any text may be pasted where a FEN is looked for. Each byte becomes one character, so the
// fuzzer reaches the placement letters, digits, slashes and field separators directly; a FEN
// that is found must write back as a FEN that reads to the same board.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "diagram/fen.h"
#include "fuzzing.h"

using namespace pelmo;
using namespace pelmo::fuzzing;

namespace {}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::u32string text(data, data + size);
    Position onto;
    onto.hold = Held{{U'△', U'女'}, FromBox{}};
    const std::optional<Position> read = readFen(text, onto);
    if (!read) return 0;
    require(read->hold == onto.hold);
    Position rebuilt;
    rebuilt.ban = read->ban;
    komacheck(rebuilt);
    require(read->box == rebuilt.box);

    const FenText written = writeFen(*read);
    require(written.omitted == 0);
    const std::optional<Position> again = readFen(written.text, onto);
    require(again && again->ban == read->ban && again->toMove == read->toMove);
    require(again->castling == read->castling && again->enPassant == read->enPassant);
    return 0;
}
