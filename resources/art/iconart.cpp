#include "iconart.h"

#include "palette.h"
#include "pieceart.h"
#include "shapes.h"

#include <QImage>
#include <QPainter>
#include <QPen>
#include <QTransform>

#include <array>
#include <string_view>
#include <vector>

namespace pelmo::art {
namespace {

// The icon is drawn in a square of 32 units, the size of one sprite.
constexpr double Side = 32;
constexpr double Band = 4;        // the frame along the left and the bottom edge
constexpr double SquareEnd = 28;  // a1 is the square from (Band, Band) to (SquareEnd, SquareEnd)

// Squares in the control map's colours (red for black's level, blue for white's): white
// holds a1, black b2, and the two sides meet on a2 and b1.
constexpr QRgb WhiteHolds = qRgb(64, 0, 160);
constexpr QRgb SidesMeet = qRgb(112, 0, 112);
constexpr QRgb BlackHolds = qRgb(160, 0, 64);

// The knight stands on a1, nearly as wide as the square, and rises into a2.
constexpr double KnightScale = 0.85;
const QTransform OnA1 = QTransform::fromTranslate((Band + SquareEnd) / 2 - KnightScale * Block / 2,
                                                  SquareEnd - 1 - KnightScale * (Block - 1))
                            .scale(KnightScale, KnightScale);

// At 16 pixels the knight's curves round off into a blob, so that size has a picture of
// its own, set pixel by pixel after the larger ones: ink, white body, light grey shade.
// It stands on a1 as the larger knights do; blanks leave the board corner showing.
constexpr int SmallSize = 16;
constexpr std::array<std::string_view, 14> SmallKnight{{
    "       ..       ",
    "      .#..      ",
    "     .##.+.     ",
    "    .####.+.    ",
    "   .######.+.   ",
    "  .#.#####.+.   ",
    "  .########.+.  ",
    "  .###..###.+.  ",
    "   ..  .###.+.  ",
    "       .###.+.  ",
    "      .####.+.  ",
    "    ..........  ",
    "    .########.  ",
    "    ..........  ",
}};

// Each picture pixel of the larger sizes is the mean of this many sub-pixels a side, drawn
// without smoothing: plain integer sums, so every machine draws the same picture.
constexpr int Over = 8;

struct Shape {
    QPainterPath path;
    QRgb colour;
    double line = 0;  // 0: the path is filled; otherwise a line of this width follows it
};

// `line` is the width of the bevels and the grid, one pixel at the sizes drawn pixel by pixel.
std::vector<Shape> boardCorner(double line) {
    return {
        {rect(0, 0, Side, Side), MidGrey},
        {rect(Band, 0, SquareEnd, Band), SidesMeet},
        {rect(SquareEnd, Band, Side, SquareEnd), SidesMeet},
        {rect(SquareEnd, 0, Side, Band), BlackHolds},
        {rect(Band, Band, SquareEnd, SquareEnd), WhiteHolds},
        // The grid between the squares, and the bevels as the board draws them: light on
        // the left, dark at the bottom, the outer pair meeting on the diagonal.
        {rect(SquareEnd, 0, SquareEnd + line, SquareEnd), Black},
        {rect(Band, Band - line, Side, Band), Black},
        {rect(Band - line, 0, Band, SquareEnd), LightGrey},
        {rect(Band - line, SquareEnd, Side, SquareEnd + line), Black},
        {polygon({{0, 0}, {line, 0}, {line, Side - line}, {0, Side}}), LightGrey},
        {polygon({{0, Side}, {line, Side - line}, {Side, Side - line}, {Side, Side}}), Black},
    };
}

// The board corner with the knight as vector shapes, for the larger sizes and the SVG.
std::vector<Shape> scene() {
    constexpr double Line = 1;
    std::vector<Shape> shapes = boardCorner(Line);
    const PieceDrawing knight = art::knight();
    // One path for the whole silhouette, so that no seam shows where its parts meet.
    QPainterPath body;
    for (const QPainterPath& part : knight.body) body.addPath(OnA1.map(part));
    // A line of twice the width along the outline with the body over it leaves the ink
    // outside the silhouette.
    shapes.push_back({body, Black, 2 * Line});
    shapes.push_back({body, White});
    for (const QPainterPath& shade : knight.shadow) shapes.push_back({OnA1.map(shade).intersected(body), LightGrey});
    for (const QPainterPath& detail : knight.lines) {
        const QPainterPath mapped = OnA1.map(detail);
        // A line of no length is a dot, which a renderer may leave out.
        if (mapped.length() == 0)
            shapes.push_back(
                {ellipse(mapped.currentPosition().x(), mapped.currentPosition().y(), Line / 2, Line / 2), Black});
        else
            shapes.push_back({mapped, Black, Line});
    }
    for (Shape& s : shapes) s.path.setFillRule(Qt::WindingFill);  // as SVG fills
    return shapes;
}

void paint(QImage& image, const std::vector<Shape>& shapes) {
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.scale(image.width() / Side, image.height() / Side);
    for (const Shape& s : shapes) {
        if (s.line > 0) {
            p.setPen(QPen(QColor(s.colour), s.line, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.setBrush(Qt::NoBrush);
        } else {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(s.colour));
        }
        p.drawPath(s.path);
    }
}

// Each pixel the rounded mean of its Over × Over sub-pixels.
QImage reduced(const QImage& fine) {
    const int size = fine.width() / Over;
    QImage image(size, size, QImage::Format_RGB888);
    constexpr int Count = Over * Over;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            int red = 0, green = 0, blue = 0;
            for (int j = 0; j < Over; ++j) {
                const auto* line = reinterpret_cast<const QRgb*>(fine.constScanLine(y * Over + j)) + x * Over;
                for (int i = 0; i < Over; ++i) {
                    red += qRed(line[i]);
                    green += qGreen(line[i]);
                    blue += qBlue(line[i]);
                }
            }
            image.setPixel(x, y,
                           qRgb((red + Count / 2) / Count, (green + Count / 2) / Count, (blue + Count / 2) / Count));
        }
    return image;
}

QByteArray number(double v) {
    QByteArray text = QByteArray::number(v, 'f', 3);
    while (text.endsWith('0')) text.chop(1);
    if (text.endsWith('.')) text.chop(1);
    return text == "-0" ? "0" : text;
}

QByteArray colour(QRgb c) { return '#' + QByteArray::number(c & 0xffffff, 16).rightJustified(6, '0'); }

QByteArray svgPathData(const QPainterPath& path) {
    QByteArray d;
    QPointF start;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        const QByteArray point = number(e.x) + ' ' + number(e.y);
        const bool lastOfSubpath = i + 1 == path.elementCount() || path.elementAt(i + 1).isMoveTo();
        switch (e.type) {
            case QPainterPath::MoveToElement:
                start = e;
                d += 'M' + point;
                break;
            // A subpath that comes back to its start is closed, so that a line joins there too.
            case QPainterPath::LineToElement: d += QPointF(e) == start && lastOfSubpath ? "Z" : 'L' + point; break;
            case QPainterPath::CurveToElement: d += 'C' + point; break;
            case QPainterPath::CurveToDataElement: d += ' ' + point; break;
        }
    }
    return d;
}

}  // namespace

