/*
 * Every edit passes through record, which copies the position, runs the act on it and keeps the
 * copy for undo only when something other than the square clicked last changed. A kept step also
 * loses the castling rights and en passant square that the edit put out of force, trims the
 * history to HistoryLimit and empties redo. Undo and redo move whole positions between the two
 * deques.
 */
#include "position/editor.h"

#include <utility>

namespace pelmo {

template <typename Act>
ActResult Editor::record(Act act, Rights rights) {
    Position before = position_;
    ActResult result = act(position_);
    // The square clicked last rides along with a step but does not make one: compare without it.
    const std::optional<Square> clicked = std::exchange(position_.sel, before.sel);
    const bool changed = position_ != before;
    position_.sel = clicked;
    if (changed) {
        // With SetByTheAct the same position is passed as before and after, so no castling right
        // is lost and only the en passant square is checked.
        dropLostPlayState(rights == Rights::Lost ? before : position_, position_);
        undo_.push_back(std::move(before));
        // The 1001st step drops the oldest one.
        if (undo_.size() > HistoryLimit) undo_.pop_front();
        // A new step makes the redo chain meaningless, so it goes.
        redo_.clear();
    }
    return result;
}

ActResult Editor::Init() {
    // Both histories are cleared, so start-up itself cannot be undone.
    pelmo::Init(position_);
    undo_.clear();
    redo_.clear();
    return {Happened{}, true};
}

ActResult Editor::reset() {
    return record([](Position& p) { return resetPosition(p); });
}

ActResult Editor::clickSquare(Square square, Button button) {
    return record([&](Position& p) { return pelmo::clickSquare(p, square, button); });
}

ActResult Editor::clickBox(std::optional<std::size_t> row, Button button) {
    return record([&](Position& p) { return pelmo::clickBox(p, row, button); });
}

ActResult Editor::sendToBox(Square square) {
    return record([&](Position& p) { return pelmo::sendToBox(p, square); });
}

ActResult Editor::putBack() {
    return record([](Position& p) { return pelmo::putBack(p); });
}

ActResult Editor::sweep() {
    return record([](Position& p) { return pelmo::sweep(p); }, Rights::SetByTheAct);
}

ActResult Editor::switchSide() {
    return record([](Position& p) { return pelmo::switchSide(p); });
}

ActResult Editor::setCastling(CastlingRights::Right right, bool kept) {
    return record([&](Position& p) { return pelmo::setCastling(p, right, kept); }, Rights::SetByTheAct);
}

ActResult Editor::mirrorFiles() {
    return record([](Position& p) { return pelmo::mirrorFiles(p); }, Rights::SetByTheAct);
}

ActResult Editor::swapColours() {
    return record([](Position& p) { return pelmo::swapColours(p); }, Rights::SetByTheAct);
}

ActResult Editor::paste(std::optional<Position> pasted) {
    // A failed paste changes nothing, so it leaves no step to undo.
    if (!pasted) return {Happened{Happened::What::PasteFailed}, false};
    return record([&](Position& p) {
        p = std::move(*pasted);
        // The pasted box replaces the old one entirely, so a Cleared box edit drops the view's
        // selection.
        return ActResult{Happened{Happened::What::Pasted}, true, true, {{BoxEdit::Kind::Cleared}}};
    });
}

ActResult Editor::restore(std::deque<Position>& from, std::deque<Position>& to, Happened::What what) {
    // An empty deque gives the default result and leaves everything as it was.
    if (from.empty()) return {};
    // Stored positions already had their lost rights dropped, so they come back as they were
    // without a check.
    to.push_back(std::exchange(position_, std::move(from.back())));
    from.pop_back();
    return {Happened{what}, true, true, {{BoxEdit::Kind::Cleared}}};
}

ActResult Editor::undo() { return restore(undo_, redo_, Happened::What::Undone); }
ActResult Editor::redo() { return restore(redo_, undo_, Happened::What::Redone); }

}  // namespace pelmo
