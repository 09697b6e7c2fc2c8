#pragma once

#include <QWidget>

#include "view/boardpainter.h"

namespace pelmo {

// The board picture with its 64 square cells. Maps pixels to squares and
// reports presses; what a press does is the window's business.
class BoardView : public QWidget {
    Q_OBJECT
public:
    explicit BoardView(QWidget* parent = nullptr);

    void BanDrow(const Position& position, const Options& options);

    const QImage& picture() const { return painter_.picture(); }
    const ControlMap& controlMap() const { return painter_.controlMap(); }
    // How many times the board has been redrawn; lets tests see exactly when it happens.
    int redrawCount() const { return redraws_; }

signals:
    void squarePressed(pelmo::Square square, Qt::MouseButton button);

protected:
    void paintEvent(QPaintEvent* event) override;
    // Presses outside the cells are left to the window.
    void mousePressEvent(QMouseEvent* event) override;

private:
    BoardPainter painter_;
    int redraws_ = 0;
};

}  // namespace pelmo
