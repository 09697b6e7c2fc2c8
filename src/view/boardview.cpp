#include "view/boardview.h"

#include <QMouseEvent>
#include <QPainter>

namespace pelmo {

BoardView::BoardView(QWidget* parent) : QWidget(parent) {
    setFixedSize(BoardPainter::Size, BoardPainter::Size);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void BoardView::BanDrow(const Position& position, const Options& options) {
    painter_.BanDrow(position, options);
    ++redraws_;
    update();
}

void BoardView::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    p.drawImage(event->rect(), painter_.picture(), event->rect());
}

void BoardView::mousePressEvent(QMouseEvent* event) {
    const std::optional<Square> square = BoardPainter::squareAt(event->position().toPoint());
    if (!square) {
        event->ignore();
        return;
    }
    emit squarePressed(*square, event->button());
}

}  // namespace pelmo
