#include "view/boardview.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <utility>

namespace pelmo {

namespace {

// Where a key takes the cursor from `s`, as the board is shown (columns from the left, rows
// from the top), stopping at the edges; nothing for a key that does not move it.
std::optional<Square> moved(const BoardGeometry& shown, Square s, int key) {
    int column = shown.column(s.file()), row = shown.row(s.rank());
    switch (key) {
        case Qt::Key_Left: column = std::max(column - 1, 0); break;
        case Qt::Key_Right: column = std::min(column + 1, 7); break;
        case Qt::Key_Up: row = std::max(row - 1, 0); break;
        case Qt::Key_Down: row = std::min(row + 1, 7); break;
        case Qt::Key_Home: column = 0; break;
        case Qt::Key_End: column = 7; break;
        case Qt::Key_PageUp: row = 0; break;
        case Qt::Key_PageDown: row = 7; break;
        default: return std::nullopt;
    }
    return Square(shown.fileAt(column), shown.rankAt(row));
}

}  // namespace

BoardView::BoardView(QWidget* parent) : QWidget(parent), painter_(BoardGeometry{devicePixelRatioF()}) {
    setFixedSize(BoardGeometry::DesignSize, BoardGeometry::DesignSize);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
}

void BoardView::BanDrow(const Position& position, const Options& options) {
    shown_ = position;
    shownOptions_ = options;
    // The frame's letters and digits belong to the painter's picture: a turned board needs a new one.
    if (painter_.geometry().flipped != options.flipped) painter_ = BoardPainter(wantedGeometry());
    painter_.BanDrow(position, options, shownCursor());
    ++redraws_;
    update();
}

void BoardView::setZoom(double zoom) {
    if (zoom == zoom_) return;
    zoom_ = zoom;
    setFixedSize(BoardGeometry{zoom}.size(), BoardGeometry{zoom}.size());
    rescale();
    update();
}

void BoardView::rescale() {
    painter_ = BoardPainter(wantedGeometry());
    painter_.BanDrow(shown_, shownOptions_, shownCursor());
}

QImage BoardView::image() { return painter_.image(shown_, shownOptions_); }

void BoardView::paintEvent(QPaintEvent*) {
    // Moved to a screen of another pixel density: draw it again at that screen's pixels.
    if (painter_.geometry().scale != wantedGeometry().scale) rescale();
    QPainter p(this);
    p.drawImage(QRectF(rect()), painter_.picture(), QRectF(painter_.picture().rect()));
}

void BoardView::mousePressEvent(QMouseEvent* event) {
    const QPointF at = event->position() * devicePixelRatioF();
    const std::optional<Square> square =
        painter_.geometry().squareAt(QPoint(int(std::floor(at.x())), int(std::floor(at.y()))));
    if (!square) {
        event->ignore();
        return;
    }
    // The mouse takes the cursor along but hides it: the window looks as it did before the keyboard.
    cursor_ = *square;
    const bool wasShown = std::exchange(cursorShown_, false);
    emit squarePressed(*square, event->button());
    if (wasShown) emit cursorChanged();
}

void BoardView::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    const std::optional<Square> to = moved(painter_.geometry(), cursor_, key);
    const bool act = key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_P ||
                     key == Qt::Key_Delete || key == Qt::Key_Backspace;
    if ((!to && !act) || (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        event->ignore();
        return;
    }
    // A key that uses a hidden cursor first shows it where it is, so the first arrow does not move it.
    if (!cursorShown_) {
        cursorShown_ = true;
        emit cursorChanged();
        if (to) return;
    } else if (to && *to != cursor_) {
        cursor_ = *to;
        emit cursorChanged();
    }
    // A key held down acts once, as a mouse button held down does.
    if (!act || event->isAutoRepeat()) return;
    if (key == Qt::Key_P)
        emit squarePressed(cursor_, Qt::RightButton);
    else if (key == Qt::Key_Delete || key == Qt::Key_Backspace)
        emit sendToBoxPressed(cursor_);
    else
        emit squarePressed(cursor_, Qt::LeftButton);
}

}  // namespace pelmo
