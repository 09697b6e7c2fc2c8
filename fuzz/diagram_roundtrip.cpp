// Any board the editor can make, copied with any options and pasted into a fresh editor,
// comes back square for square; only a star turns back into its side's plain marker.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "diagram/reader.h"
#include "diagram/writer.h"

using namespace pelmo;

namespace {

void require(bool ok) {
    if (!ok) std::abort();
}

constexpr std::array<char32_t, 4> Markers = {U'△', U'▼', U'◇', U'◆'};
constexpr std::array<char32_t, 6> Kinds = {U'王', U'女', U'聖', U'騎', U'塔', U'兵'};
constexpr unsigned Codes = Markers.size() * Kinds.size();

// 0 is an empty square, 1 to 24 one of the codes.
Cell cellOf(std::uint8_t byte) {
    const unsigned v = byte % (Codes + 1);
    if (v == 0) return {};
    return {Markers[(v - 1) / Kinds.size()], Kinds[(v - 1) % Kinds.size()]};
}

char32_t plainMarker(char32_t marker) { return marker == U'◆' ? U'▼' : marker == U'◇' ? U'△' : marker; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::size_t at = 0;
    const auto next = [&]() -> std::uint8_t { return at < size ? data[at++] : 0; };

    const std::uint8_t bits = next();
    const DiagramOptions options{(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0, (bits & 8) != 0, (bits & 16) != 0};
    EditorState source;
    source.lastX = next() % 10;
    source.lastY = next() % 10;
    for (int file = 1; file <= 8; ++file)
        for (int rank = 1; rank <= 8; ++rank)
            source.ban[static_cast<std::size_t>(squareIndex(file, rank))] = cellOf(next());
    while (at < size) {
        const Cell c = cellOf(next());
        if (!c.empty()) source.box.add(c);
    }

    const std::u32string text = Banout(source, options);
    EditorState read;
    const ActResult r = Banin(read, text);
    require(r.message == std::u32string(PastedMessage));

    for (int i = 0; i < BoardSlots; ++i) {
        Cell expected = source.ban[static_cast<std::size_t>(i)];
        const bool starred =
            options.star && !expected.empty() && fileOf(i) == source.lastX && rankOf(i) == source.lastY;
        if (starred) expected.marker = plainMarker(expected.marker);
        require(read.ban[static_cast<std::size_t>(i)] == expected);
    }
    return 0;
}
