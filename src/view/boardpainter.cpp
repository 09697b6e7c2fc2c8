#include "view/boardpainter.h"

#include <QFontMetrics>
#include <QPainter>
#include <QString>

#include <algorithm>

namespace pelmo {

namespace {

constexpr int Frame = 16;  // width of the background's frame around the squares
constexpr int Pitch = 32;
constexpr int Sprite = 32;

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

// The side to move: a disc in the right frame band, level with the mover's first rank.
constexpr int MarkSize = 9;
constexpr int MarkLeft = 274;
QRect sideMarkArea(Side side) {
    const int rowCentre = Frame + Pitch * (side == Side::White ? 7 : 0) + Pitch / 2;
    return {MarkLeft, rowCentre - MarkSize / 2 - 1, MarkSize + 2, MarkSize + 2};
}

// The counts were designed for "Small Fonts" at 6 points (8 pixels at 96 dpi).
// DejaVu Sans has every triangle we need; hinted and unsmoothed it first reads
// cleanly at 9 pixels, where at 8 its triangles lose their shape.
const QString CountFontFamily = QStringLiteral("Small Fonts");
constexpr int CountFontPixels = 9;
const QString SmallFontsStandIn = QStringLiteral("DejaVu Sans");

int spriteColumn(char32_t kind) {
    using namespace glyph;
    switch (kind) {
        case King: return 1;
        case Bishop: return 2;
        case Knight: return 3;
        case Rook: return 4;
        case Pawn: return 5;
        default: return 0;  // the queen, and any kind a paste brings
    }
}

QRgb levelColour(int white, int black) {
    auto clamp = [](int level) { return std::clamp(level, 0, 255); };
    return qRgb(clamp(black), 0, clamp(white));
}

QImage loadRgb32(const QString& path) { return QImage(path).convertToFormat(QImage::Format_RGB32); }

}  // namespace

BoardPainter::BoardPainter() : sprites_(loadRgb32(QStringLiteral(":/pieces.png"))) {
    QFont::insertSubstitution(CountFontFamily, SmallFontsStandIn);
    countFont_ = QFont(CountFontFamily);
    countFont_.setPixelSize(CountFontPixels);
    // Counts must land in their exact colours: no grey or coloured edge pixels.
    countFont_.setStyleStrategy(QFont::NoAntialias);
    countFont_.setHintingPreference(QFont::PreferFullHinting);
    const QFontMetrics metrics(countFont_);
    lineHeight_ = metrics.height();

    picture_ = loadRgb32(QStringLiteral(":/board.png"));
    QPainter p(&picture_);
    p.setPen(GridLine);
    // Neighbouring cells share their one-pixel borders, so the borders form one grid.
    for (int k = 0; k <= 8; ++k) {
        const int at = Frame + Pitch * k;
        p.drawLine(at, Frame, at, Frame + Pitch * 8);
        p.drawLine(Frame, at, Frame + Pitch * 8, at);
    }
}

QRect BoardPainter::cellArea(Square square) {
    return {Frame + 1 + Pitch * (square.file() - 1), Frame + 1 + Pitch * (8 - square.rank()), CellArea, CellArea};
}

std::optional<Square> BoardPainter::squareAt(QPoint p) {
    const int last = Frame + Pitch * 8;  // the right and bottom border of the h file and rank 1
    if (p.x() < Frame || p.y() < Frame || p.x() > last || p.y() > last) return std::nullopt;
    const int file = std::min((p.x() - Frame) / Pitch, 7) + 1;
    const int rank = 8 - std::min((p.y() - Frame) / Pitch, 7);
    return Square(file, rank);
}

void BoardPainter::BanDrow(const Position& position, const Options& options, std::optional<Square> cursor) {
    map_.build(position.ban);

    QPainter p(&picture_);
    drawSideMark(p, position.toMove);
    p.setFont(countFont_);
    for (const Square square : allSquares) {
        const QRect area = cellArea(square);
        p.setClipRect(area);

        QRgb background;
        if (options.colours)
            background = levelColour(map_.level(square, Side::White), map_.level(square, Side::Black));
        else
            background = (square.file() % 2 == square.rank() % 2) ? LightSquare : DarkSquare;
        p.fillRect(area, QColor(background));

        QPoint textPos = area.topLeft();
        // The frame marks the square clicked last while a piece is in the hand, wherever that came from.
        if (position.hold && position.sel == square) {
            p.setPen(Yellow);
            p.setBrush(Qt::NoBrush);
            p.drawRect(area.x(), area.y(), 29, 29);  // corners (0, 0) and (29, 29)
            // Drawing the frame leaves the text position at its far corner,
            // so the counts of a framed square fall outside the cell.
            textPos += QPoint(29, 29);
        }
        if (cursor == square) drawCursor(p, area);

        const Cell cell = position.ban[square];
        if (!cell.empty()) {
            const int x = Sprite * spriteColumn(cell.kind);
            const int y = cell.isBlack() ? Sprite : 0;
            p.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
            p.drawImage(area.topLeft(), sprites_, QRect(x, 2 * Sprite + y, Sprite, Sprite));
            p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
            p.drawImage(area.topLeft(), sprites_, QRect(x, y, Sprite, Sprite));
            p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        }

        if (options.numbers) drawCounts(p, textPos, area.x(), square);
    }
}

void BoardPainter::drawSideMark(QPainter& p, Side side) {
    for (const Side s : {Side::White, Side::Black}) p.fillRect(sideMarkArea(s), QColor(FrameBand));
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(GridLine), 1));
    p.setBrush(QColor(side == Side::White ? WhiteText : GridLine));
    const QRect area = sideMarkArea(side);
    p.drawEllipse(QRectF(area).adjusted(1.5, 1.5, -1.5, -1.5));
    p.restore();
}

