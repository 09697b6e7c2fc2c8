/*
 * Makes board images for the picture reader's tests in one of two ways. Set names beginning with
 * "pelmo" go through the editor's BoardPainter. Any other set is drawn here by filling 8 × 8
 * squares and scaling that set's piece images into them. drawBoardPicture can then put the board
 * in a page of text and send the result through JPEG, in that order, so JPEG artefacts cover the
 * page as well. drawCheckerPicture builds a plain checker inside the same page, giving an image
 * with no board to recognise.
 */
#include "boardpictures.h"

#include <QBuffer>
#include <QPainter>

#include <cctype>
#include <cmath>

#include "app/piecesets.h"
#include "control/analysis.h"
#include "diagram/fen.h"
#include "options/options.h"
#include "view/boardpainter.h"

namespace pelmo::testing {

namespace {

// Widens each byte to one char32_t, so only ASCII FEN text converts as written. The FEN must be
// one readFen accepts, because its result is dereferenced directly.
Position positionOf(const std::string& fen) { return *readFen(std::u32string(fen.begin(), fen.end()), Position{}); }

QImage pelmoBoard(const BoardPicture& b) {
    // The digits after "pelmo" are a percentage: "pelmo150" gives substr(5) = "150", a scale of
    // 1.5.
    const double scale = std::stoi(b.set.substr(5)) / 100.0;
    BoardPainter painter(BoardGeometry{scale, b.blackDown});
    const Position p = positionOf(b.fen);
    QImage image = painter.image(p, analyse(p), Options{});
    // A size of 0 keeps the painter's own size; any other size stretches the image to a size ×
    // size square.
    if (b.size) image = image.scaled(b.size, b.size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return image;
}

QImage webBoard(const BoardPicture& b) {
    QImage image(b.size, b.size, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // The pitch can be fractional, which is why the squares are QRectF. For example, size 100
    // gives 12.5, each piece is scaled to ceil(12.5) = 13 pixels and then drawn into the
    // 12.5-pixel square.
    const double pitch = b.size / 8.0;
    const Position position = positionOf(b.fen);
    for (int row = 0; row < 8; ++row)
        for (int column = 0; column < 8; ++column) {
            const QRectF area(column * pitch, row * pitch, pitch, pitch);
            // An even row + column sum gives a light square, so the top-left square is light.
            p.fillRect(area, (row + column) % 2 ? b.dark : b.light);
            // With white down, row 0, column 0 is Square(1, 8); with black down it is Square(8,
            // 1). The files run the other way when black is down.
            const Square square = b.blackDown ? Square(8 - column, row + 1) : Square(column + 1, 8 - row);
            const Cell cell = position.ban[square];
            if (cell.empty()) continue;
            // The letter is used as kindFacts gives it for black pieces and upper-cased for white
            // ones before pieceResource looks up the image.
            const char letter = char(kindFacts(cell.kind)->fenLetter);
            // Scaled the way a browser draws a vector piece: every pixel the mean of what it covers.
            const QImage piece = QImage(pieceResource(b.set, cell.isBlack() ? letter : char(std::toupper(letter))))
                                     .scaled(int(std::ceil(pitch)), int(std::ceil(pitch)), Qt::IgnoreAspectRatio,
                                             Qt::SmoothTransformation);
            p.drawImage(area, piece);
        }
    return image;
}

QImage inPage(const QImage& board) {
    // The layout is fixed: 420 pixels wider and 260 taller than the board, with a text block above
    // a rule at y 110 and the board at (150, 130). A 240-pixel text column sits to its right and
    // ends 10 pixels inside the page edge.
    QImage page(board.width() + 420, board.height() + 260, QImage::Format_RGB32);
    page.fill(QColor(250, 250, 247));
    QPainter p(&page);
    p.setPen(QColor(40, 40, 40));
    p.drawText(QRect(10, 10, page.width() - 20, 90), Qt::TextWordWrap,
               QStringLiteral("White to play and win. 1. e4 e5 2. Nf3 Nc6 3. Bb5 a6 — a position from the game, "
                              "with the moves that led to it and a few words about the plan."));
    p.fillRect(QRect(10, 110, page.width() - 20, 2), QColor(120, 120, 160));
    p.drawImage(150, 130, board);
    p.drawText(QRect(board.width() + 170, 130, 240, board.height()), Qt::TextWordWrap,
               QStringLiteral("Comments 12\n\nThe knight on f3 holds e5; after 3... a6 the bishop retreats."));
    return page;
}

QImage throughJpeg(const QImage& image, int quality) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The image is encoded into memory and decoded again, so the result carries the loss from that
    // quality setting.
    image.save(&buffer, "JPEG", quality);
    return QImage::fromData(bytes, "JPEG");
}

}  // namespace

QImage drawBoardPicture(const BoardPicture& b) {
    // The set name's prefix alone decides which drawing path is used.
    QImage image = b.set.starts_with("pelmo") ? pelmoBoard(b) : webBoard(b);
    if (b.inPage) image = inPage(image);
    if (b.jpegQuality) image = throughJpeg(image, b.jpegQuality);
    return image;
}

QImage drawCheckerPicture(int squares, int pitch) {
    QImage checker(squares * pitch, squares * pitch, QImage::Format_RGB32);
    QPainter p(&checker);
    for (int row = 0; row < squares; ++row)
        for (int column = 0; column < squares; ++column)
            p.fillRect(column * pitch, row * pitch, pitch, pitch,
                       (row + column) % 2 ? QColor(118, 150, 86) : QColor(238, 238, 210));
    // The checker gets the same page as a board, so only the absence of a board sets it apart.
    return inPage(checker);
}

}  // namespace pelmo::testing
