#include "position/acts.h"

#include <array>
#include <variant>

namespace pelmo {

namespace {

using namespace glyph;

using What = Happened::What;

Happened at(What what, std::optional<Square> square, Cell piece) { return {what, square, piece}; }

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

// promo, "promotion": steps the piece on `square` one place through 兵 → 女 → 騎 → 塔 → 聖 → 兵; the marker says
// whether the piece is pawn-born.
void promo(Position& p, Square square) {
    const Cell cell = p.ban[square];
    const char32_t kind = nextKind(cell.kind);
    p.ban[square] = {kind == Pawn ? plainMarker(cell.marker) : pawnBornMarker(cell.marker), kind};
}

void addToBox(Position& p, Cell c, ActResult& result) {
    result.boxEdits.push_back({BoxEdit::Kind::Inserted, p.box.add(c)});
    result.boxChanged = true;
}

// A piece taken off the board goes into the box as a capture sends it: pawn-born pieces as pawns.
void takeToBox(Position& p, Square square, ActResult& result) {
    addToBox(p, foldPromoted(p.ban[square]), result);
    p.ban[square] = {};
}

// The hand's piece into the box, which then shows it chosen; `what` says how it got there.
ActResult putHeldInBox(Position& p, What what) {
    const Cell put = foldPromoted(p.hold->piece);
    p.hold.reset();
    ActResult result{at(what, std::nullopt, put), false};
    addToBox(p, put, result);
    result.boxEdits.push_back({BoxEdit::Kind::Selected, result.boxEdits.back().row});
    return result;
}

}  // namespace

ActResult clickSquare(Position& p, Square square, Button button) {
    p.sel = square;
    const Cell cell = p.ban[square];

    if (button == Button::Right) {
        if (!cell.empty() && (cell.kind == Pawn || cell.isPromoted())) {
            promo(p, square);
            return {at(What::Promoted, square, p.ban[square]), true};
        }
        return {Happened{}, false};
    }

    if (p.hold) {
        ActResult result{at(What::Put, square, p.hold->piece), true};
        result.happened->taken = cell;
        if (!cell.empty()) takeToBox(p, square, result);
        p.ban[square] = p.hold->piece;
        p.last = square;
        p.hold.reset();
        return result;
    }
    if (!cell.empty()) {
        p.hold = Held{cell, square};
        p.ban[square] = {};
        return {at(What::Lifted, square, p.hold->piece), true};
    }
    return {Happened{}, true};
}

ActResult clickBox(Position& p, std::optional<std::size_t> row, Button button) {
    if (button != Button::Left) return {};
    if (p.hold) return putHeldInBox(p, What::Put);
    // Only an entry under the pointer is taken: a click below the entries does nothing.
    if (!row || *row >= p.box.size()) return {};
    p.hold = Held{p.box.removeAt(*row), FromBox{}};
    return {at(What::Lifted, std::nullopt, p.hold->piece), false, true, {{BoxEdit::Kind::Removed, *row}}};
}

ActResult sendToBox(Position& p, Square square) {
    if (p.hold) return clickBox(p, std::nullopt, Button::Left);
    const Cell cell = p.ban[square];
    if (cell.empty()) return {};
    ActResult result{at(What::Boxed, square, cell), true};
    takeToBox(p, square, result);
    return result;
}

ActResult putBack(Position& p) {
    if (!p.hold) return {};
    const Square* from = std::get_if<Square>(&p.hold->from);
    // The piece lifted from a square that has since been filled has no place left but the box.
    if (!from || !p.ban[*from].empty()) return putHeldInBox(p, What::Returned);
    p.ban[*from] = p.hold->piece;
    p.hold.reset();
    return {at(What::Returned, *from, p.ban[*from]), true};
}

ActResult sweep(Position& p) {
    ActResult result{Happened{What::Swept}, true, true};
    // An empty board starts a set-up by hand: every right comes into force once its pieces stand.
    p.castling = CastlingRights::all();
    // Pieces go in as they are, pawn-born ones included: nothing was captured.
    if (p.hold) addToBox(p, p.hold->piece, result);
    p.hold.reset();
    for (const Square square : allSquares) {
        if (const Cell cell = p.ban[square]; !cell.empty()) addToBox(p, cell, result);
        p.ban[square] = {};
    }
    return result;
}

void Init(Position& p) {
    p.ban = initialBan();
    p.toMove = Side::White;
    p.castling = CastlingRights::all();
    p.enPassant.reset();
    p.last.reset();
    p.hold.reset();
}

void komacheck(Position& p) {
    // What is left of each side's set once the board's pieces are taken out of it; pieces of
    // other markers or kinds take nothing.
    std::array<std::array<int, Kinds.size()>, 2> rest{};
    for (std::size_t k = 0; k < Kinds.size(); ++k) rest[0][k] = rest[1][k] = Kinds[k].inSet;
    for (const Cell c : p.ban) {
        const Cell folded = foldPromoted(c);
        const auto k = static_cast<std::size_t>(materialRank(folded.kind));
        if ((folded.marker != White && folded.marker != Black) || k >= Kinds.size()) continue;
        int& left = rest[static_cast<std::size_t>(index(folded.side()))][k];
        if (left > 0) --left;
    }
    // In the material order, so that the pieces the board lacks go into an empty box at its end.
    for (const char32_t marker : {White, Black})
        for (std::size_t k = 0; k < Kinds.size(); ++k)
            for (int n = rest[static_cast<std::size_t>(index(Cell{marker}.side()))][k]; n > 0; --n)
                p.box.add({marker, Kinds[k].kind});
}

ActResult switchSide(Position& p) {
    p.toMove = ~p.toMove;
    Happened switched{What::SideSwitched};
    switched.side = p.toMove;
    return {switched, true};
}

ActResult setCastling(Position& p, CastlingRights::Right right, bool kept) {
    if (kept && !allowedCastling(p.ban).has(right)) return {std::nullopt, false};
    p.castling = kept ? p.castling | right : p.castling & ~CastlingRights(right);
    return {Happened{kept ? What::CastlingKept : What::CastlingLost}, true};
}

namespace {

// Moves every piece on the board to `to(square)`, and with them every square the position names,
// so the star stays on its piece and the hand keeps where its piece came from.
template <typename Map>
void rearrange(Position& p, Map to) {
    Ban moved;
    for (const Square s : allSquares) moved[to(s)] = p.ban[s];
    p.ban = moved;
    if (p.last) p.last = to(*p.last);
    if (p.sel) p.sel = to(*p.sel);
    if (p.enPassant) p.enPassant = to(*p.enPassant);
    if (p.hold)
        if (const Square* from = std::get_if<Square>(&p.hold->from)) p.hold->from = to(*from);
}

// The same piece for the other side; markers other than the four are nobody's to change.
Cell otherSide(Cell c) {
    switch (c.marker) {
        case White: return {Black, c.kind};
        case Black: return {White, c.kind};
        case WhitePromoted: return {BlackPromoted, c.kind};
        case BlackPromoted: return {WhitePromoted, c.kind};
        default: return c;
    }
}

}  // namespace

ActResult mirrorFiles(Position& p) {
    rearrange(p, [](Square s) { return Square(9 - s.file(), s.rank()); });
    return {Happened{What::Mirrored}, true};
}

ActResult swapColours(Position& p) {
    rearrange(p, [](Square s) { return Square(s.file(), 9 - s.rank()); });
    for (const Square square : allSquares) p.ban[square] = otherSide(p.ban[square]);
    if (p.hold) p.hold->piece = otherSide(p.hold->piece);
    // The markers decide the box's order, so it is sorted again.
    const std::vector<Cell> entries = p.box.entries();
    p.box.clear();
    for (const Cell c : entries) p.box.add(otherSide(c));
    p.toMove = ~p.toMove;
    // White's rights are Black's now, each on its own wing.
    p.castling = CastlingRights::fromBits((p.castling.bits() & 3u) << 2 | (p.castling.bits() >> 2));
    return {Happened{What::Swapped}, true, true, {{BoxEdit::Kind::Cleared}}};
}

ActResult resetPosition(Position& p) {
    p.box.clear();
    Init(p);
    return {Happened{}, true, true, {{BoxEdit::Kind::Cleared}}};
}

}  // namespace pelmo
