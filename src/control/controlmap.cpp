#include "control/controlmap.h"

#include "control/walk.h"

namespace pelmo {
namespace {

// The map's share of a piece: one unit more on every square it reaches.
struct AddLevel {
    ControlMap::Levels& jiaiSide;
    int unit;
    [[gnu::always_inline]] void operator()(int index, int side) const { jiaiSide[index][side] += unit; }
};

}  // namespace

void ControlMap::reset() {
    jiaiSide.fill({BaseLevel, BaseLevel});
    unit = UnitStep;
}

void ControlMap::jiai(Cell piece, Square at, const Ban& ban) {
    walk::addShare(AddLevel{jiaiSide, unit}, piece.marker, at.index(), piece.kind, ban);
}

void ControlMap::build(const Ban& ban) {
    reset();
    const AddLevel add{jiaiSide, unit};
    int index = 0;
    for (const Cell cell : ban) {
        if (!cell.empty()) walk::addShare(add, cell.marker, index, cell.kind, ban);
        ++index;
    }
}

}  // namespace pelmo
