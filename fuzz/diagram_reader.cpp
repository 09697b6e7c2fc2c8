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

// The permissive UTF-8 of old: overlong forms, surrogates and the five- and six-byte forms
// up to 0x7FFFFFFF decode; a byte that fits no form becomes U+FFFD.
std::u32string decodeLenient(const std::uint8_t* p, std::size_t n) {
    std::u32string out;
    out.reserve(n);
    std::size_t i = 0;
    while (i < n) {
        const std::uint8_t lead = p[i];
        const int extra = lead < 0x80   ? 0
                          : lead < 0xC0 ? -1
                          : lead < 0xE0 ? 1
                          : lead < 0xF0 ? 2
                          : lead < 0xF8 ? 3
                          : lead < 0xFC ? 4
                          : lead < 0xFE ? 5
                                        : -1;
        if (extra < 0) {
            out += U'\uFFFD';
            ++i;
            continue;
        }
        char32_t value = lead & (0x7Fu >> (extra == 0 ? 0 : extra + 1));
        int k = 1;
        for (; k <= extra && i + static_cast<std::size_t>(k) < n && (p[i + static_cast<std::size_t>(k)] & 0xC0) == 0x80;
             ++k)
            value = (value << 6) | (p[i + static_cast<std::size_t>(k)] & 0x3Fu);
        out += k > extra ? value : U'\uFFFD';
        i += static_cast<std::size_t>(k);
    }
    return out;
}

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
