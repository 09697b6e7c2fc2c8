#include "position/editor.h"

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

std::u32string squareName(int file, int rank) {
    return std::u32string{U'(', fileLetters[static_cast<std::size_t>(file - 1)], static_cast<char32_t>(U'0' + rank),
                          U')'};
}

void emptyHand(EditorState& s) {
    s.hold = {};
    s.holdFrom = HandEmpty;
}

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

ActResult Init(EditorState& s) {
    s.ban = initialBan();
    s.lastX = s.lastY = 0;
    emptyHand(s);
    return {std::u32string(), true};
}

ActResult resetPosition(EditorState& s) {
    s.box.clear();
    ActResult result = Init(s);
    result.boxChanged = true;
    return result;
}

ActResult clickSquare(EditorState& s, int index, Button button) {
    if (!isSquare(index)) return {};
    const int file = fileOf(index), rank = rankOf(index);
    s.selX = file;
    s.selY = rank;
    Cell& square = s.ban[static_cast<std::size_t>(index)];

    if (button == Button::Right) {
        if (!square.empty() && (square.kind == Pawn || square.isPromoted())) {
            promo(s, file, rank);
            return {squareName(file, rank).append(PromotionText), true};
        }
        return {std::u32string(), false};
    }

    if (s.holding()) {
        s.holdFrom = HandEmpty;
        std::u32string capture;
        const bool captures = !square.empty();
        if (captures) {
            capture = square.text().append(CapturedText);
            s.box.add(foldPromoted(square));
        }
        square = s.hold;
        std::u32string message = squareName(file, rank).append(capture).append(square.text()).append(PutText);
        s.lastX = file;
        s.lastY = rank;
        s.hold = {};
        return {std::move(message), true, captures};
    }
    if (!square.empty()) {
        s.holdFrom = index;
        s.hold = square;
        square = {};
        return {squareName(file, rank).append(s.hold.text()).append(LiftedText), true};
    }
    return {std::u32string(), true};
}

void promo(EditorState& s, int x, int y) {
    Cell& square = s.ban[static_cast<std::size_t>(squareIndex(x, y))];
    const char32_t kind = nextKind(square.kind);
    char32_t marker = square.marker;
    if (marker == BlackPromoted && kind == Pawn)
        marker = Black;
    else if (marker == WhitePromoted && kind == Pawn)
        marker = White;
    else if (marker == Black && kind != Pawn)
        marker = BlackPromoted;
    else if (marker == White && kind != Pawn)
        marker = WhitePromoted;
    square = {marker, kind};
}

ActResult clickBox(EditorState& s, int row, Button button) {
    if (button != Button::Left) return {};
    if (s.holding()) {
        const Cell put = foldPromoted(s.hold);
        s.box.select(static_cast<int>(s.box.add(put)));
        emptyHand(s);
        return {std::u32string(BoxText).append(put.text()).append(PutText), false, true};
    }
    // Only an entry under the pointer is taken: a click below the entries does nothing.
    if (row < 0 || static_cast<std::size_t>(row) >= s.box.size()) return {};
    s.hold = s.box.removeAt(static_cast<std::size_t>(row));
    s.holdFrom = FromBox;
    return {std::u32string(BoxText).append(s.hold.text()).append(LiftedText), false, true};
}

ActResult sweep(EditorState& s) {
    if (!s.hold.empty()) s.box.add(s.hold);
    for (Cell& slot : s.ban) {
        if (!slot.empty()) s.box.add(slot);
        slot = {};
    }
    emptyHand(s);
    return {std::u32string(SweptText), true, true};
}

void komacheck(EditorState& s) {
    std::array<Cell, 32> rest = fullSet();
    for (int file = 1; file <= 8; ++file) {
        for (int rank = 1; rank <= 8; ++rank) {
            const Cell c = s.ban[static_cast<std::size_t>(squareIndex(file, rank))];
            if (c.empty()) continue;
            const Cell folded = foldPromoted(c);
            for (Cell& r : rest) {
                if (r == folded) {
                    r = {};
                    break;
                }
            }
        }
    }
    for (Cell r : rest)
        if (!r.empty()) s.box.add(r);
}

}  // namespace pelmo