QImage drawIcon(int size) {
    if (size > Block) {
        QImage fine(size * Over, size * Over, QImage::Format_RGB32);
        paint(fine, scene());
        return reduced(fine);
    }
    // Small pictures are drawn pixel by pixel like the sprites, so that their lines stay
    // sharp and one pixel wide.
    QImage icon(size, size, QImage::Format_RGB32);
    paint(icon, boardCorner(Side / size));
    if (size == SmallSize) {
        for (int y = 0; y < int(SmallKnight.size()); ++y)
            for (int x = 0; x < SmallSize; ++x)
                if (const char c = SmallKnight[std::size_t(y)][std::size_t(x)]; c != ' ')
                    icon.setPixel(x, y, c == '.' ? Black : c == '#' ? White : LightGrey);
    } else {
        const QTransform toPixels = OnA1 * QTransform::fromScale(size / Side, size / Side);
        QPainter(&icon).drawImage(0, 0, drawWhitePiece(knight(), toPixels, size));
    }
    return icon.convertToFormat(QImage::Format_RGB888);
}

QByteArray drawIconSvg() {
    QByteArray svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" viewBox=\"0 0 32 32\">\n";
    for (const Shape& s : scene()) {
        svg += "<path d=\"" + svgPathData(s.path) + '"';
        if (s.line > 0)
            svg += " fill=\"none\" stroke=\"" + colour(s.colour) + "\" stroke-width=\"" + number(s.line) +
                   "\" stroke-linecap=\"round\" stroke-linejoin=\"round\"";
        else
            svg += " fill=\"" + colour(s.colour) + '"';
        svg += "/>\n";
    }
    return svg + "</svg>\n";
}

}  // namespace pelmo::art
