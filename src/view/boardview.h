#pragma once

#include <QWidget>

#include "view/painters.h"

namespace pelmo {

// The board picture with its 64 square cells. Maps pixels and keys to squares and
// reports presses; what a press does is the window's business.
class BoardView : public QWidget {
    Q_OBJECT
public:
    explicit BoardView(QWidget* parent = nullptr);

    // The tooltip's words for who reaches a square; the window owns them. Without any, no tip shows.
    using ReachWords = QString (*)(const Ban& ban, Square target, const Reachers& found);
    void setReachWords(ReachWords words) { reachWords_ = words; }
    // The tooltip's words for the disc of the side to move; the window owns them too.
    using SideWords = QString (*)(Side toMove);
    void setSideWords(SideWords words) { sideWords_ = words; }

    // Board draw: shows `position` as `options` say, analysing its board when that changed since
    // the last call, and draws every cell anew.
    void BanDrow(const Position& position, const Options& options);

    // The board is 288 × `zoom` logical pixels square; its picture has the screen's pixels.
    void setZoom(double zoom);
    double zoom() const { return zoom_; }

    // The picture in the screen's pixels, and where the squares lie in it.
    const QImage& picture() const { return painter().picture(); }
    const BoardGeometry& geometry() const { return painter().geometry(); }
    // What was drawn last, as a picture to hand out: as shown, less the hand's frame and the cursor,
    // and less the control map when the options keep it out of pictures.
    QImage image();
    // The position shown and its analysis.
    const AnalysedPosition& shown() const { return shown_; }
    // How many painters were made: one per zoom in use, whatever the flips.
    int paintersMade() const { return painters_.made(); }
    // How many times BanDrow has run; lets tests see exactly when it happens.
    int redrawCount() const { return redraws_; }

    // The square the keys act on, and whether its frame is drawn: hidden until the keyboard is used.
    Square cursor() const { return cursor_; }
    bool cursorShown() const { return cursorShown_; }

signals:
    // A mouse button on a square; Space and Enter are the left button on the cursor's square, P the right one.
    void squarePressed(pelmo::Square square, Qt::MouseButton button);
    // Delete or Backspace on the cursor's square.
    void sendToBoxPressed(pelmo::Square square);
    // The left button on the disc of the side to move.
    void sideMarkPressed();

protected:
    // The tooltip over a square: who reaches it, while the control map is shown.
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    // Presses outside the cells are left to the window.
    void mousePressEvent(QMouseEvent* event) override;
    // Keys the board has no use for go on to the window.
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The painter for the zoom at the screen's pixel ratio, drawing what was drawn last.
    void rescale();
    // The painter in use: made on first use, so that the zoom the window starts with is the first drawn.
    BoardPainter& painter() const;
    // The cells drawn again from what is shown, with the cursor as it is now.
    void drawCells();
    // The cursor moved, showed or hid: only the picture changes, and the view draws it itself.
    void showCursorChange();
    // The zoom at the screen's pixel ratio, turned as the options last drawn say.
    BoardGeometry wantedGeometry() const { return {zoom_ * pixelRatio(), shownOptions_.flipped}; }
    // The screen's pixels per logical pixel, as far as they are drawn.
    double pixelRatio() const { return saneScale(devicePixelRatioF()); }
    std::optional<Square> shownCursor() const { return cursorShown_ ? std::optional(cursor_) : std::nullopt; }
    // The square under a point of the widget, through the picture's own mapping.
    std::optional<Square> squareAt(QPointF at) const;
    // A square's cell in the widget's coordinates.
    QRect cellRect(Square square) const;
    // The disc of the side to move, in the widget's coordinates.
    QRect sideMarkRect() const;
    // Who reaches the square, at `globalPos`, when the board allows a tip now; hides any tip otherwise.
    bool showReachTip(Square square, QPoint globalPos);

    double zoom_ = 1;
    ReachWords reachWords_ = nullptr;
    SideWords sideWords_ = nullptr;
    // Made on first use, hence mutable: a const look at the picture may be the first.
    mutable Painters painters_;
    mutable BoardPainter* painter_ = nullptr;
    // What the board shows, kept so that it can be drawn again at another scale, for the cursor,
    // and for the tooltip.
    AnalysedPosition shown_;
    Options shownOptions_;
    int redraws_ = 0;
    // Where the keyboard starts: the king's pawn, the square most set-ups begin with.
    Square cursor_ = Square(5, 2);
    bool cursorShown_ = false;
};

}  // namespace pelmo
