#include "view/boardview.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include "control/reachers.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace pelmo {

namespace {

// Where a key takes the cursor from `s`, as the board is shown (columns from the left, rows
// from the top), stopping at the edges; nothing for a key that does not move it.
std::optional<Square> moved(const BoardGeometry& shown, Square s, int key) {
    auto [column, row] = shown.place(s);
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
    return shown.square(Place{column, row});
}

}  // namespace

BoardView::BoardView(QWidget* parent) : QWidget(parent) {
    setFixedSize(BoardGeometry::DesignSize, BoardGeometry::DesignSize);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
}

void BoardView::BanDrow(const Position& position, const Options& options) {
    shown_.set(position);
    shownOptions_ = options;
    // The frame's letters and digits belong to the painter's picture: a turned board turns them.
    if (painter().geometry().flipped != options.flipped) painter_->setFlipped(options.flipped);
    drawCells();
    ++redraws_;
    update();
}

BoardPainter& BoardView::painter() const {
    if (!painter_) painter_ = &painters_.at(wantedGeometry());
    return *painter_;
}

void BoardView::drawCells() { painter().draw(shown_.position(), shown_.analysis(), shownOptions_, shownCursor()); }

void BoardView::showCursorChange() {
    drawCells();
    update();
}

void BoardView::setZoom(double zoom) {
    if (saneScale(zoom) == zoom_) return;
    zoom_ = saneScale(zoom);
    setFixedSize(BoardGeometry{zoom_}.size(), BoardGeometry{zoom_}.size());
    rescale();
    update();
}

void BoardView::rescale() {
    painter_ = &painters_.at(wantedGeometry());
    drawCells();
}

QImage BoardView::image() {
    return painter().image(shown_.position(), shown_.analysis(), pictureOptions(shownOptions_));
}

bool BoardView::showReachTip(Square square, QPoint globalPos) {
    // The detail belongs to the map, and a piece in the hand means the user is busy placing it.
    if (!(shownOptions_.colours || shownOptions_.numbers) || shown_.position().hold || !reachWords_) {
        QToolTip::hideText();
        return false;
    }
    // Leaving the square hides the tip; the next one names the new square.
    const QString text = reachWords_(shown_.position().ban, square, shown_.analysis().reachers(square));
    QToolTip::showText(globalPos, text, this, cellRect(square));
    return true;
}

bool BoardView::event(QEvent* event) {
    if (event->type() != QEvent::ToolTip) return QWidget::event(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    if (sideWords_ && sideMarkRect().contains(help->pos())) {
        QToolTip::showText(help->globalPos(), sideWords_(shown_.position().toMove), this, sideMarkRect());
        return true;
    }
    const std::optional<Square> square = squareAt(help->pos());
    if (!square) QToolTip::hideText();
    if (!square || !showReachTip(*square, help->globalPos())) event->ignore();
    return true;
}

void BoardView::paintEvent(QPaintEvent*) {
    // Moved to a screen of another pixel density: draw it again at that screen's pixels.
    if (painter().geometry().scale != wantedGeometry().scale) rescale();
    QPainter p(this);
    p.drawImage(QRectF(rect()), painter().picture(), QRectF(painter().picture().rect()));
}

std::optional<Square> BoardView::squareAt(QPointF at) const {
    const QPointF px = at * pixelRatio();
    return painter().geometry().squareAt(QPoint(int(std::floor(px.x())), int(std::floor(px.y()))));
}

QRect BoardView::cellRect(Square square) const {
    const QRectF area(painter().geometry().cellArea(square));
    const qreal ratio = pixelRatio();
    return QRectF(area.topLeft() / ratio, area.size() / ratio).toAlignedRect();
}

QRect BoardView::sideMarkRect() const {
    const QRectF area(painter().sideMarkArea(shown_.position().toMove));
    const qreal ratio = pixelRatio();
    return QRectF(area.topLeft() / ratio, area.size() / ratio).toAlignedRect();
}

void BoardView::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && sideMarkRect().contains(event->position().toPoint())) {
        emit sideMarkPressed();
        return;
    }
    const std::optional<Square> square = squareAt(event->position());
    if (!square) {
        event->ignore();
        return;
    }
    // The mouse takes the cursor along but hides it: the window looks as it did before the keyboard.
    cursor_ = *square;
    const bool wasShown = std::exchange(cursorShown_, false);
    emit squarePressed(*square, event->button());
    if (wasShown) showCursorChange();
}

void BoardView::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    const std::optional<Square> to = moved(painter().geometry(), cursor_, key);
    const bool act = key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_P ||
                     key == Qt::Key_Delete || key == Qt::Key_Backspace;
    // The mouse's tooltip for the cursor's square.
    const bool tip = key == Qt::Key_Question || (key == Qt::Key_F1 && event->modifiers() & Qt::ShiftModifier);
    if ((!to && !act && !tip) || (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        event->ignore();
        return;
    }
    if (tip) {
        if (!std::exchange(cursorShown_, true)) showCursorChange();
        showReachTip(cursor_, mapToGlobal(cellRect(cursor_).center()));
        return;
    }
    // A key that uses a hidden cursor first shows it where it is, so the first arrow does not move it.
    if (!cursorShown_) {
        cursorShown_ = true;
        showCursorChange();
        if (to) return;
    } else if (to && *to != cursor_) {
        cursor_ = *to;
        QToolTip::hideText();
        showCursorChange();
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
