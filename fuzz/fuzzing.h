// What the fuzz targets share: stopping on a broken promise, and cells from bytes.
#pragma once

#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "position/cell.h"

namespace pelmo::fuzzing {

// The fuzzer reports an abort as a crash, with the input that caused it.
inline void require(bool ok) {
    if (!ok) std::abort();
}

inline constexpr std::array<char32_t, 4> Markers = {U'△', U'▼', U'◇', U'◆'};
inline constexpr std::array<char32_t, 6> Kinds = {U'王', U'女', U'聖', U'騎', U'塔', U'兵'};

// Every code the editor can make from one byte: 0 is an empty square, 1 to 24 one of the codes.
inline Cell cellOf(std::uint8_t byte) {
    const unsigned v = byte % (Markers.size() * Kinds.size() + 1);
    if (v == 0) return {};
    return {Markers[(v - 1) / Kinds.size()], Kinds[(v - 1) % Kinds.size()]};
}

// The permissive UTF-8 of old: overlong forms, surrogates and the five- and six-byte forms
// up to 0x7FFFFFFF decode; a byte that fits no form becomes U+FFFD.
inline std::u32string decodeLenient(const std::uint8_t* p, std::size_t n) {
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

}  // namespace pelmo::fuzzing
