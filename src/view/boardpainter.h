#pragma once

#include <QFont>
#include <QImage>
#include <QRect>

#include <array>
#include <optional>

#include "control/analysis.h"
#include "options/options.h"
#include "position/position.h"
#include "view/boardgeometry.h"

namespace pelmo {

// Paints the board picture at its geometry's scale: the background with its frame and
// labels, the cell grid, and 64 cells drawn from the position and its analysis, which it
// only reads. At scale 1 that is the 288 × 288 picture with cells of 31 × 31 pixels.
class BoardPainter {
public:
    explicit BoardPainter(BoardGeometry geometry = {});

    // Every cell of the picture anew, with the keyboard's cursor on `cursor`.
    void draw(const Position& position, const Analysis& analysis, const Options& options,
              std::optional<Square> cursor = std::nullopt);
    // The picture that draw would make, to be handed out: without the frame round the
    // square of a piece in the hand and without the cursor, which belong to editing.
    QImage image(const Position& position, const Analysis& analysis, const Options& options);

    // Turns the board: the frame's letters and digits are drawn again; sprites and counts stay.
    void setFlipped(bool flipped);

    const QImage& picture() const { return picture_; }
    const BoardGeometry& geometry() const { return geometry_; }
    // Where the disc of the side to move stands when `side` is to move, in the picture's pixels.
    QRect sideMarkArea(Side side) const;

private:
    // What is drawn over the position while it is edited.
    struct EditMarks {
        bool handFrame = false;
        std::optional<Square> cursor;
    };

    void drawBackground();
    void drawPosition(QImage& target, const Position& position, const Analysis& analysis, const Options& options,
                      EditMarks marks);
    void drawSideMark(QPainter& p, Side side);
    // A square outline in a cell, `inset` line widths in from its top left corner.
    void drawRing(QPainter& p, QRect area, int inset, QRgb colour);
    void drawCursor(QPainter& p, QRect area);
    void drawPiece(QPainter& p, QRect area, Cell cell);
    void drawCounts(QPainter& p, QPoint textPos, int lineStart, const ControlMap& map, Square square);
    const QImage& countImage(int triangle, int n);

    BoardGeometry geometry_;
    QImage sprites_;
    int sprite_ = 0;  // the side of one sprite's block in the sheet
    QImage dangerMark_;
    QImage picture_;
    QFont countFont_;
    int lineHeight_ = 0;
    // Count lines as pictures at this scale, made on first use: one per triangle and number (each
    // triangle has its one colour). Drawing a picture costs a fraction of laying out the text.
    static constexpr int MaxCount = 63;
    std::array<std::array<QImage, MaxCount + 1>, 4> countImages_;
    int countMargin_ = 0;  // room round a count's picture for glyphs that overhang their box
};

}  // namespace pelmo
