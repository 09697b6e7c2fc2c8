#include "control/controlmap.h"

#include "control/shares.h"

namespace pelmo {
namespace {

// The map's share of a piece: one unit more on every square it reaches.
struct AddLevel {
    ControlMap::Levels& jiaiSide;
    int unit;
    [[gnu::always_inline]] void operator()(int, int side, bits::Bitboard reached) const {
        while (reached)
            jiaiSide[static_cast<std::size_t>(bits::popLowest(reached))][static_cast<std::size_t>(side)] +=
                static_cast<std::int16_t>(unit);
    }
};

}  // namespace

void ControlMap::reset() {
    jiaiSide.fill({BaseLevel, BaseLevel});
    unit = UnitStep;
}

void ControlMap::jiai(Cell piece, Square at, const Ban& ban) {
    AddLevel{jiaiSide, unit}(at.index(), index(piece.side()), shares::reach(piece, at.index(), ban));
}

void ControlMap::build(const Ban& ban) {
    reset();
    shares::forEachShare(ban, AddLevel{jiaiSide, unit});
}

}  // namespace pelmo
