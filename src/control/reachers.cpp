#include "control/reachers.h"

#include <algorithm>
#include <string_view>
#include <tuple>

#include "control/analysis.h"
#include "position/piecebox.h"

namespace pelmo {
namespace {

constexpr std::u32string_view WhiteName = U"白";
constexpr std::u32string_view BlackName = U"黒";
constexpr std::u32string_view Nobody = U"なし";
constexpr char32_t Gap = U'　';  // between the square and each side

}  // namespace

Reachers reachers(const Ban& ban, Square target) { return analyse(ban).reachers(target); }

std::u32string reachText(const Ban& ban, Square target) { return reachText(ban, target, reachers(ban, target)); }

std::u32string reachText(const Ban& ban, Square target, Reachers found) {
    std::u32string text = target.name();
    if (found.of(Side::White).empty() && found.of(Side::Black).empty()) return text.append(1, Gap).append(Nobody);
    for (const Side side : {Side::White, Side::Black}) {
        std::vector<Square>& pieces = found.squares[index(side)];
        if (pieces.empty()) continue;
        std::sort(pieces.begin(), pieces.end(), [&ban](Square a, Square b) {
            const char32_t ka = ban[a].kind, kb = ban[b].kind;
            return std::tuple(materialRank(ka), ka, a.file(), a.rank()) <
                   std::tuple(materialRank(kb), kb, b.file(), b.rank());
        });
        const std::string count = std::to_string(pieces.size());
        text.append(1, Gap).append(side == Side::White ? WhiteName : BlackName).append(count.begin(), count.end());
        text.append(U":");
        for (const Square s : pieces) text.append(1, U' ').append(s.name()).append(1, ban[s].kind);
    }
    return text;
}

}  // namespace pelmo
