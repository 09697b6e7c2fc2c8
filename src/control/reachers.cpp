/*
 * Sorts reacher lists, found by a full analysis of the board, into the tooltip's naming order.
 */
#include "control/reachers.h"

#include <algorithm>
#include <tuple>

#include "control/analysis.h"
#include "position/piecebox.h"

namespace pelmo {

Reachers reachers(const Ban& ban, Square target) { return analyse(ban).reachers(target); }

Reachers namingOrder(const Ban& ban, Reachers found) {
    for (std::vector<Square>& pieces : found.squares)
        std::sort(pieces.begin(), pieces.end(), [&ban](Square a, Square b) {
            const char32_t ka = ban[a].kind, kb = ban[b].kind;
            // Material rank first, then kind to keep equal ranks grouped, then file before rank:
            // rooks on h1 and a8 give a8 first.
            return std::tuple(materialRank(ka), ka, a.file(), a.rank()) <
                   std::tuple(materialRank(kb), kb, b.file(), b.rank());
        });
    return found;
}

}  // namespace pelmo
