#include "view/boardview.h"

#include <QMouseEvent>
#include <QPainter>

namespace pelmo {

BoardView::BoardView(QWidget* parent) : QWidget(parent) {
    setFixedSize(BoardPainter::Size, BoardPainter::Size);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void BoardView::BanDrow(const EditorState& state, DisplayOptions display) {
    painter_.BanDrow(state, display);
    ++redraws_;
    update();
}

void BoardView::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    p.drawImage(event->rect(), painter_.picture(), event->rect());
}

void BoardView::mousePressEvent(QMouseEvent* event) {
    const int index = BoardPainter::squareAt(event->position().toPoint());
    if (index == 0) {
        event->ignore();
        return;
    }
    emit squarePressed(index, event->button());
}

}  // namespace pelmo