// Inside the lifted piece's frame, so that both show on one square; under the piece and its counts.
void BoardPainter::drawCursor(QPainter& p, QRect area) {
    p.setBrush(Qt::NoBrush);
    p.setPen(CursorLight);
    p.drawRect(area.x() + 1, area.y() + 1, 27, 27);  // corners (1, 1) and (28, 28)
    p.setPen(CursorDark);
    p.drawRect(area.x() + 2, area.y() + 2, 25, 25);
}

enum Triangle { BlackLeads, WhiteFollows, BlackFollows, WhiteLeads };

const QStaticText& BoardPainter::countText(int triangle, int n) {
    static constexpr char16_t triangles[] = {u'▼', u'△', u'▽', u'▲'};
    // No square is reached by more than the 63 other pieces a board can hold.
    QStaticText& text =
        countTexts_[static_cast<std::size_t>(triangle)][static_cast<std::size_t>(std::min(n, MaxCount))];
    if (text.text().isEmpty()) {
        text.setText(QString(QChar(triangles[triangle])) + QString::number(n));
        text.setTextFormat(Qt::PlainText);
        text.prepare(QTransform(), countFont_);
    }
    return text;
}

void BoardPainter::drawCounts(QPainter& p, QPoint textPos, int lineStart, Square square) {
    const int w = map_.level(square, Side::White), b = map_.level(square, Side::Black);
    const int whites = map_.count(square, Side::White), blacks = map_.count(square, Side::Black);
    auto line = [&](QRgb colour, Triangle triangle, int n) {
        p.setPen(colour);
        p.drawStaticText(textPos, countText(triangle, n));
        textPos = QPoint(lineStart, textPos.y() + lineHeight_);  // like a new line: back to the cell's left edge
    };
    if (b > w) {
        line(Magenta, BlackLeads, blacks);
        if (whites > 0) line(WhiteText, WhiteFollows, whites);
    } else if (w > b) {
        if (blacks > 0) line(WhiteText, BlackFollows, blacks);
        line(Cyan, WhiteLeads, whites);
    } else {
        if (blacks > 0) line(WhiteText, BlackFollows, blacks);
        if (whites > 0) line(WhiteText, WhiteFollows, whites);
    }
}

}  // namespace pelmo
