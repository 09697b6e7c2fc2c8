/*
 * Fills the starting position with the same back-rank order on files 1 to 8 for both sides, and
 * pawns on ranks 2 and 7.
 */
#include "position/board.h"

namespace pelmo {

Ban initialBan() {
    using namespace glyph;
    static constexpr char32_t backRank[8] = {Rook, Knight, Bishop, Queen, King, Bishop, Knight, Rook};
    Ban ban;
    for (int file = 1; file <= 8; ++file) {
        ban[Square(file, 1)] = {White, backRank[file - 1]};
        ban[Square(file, 2)] = {White, Pawn};
        ban[Square(file, 7)] = {Black, Pawn};
        ban[Square(file, 8)] = {Black, backRank[file - 1]};
    }
    return ban;
}

}  // namespace pelmo
