#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace pelmo::picture {

// A picture as rows of 8-bit red, green, blue triples, borrowed from whoever decoded it.
struct RgbView {
    const std::uint8_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    std::ptrdiff_t stride = 0;  // bytes from the start of one row to the next

    const std::uint8_t* at(int x, int y) const { return pixels + y * stride + 3 * std::ptrdiff_t(x); }
};

// A picture with its coverage: rows of red, green, blue and alpha, not premultiplied.
struct RgbaPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width × height × 4 bytes
};

}  // namespace pelmo::picture
