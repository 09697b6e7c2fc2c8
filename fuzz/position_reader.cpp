// Whatever is pasted, dropped or opened reaches the readers. The first byte chooses how the rest
// becomes text: each byte one character, so that the letters, digits and punctuation of every
// form are reached directly, or lenient UTF-8, so that figurines and box-drawing characters are.
// A position found by any reader but Pelmo's own diagram must write back as a FEN that reads to
// the same board, side and play state.
#include <cstddef>
#include <cstdint>
#include <string>

#include "diagram/fen.h"
#include "diagram/reader.h"
#include "fuzzing.h"
#include "readers/read.h"

using namespace pelmo;
using namespace pelmo::fuzzing;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::u32string text =
        (data[0] & 1) ? decodeLenient(data + 1, size - 1) : std::u32string(data + 1, data + size);
    Position onto;
    onto.hold = Held{{U'△', U'女'}, FromBox{}};
    onto.toMove = Side::Black;
    const Reading read = readPosition(text, onto);
    require(!read.position || read.unplayable.empty());
    if (!read.position || holdsCell(text) || read.position->ban == onto.ban) return 0;
    require(read.position->hold == onto.hold);
    Position rebuilt;
    rebuilt.ban = read.position->ban;
    komacheck(rebuilt);
    require(read.position->box == rebuilt.box);

    const FenText written = writeFen(*read.position);
    require(written.omitted == 0);
    const Reading again = readPosition(written.text, onto);
    require(again.position && again.position->ban == read.position->ban);
    require(again.position->toMove == read.position->toMove && again.position->castling == read.position->castling &&
            again.position->enPassant == read.position->enPassant);
    return 0;
}
