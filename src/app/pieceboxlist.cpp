/*
 * A list widget that mirrors the piece box and reports input instead of acting on it. Mouse
 * presses, double clicks, Enter and Space become pressed(), and Up and Down become chosen(). The
 * list never changes its own selection: the window answers and calls mirror() to show the result.
 * setZoom() scales the fixed geometry and the font remembered at construction, and event() lets
 * the copy and paste shortcuts through to the window.
 */
#include "app/pieceboxlist.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

#include "position/piecebox.h"

namespace pelmo {

PieceBoxList::PieceBoxList(QWidget* parent) : QListWidget(parent) {
    // This is the place at 100 %; setZoom() always scales from these same constants, so repeated
    // calls do not compound.
    setGeometry(Left, 0, Width, Height);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setUniformItemSizes(true);
    font100_ = font();
}

void PieceBoxList::setZoom(double zoom) {
    // Example: at zoom 1.5, Width 49 becomes lround(73.5) = 74.
    auto scaled = [zoom](int length) { return int(std::lround(length * zoom)); };
    setGeometry(scaled(Left), 0, scaled(Width), scaled(Height));
    QFont f = font100_;
    // A font set in pixels has pointSizeF() of -1, and one set in points has pixelSize() of -1, so
    // only the size that was actually set gets scaled.
    if (f.pixelSize() > 0)
        f.setPixelSize(scaled(f.pixelSize()));
    else
        f.setPointSizeF(f.pointSizeF() * zoom);
    setFont(f);
}

void PieceBoxList::mirror(const PieceBox& box, std::optional<std::size_t> selected) {
    // clear() loses the scroll position, so it is kept here and restored whenever no entry is to
    // be shown chosen.
    const int top = verticalScrollBar()->value();
    clear();
    for (const Cell c : box.entries()) addItem(QString::fromStdU32String(c.text()));
    // A `selected` past the end, for example 5 with 3 entries, is treated as no selection.
    if (selected && *selected < box.size()) {
        const int row = static_cast<int>(*selected);
        setCurrentRow(row);
        scrollToItem(item(row));
    } else {
        verticalScrollBar()->setValue(top);
    }
}

bool PieceBoxList::event(QEvent* event) {
    // The list would take Ctrl+C for itself; the window's copy and paste must win.
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->matches(QKeySequence::Copy) || key->matches(QKeySequence::Paste)) {
            event->ignore();
            return false;
        }
    }
    // A press on the list's frame is still a press on the box, not on the window behind it.
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
        emit pressed(-1, static_cast<QMouseEvent*>(event)->button());
        return true;
    }
    return QListWidget::event(event);
}

void PieceBoxList::mousePressEvent(QMouseEvent* event) {
    setFocus(Qt::MouseFocusReason);
    const QModelIndex index = indexAt(event->position().toPoint());
    emit pressed(index.isValid() ? index.row() : -1, event->button());
}

// Moves and releases are swallowed, so the list's own drag-select and click handling never changes
// the selection.
void PieceBoxList::mouseMoveEvent(QMouseEvent* event) { event->accept(); }
void PieceBoxList::mouseReleaseEvent(QMouseEvent* event) { event->accept(); }
// A double click counts as one more press, so each of two quick clicks reaches the window.
void PieceBoxList::mouseDoubleClickEvent(QMouseEvent* event) { mousePressEvent(event); }

void PieceBoxList::focusInEvent(QFocusEvent* event) {
    QListWidget::focusInEvent(event);
    // The list would frame its first entry as if chosen; only Up and Down choose here.
    if (chosenRow() < 0) selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
}

int PieceBoxList::chosenRow() const {
    const QModelIndexList rows = selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void PieceBoxList::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    // Keys with Ctrl, Alt or Meta go on to the window's shortcuts.
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
        event->ignore();
    } else if (key == Qt::Key_Up || key == Qt::Key_Down) {
        if (count() == 0) return;
        const int row = chosenRow();
        // With nothing chosen, Down starts at the top and Up at the bottom.
        const int next = key == Qt::Key_Down ? (row < 0 ? 0 : std::min(row + 1, count() - 1))
                                             : (row < 0 ? count() - 1 : std::max(row - 1, 0));
        if (next != row) emit chosen(next);
    } else if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
        // A held key presses only once; with nothing chosen, the row is -1, as for a press below
        // the entries.
        if (!event->isAutoRepeat()) emit pressed(chosenRow(), Qt::LeftButton);
    } else {
        event->ignore();
    }
}

}  // namespace pelmo
