#pragma once

#include <QWidget>

#include "view/boardpainter.h"

namespace pelmo {

// The board picture with its 64 square cells. Maps pixels and keys to squares and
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

    // The square the keys act on, and whether its frame is drawn: hidden until the keyboard is used.
    Square cursor() const { return cursor_; }
    bool cursorShown() const { return cursorShown_; }

signals:
    // A mouse button on a square; Space and Enter are the left button on the cursor's square, P the right one.
    void squarePressed(pelmo::Square square, Qt::MouseButton button);
    // Delete or Backspace on the cursor's square.
    void sendToBoxPressed(pelmo::Square square);
    // The cursor moved, showed or hid: the picture must be drawn again.
    void cursorChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    // Presses outside the cells are left to the window.
    void mousePressEvent(QMouseEvent* event) override;
    // Keys the board has no use for go on to the window.
    void keyPressEvent(QKeyEvent* event) override;

private:
    BoardPainter painter_;
    int redraws_ = 0;
    Square cursor_{5, 2};
    bool cursorShown_ = false;
};

}  // namespace pelmo
