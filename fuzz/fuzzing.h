// What the fuzz targets share: stopping on a broken promise, and cells from bytes.
#pragma once

#include <array>
#include <cstdint>
#include <cstdlib>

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

}  // namespace pelmo::fuzzing
