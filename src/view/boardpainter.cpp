#include "view/boardpainter.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStaticText>
#include <QString>

#include <algorithm>

#include "boardart.h"
#include "pieceart.h"

namespace pelmo {

namespace {

// A sprite's block and the hand's frame in design pixels; the frame covers (0, 0) to (29, 29) of a cell
// and the cursor's two rings lie just inside it.
constexpr int DesignSprite = 32;
constexpr int DesignHandFrame = 30;

constexpr QRgb Yellow = qRgb(255, 255, 0);
constexpr QRgb Magenta = qRgb(255, 0, 255);
constexpr QRgb Cyan = qRgb(0, 255, 255);
constexpr QRgb WhiteText = qRgb(255, 255, 255);
constexpr QRgb LightSquare = qRgb(192, 192, 192);
constexpr QRgb DarkSquare = qRgb(128, 128, 128);
constexpr QRgb GridLine = qRgb(0, 0, 0);
constexpr QRgb FrameBand = qRgb(128, 128, 128);  // the background's frame bands
// No control level has any green, and the lifted piece's frame is yellow: a light green line with
// a dark one inside it stands out over every square.
constexpr QRgb CursorLight = qRgb(0, 255, 0);
constexpr QRgb CursorDark = qRgb(0, 0, 0);
constexpr QRgb DangerRed = qRgb(255, 0, 0);

// A piece in danger: a red triangle in the cell's bottom right corner, away from the counts at
// the top left. Its long edge is white, so it stands out even on the reddest control colour,
// which never has any green. Legs of `leg` pixels, the edge `edge` pixels thick.
constexpr int DesignDangerLeg = 9;
QImage dangerMark(int leg, int edge) {
    QImage mark(leg, leg, QImage::Format_ARGB32_Premultiplied);
    mark.fill(Qt::transparent);
    for (int y = 0; y < leg; ++y)
        for (int x = leg - 1 - y; x < leg; ++x) mark.setPixel(x, y, x + y < leg - 1 + edge ? WhiteText : DangerRed);
    return mark;
}

// The side to move: a disc in the right frame band, level with the mover's first rank; in design pixels.
constexpr int MarkSize = 9;
constexpr int MarkLeft = 274;

// The counts were designed for "Small Fonts" at 6 points (8 pixels at 96 dpi).
// DejaVu Sans has every triangle we need; hinted and unsmoothed it first reads
// cleanly at 9 pixels, where at 8 its triangles lose their shape.
const QString CountFontFamily = QStringLiteral("Small Fonts");
constexpr int CountFontPixels = 9;
const QString SmallFontsStandIn = QStringLiteral("DejaVu Sans");

// Any kind a paste brings shows as the queen, whose column is the first.
int spriteColumn(char32_t kind) {
    const KindFacts* facts = kindFacts(kind);
    return facts ? facts->sheetColumn : 0;
}

QRgb levelColour(int white, int black) {
    auto clamp = [](int level) { return std::clamp(level, 0, 255); };
    return qRgb(clamp(black), 0, clamp(white));
}

}  // namespace

BoardPainter::BoardPainter(BoardGeometry geometry)
    : geometry_(geometry),
      sprites_(art::drawPieceSheet(geometry.px(DesignSprite)).convertToFormat(QImage::Format_RGB32)),
      sprite_(geometry.px(DesignSprite)),
      dangerMark_(dangerMark(geometry.px(DesignDangerLeg), geometry.lineWidth())) {
    QFont::insertSubstitution(CountFontFamily, SmallFontsStandIn);
    countFont_ = QFont(CountFontFamily);
    countFont_.setPixelSize(geometry_.px(CountFontPixels));
    // Counts must land in their exact colours: no grey or coloured edge pixels.
    countFont_.setStyleStrategy(QFont::NoAntialias);
    countFont_.setHintingPreference(QFont::PreferFullHinting);
    const QFontMetrics metrics(countFont_);
    lineHeight_ = metrics.height();
    countMargin_ = lineHeight_;
    drawBackground();
}

void BoardPainter::setFlipped(bool flipped) {
    geometry_.flipped = flipped;
    drawBackground();
}

void BoardPainter::drawBackground() {
    picture_ = art::drawBoard(geometry_.scale).convertToFormat(QImage::Format_RGB32);
    // Drawn here, not kept in the background, so that they follow the squares' order.
    for (int k = 0; k < 8; ++k) {
        const Square diagonal = geometry_.square(Place{k, k});
        art::drawLabel(picture_, char('0' + diagonal.rank()), art::rankLabelAt(k), geometry_.scale);
        art::drawLabel(picture_, char(diagonal.fileLetter()), art::fileLabelAt(k), geometry_.scale);
    }
    QPainter p(&picture_);
    // Neighbouring cells share their borders, so the borders form one grid.
    const int first = geometry_.gridLine(0), span = geometry_.gridLine(8) + geometry_.lineWidth() - first;
    for (int k = 0; k <= 8; ++k) {
        const int at = geometry_.gridLine(k);
        p.fillRect(at, first, geometry_.lineWidth(), span, QColor(GridLine));
        p.fillRect(first, at, span, geometry_.lineWidth(), QColor(GridLine));
    }
}

void BoardPainter::draw(const Position& position, const Analysis& analysis, const Options& options,
                        std::optional<Square> cursor) {
    drawPosition(picture_, position, analysis, options, {.handFrame = true, .cursor = cursor});
}

QImage BoardPainter::image(const Position& position, const Analysis& analysis, const Options& options) {
    // Every cell is painted whole, so the copy keeps only the frame and the grid of the picture.
    QImage image = picture_.copy();
    drawPosition(image, position, analysis, options, {});
    return image;
}

void BoardPainter::drawPosition(QImage& target, const Position& position, const Analysis& analysis,
                                const Options& options, EditMarks marks) {
    const ControlMap& map = analysis.map();
    QPainter p(&target);
    drawSideMark(p, position.toMove);
    p.setFont(countFont_);
    for (const Square square : allSquares) {
        const QRect area = geometry_.cellArea(square);
        p.setClipRect(area);

        QRgb background;
        if (options.colours)
            background = levelColour(map.level(square, Side::White), map.level(square, Side::Black));
        else
            background = (square.file() % 2 == square.rank() % 2) ? LightSquare : DarkSquare;
        p.fillRect(area, QColor(background));

        QPoint textPos = area.topLeft();
        // The frame marks the square clicked last while a piece is in the hand, wherever that came from.
        if (marks.handFrame && position.hold && position.sel == square) {
            drawRing(p, area, 0, Yellow);
            // Drawing the frame leaves the text position at its far corner,
            // so the counts of a framed square fall outside the cell.
            const int farCorner = geometry_.px(DesignHandFrame) - geometry_.lineWidth();
            textPos += QPoint(farCorner, farCorner);
        }
        if (marks.cursor == square) drawCursor(p, area);

        const Cell cell = position.ban[square];
        if (!cell.empty()) {
            drawPiece(p, area, cell);
            if (options.dangerMarks && analysis.inDanger(square))
                p.drawImage(area.bottomRight() - QPoint(dangerMark_.width() - 1, dangerMark_.height() - 1),
                            dangerMark_);
        }

        if (options.numbers) drawCounts(p, textPos, area.x(), map, square);
    }
}

QRect BoardPainter::sideMarkArea(Side side) const {
    const int row = geometry_.place(Square(1, side == Side::White ? 1 : 8)).row;
    const int rowCentre =
        BoardGeometry::DesignFrame + BoardGeometry::DesignPitch * row + BoardGeometry::DesignPitch / 2;
    const int top = geometry_.px(rowCentre - MarkSize / 2 - 1);
    return {geometry_.px(MarkLeft), top, geometry_.px(MarkSize + 2), geometry_.px(MarkSize + 2)};
}

void BoardPainter::drawSideMark(QPainter& p, Side side) {
    for (const Side s : {Side::White, Side::Black}) p.fillRect(sideMarkArea(s), QColor(FrameBand));
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(GridLine), geometry_.scale));
    p.setBrush(QColor(side == Side::White ? WhiteText : GridLine));
    const double inset = 1.5 * geometry_.scale;
    p.drawEllipse(QRectF(sideMarkArea(side)).adjusted(inset, inset, -inset, -inset));
    p.restore();
}

