#include "position/acts.h"

#include <array>

namespace pelmo {

namespace {

using namespace glyph;

constexpr std::u32string_view LiftedText = U"をとりあげた";
constexpr std::u32string_view PutText = U"をおいた";
constexpr std::u32string_view CapturedText = U"をとって、";
constexpr std::u32string_view PromotionText = U"プロモーション";
constexpr std::u32string_view BoxText = U"(駒箱)";
constexpr std::u32string_view SweptText = U"全部駒箱にいれた。";

std::u32string squareName(Square s) { return U'(' + s.name() + U')'; }

// The cycle gives kinds outside it no successor; they keep their kind.
char32_t nextKind(char32_t kind) {
    switch (kind) {
        case Pawn: return Queen;
        case Queen: return Knight;
        case Knight: return Rook;
        case Rook: return Bishop;
        case Bishop: return Pawn;
        default: return kind;
    }
}

// Steps the piece on `square` one place through 兵 → 女 → 騎 → 塔 → 聖 → 兵; the marker says
// whether the piece is pawn-born.
void promo(Position& p, Square square) {
    Cell& cell = p.ban[square];
    const char32_t kind = nextKind(cell.kind);
    char32_t marker = cell.marker;
    if (marker == BlackPromoted && kind == Pawn)
        marker = Black;
    else if (marker == WhitePromoted && kind == Pawn)
        marker = White;
    else if (marker == Black && kind != Pawn)
        marker = BlackPromoted;
    else if (marker == White && kind != Pawn)
        marker = WhitePromoted;
    cell = {marker, kind};
}

void addToBox(Position& p, Cell c, ActResult& result) {
    result.boxEdits.push_back({BoxEdit::Kind::Inserted, p.box.add(c)});
    result.boxChanged = true;
}

}  // namespace

ActResult clickSquare(Position& p, Square square, Button button) {
    p.sel = square;
    Cell& cell = p.ban[square];

    if (button == Button::Right) {
        if (!cell.empty() && (cell.kind == Pawn || cell.isPromoted())) {
            promo(p, square);
            return {squareName(square).append(PromotionText), true};
        }
        return {std::u32string(), false};
    }

    if (p.hold) {
        ActResult result{squareName(square), true};
        if (!cell.empty()) {
            result.message->append(cell.text()).append(CapturedText);
            addToBox(p, foldPromoted(cell), result);
        }
        cell = p.hold->piece;
        result.message->append(cell.text()).append(PutText);
        p.last = square;
        p.hold.reset();
        return result;
    }
    if (!cell.empty()) {
        p.hold = Held{cell, square};
        cell = {};
        return {squareName(square).append(p.hold->piece.text()).append(LiftedText), true};
    }
    return {std::u32string(), true};
}

ActResult clickBox(Position& p, std::optional<std::size_t> row, Button button) {
    if (button != Button::Left) return {};
    if (p.hold) {
        const Cell put = foldPromoted(p.hold->piece);
        p.hold.reset();
        ActResult result{std::u32string(BoxText).append(put.text()).append(PutText), false};
        addToBox(p, put, result);
        result.boxEdits.push_back({BoxEdit::Kind::Selected, result.boxEdits.back().row});
        return result;
    }
    // Only an entry under the pointer is taken: a click below the entries does nothing.
    if (!row || *row >= p.box.size()) return {};
    p.hold = Held{p.box.removeAt(*row), FromBox{}};
    return {std::u32string(BoxText).append(p.hold->piece.text()).append(LiftedText),
            false,
            true,
            {{BoxEdit::Kind::Removed, *row}}};
}

ActResult sweep(Position& p) {
    ActResult result{std::u32string(SweptText), true, true};
    // Pieces go in as they are, pawn-born ones included: nothing was captured.
    if (p.hold) addToBox(p, p.hold->piece, result);
    p.hold.reset();
    for (Cell& cell : p.ban) {
        if (!cell.empty()) addToBox(p, cell, result);
        cell = {};
    }
    return result;
}

namespace {

constexpr std::array<Cell, 32> fullSet() {
    std::array<Cell, 32> set{};
    constexpr char32_t pieces[16] = {King, Queen, Bishop, Knight, Rook, Bishop, Knight, Rook,
                                     Pawn, Pawn,  Pawn,   Pawn,   Pawn, Pawn,   Pawn,   Pawn};
    for (int i = 0; i < 16; ++i) {
        set[static_cast<std::size_t>(i)] = {White, pieces[i]};
        set[static_cast<std::size_t>(i + 16)] = {Black, pieces[i]};
    }
    return set;
}

}  // namespace

void Init(Position& p) {
    p.ban = initialBan();
    p.last.reset();
    p.hold.reset();
}

void komacheck(Position& p) {
    std::array<Cell, 32> rest = fullSet();
    for (const Cell c : p.ban) {
        if (c.empty()) continue;
        const Cell folded = foldPromoted(c);
        for (Cell& r : rest) {
            if (r == folded) {
                r = {};
                break;
            }
        }
    }
    for (const Cell r : rest)
        if (!r.empty()) p.box.add(r);
}

ActResult resetPosition(Position& p) {
    p.box.clear();
    Init(p);
    return {std::u32string(), true, true, {{BoxEdit::Kind::Cleared}}};
}

}  // namespace pelmo
