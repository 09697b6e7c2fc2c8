// Pasted text reaches Banin as whatever the clipboard held. The first byte chooses how the
// rest becomes text: decoded leniently as UTF-8, or taken as raw 32-bit values, so that
// lone surrogates, U+FFFD, NUL and values past U+10FFFF all reach the reader.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "diagram/reader.h"
#include "fuzzing.h"

using namespace pelmo;
using namespace pelmo::fuzzing;

namespace {

std::u32string rawValues(const std::uint8_t* p, std::size_t n) {
    std::u32string out;
    out.reserve(n / 4);
    for (std::size_t i = 0; i + 4 <= n; i += 4)
        out +=
            static_cast<char32_t>(p[i] | p[i + 1] << 8 | p[i + 2] << 16 | static_cast<std::uint32_t>(p[i + 3]) << 24);
    return out;
}

bool isSeparator(char32_t c) { return c == U'│' || c == U'｜'; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::u32string text = (data[0] & 1) ? rawValues(data + 1, size - 1) : decodeLenient(data + 1, size - 1);

    Position s;
    s.ban = initialBan();
    s.hold = Held{{U'△', U'女'}, FromBox{}};
    s.sel = Square(3, 6);
    s.last = Square(2, 5);
    s.box.add({U'▼', U'騎'});

    const std::optional<Position> read = Banin(text, s);

    if (std::none_of(text.begin(), text.end(), isSeparator)) {
        require(!read.has_value());
        return 0;
    }
    require(read.has_value());
    require(read->hold == s.hold && read->sel == s.sel && read->last == s.last);
    for (const Cell c : read->ban) {
        require(!c.empty() || c == Cell{});
        // A separator always closes a cell; it never becomes part of one.
        require(!isSeparator(c.kind));
    }
    Position rebuilt;
    rebuilt.ban = read->ban;
    komacheck(rebuilt);
    require(read->box == rebuilt.box);
    return 0;
}