void BoardPainter::drawRing(QPainter& p, QRect area, int inset, QRgb colour) {
    const int w = geometry_.lineWidth();
    const int side = geometry_.px(DesignHandFrame) - 2 * inset * w;
    const QPoint at = area.topLeft() + QPoint(inset * w, inset * w);
    const QColor c(colour);
    p.fillRect(at.x(), at.y(), side, w, c);
    p.fillRect(at.x(), at.y() + side - w, side, w, c);
    p.fillRect(at.x(), at.y(), w, side, c);
    p.fillRect(at.x() + side - w, at.y(), w, side, c);
}

// Inside the lifted piece's frame, so that both show on one square; under the piece and its counts.
void BoardPainter::drawCursor(QPainter& p, QRect area) {
    drawRing(p, area, 1, CursorLight);
    drawRing(p, area, 2, CursorDark);
}

// The square AND the mask, then XOR the picture: the sheet's pictures are black outside the piece.
void BoardPainter::drawPiece(QPainter& p, QRect area, Cell cell) {
    const int x = sprite_ * spriteColumn(cell.kind);
    const int y = cell.isBlack() ? sprite_ : 0;
    p.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
    p.drawImage(area.topLeft(), sprites_, QRect(x, 2 * sprite_ + y, sprite_, sprite_));
    p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    p.drawImage(area.topLeft(), sprites_, QRect(x, y, sprite_, sprite_));
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

enum Triangle { BlackLeads, WhiteFollows, BlackFollows, WhiteLeads };

const QImage& BoardPainter::countImage(int triangle, int n) {
    static constexpr char16_t triangles[] = {u'▼', u'△', u'▽', u'▲'};
    static constexpr QRgb colours[] = {Magenta, WhiteText, WhiteText, Cyan};
    // No square is reached by more than the 63 other pieces a board can hold.
    QImage& image = countImages_[static_cast<std::size_t>(triangle)][static_cast<std::size_t>(std::min(n, MaxCount))];
    if (image.isNull()) {
        const QString text = QString(QChar(triangles[triangle])) + QString::number(n);
        const QFontMetrics metrics(countFont_);
        image = QImage(metrics.horizontalAdvance(text) + 2 * countMargin_, lineHeight_ + 2 * countMargin_,
                       QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.setFont(countFont_);
        p.setPen(QColor(colours[triangle]));
        QStaticText laidOut(text);
        laidOut.setTextFormat(Qt::PlainText);
        p.drawStaticText(QPoint(countMargin_, countMargin_), laidOut);
    }
    return image;
}

void BoardPainter::drawCounts(QPainter& p, QPoint textPos, int lineStart, const ControlMap& map, Square square) {
    const int w = map.level(square, Side::White), b = map.level(square, Side::Black);
    const int whites = map.count(square, Side::White), blacks = map.count(square, Side::Black);
    auto line = [&](Triangle triangle, int n) {
        p.drawImage(textPos - QPoint(countMargin_, countMargin_), countImage(triangle, n));
        textPos = QPoint(lineStart, textPos.y() + lineHeight_);  // like a new line: back to the cell's left edge
    };
    if (b > w) {
        line(BlackLeads, blacks);
        if (whites > 0) line(WhiteFollows, whites);
    } else if (w > b) {
        if (blacks > 0) line(BlackFollows, blacks);
        line(WhiteLeads, whites);
    } else {
        if (blacks > 0) line(BlackFollows, blacks);
        if (whites > 0) line(WhiteFollows, whites);
    }
}

}  // namespace pelmo
