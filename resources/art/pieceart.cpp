#include "pieceart.h"

#include "palette.h"
#include "shapes.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace pelmo::art {
namespace {

// Sub-pixels per pixel side when a silhouette is rasterised: a pixel belongs to the
// silhouette when at least half of its sub-pixels do, so edges are crisp and exact.
constexpr int Fine = 16;
constexpr double Axis = Block / 2.0;

QPainterPath mirrored(const QPainterPath& p) { return QTransform(-1, 0, 0, 1, Block, 0).map(p); }

// Adds a shape and its mirror image about the block's vertical axis.
void addSymmetric(std::vector<QPainterPath>& to, const QPainterPath& p) {
    to.push_back(p);
    to.push_back(mirrored(p));
}

// Every piece stands on the same stepped foot; the pawn's is two pixels narrower a side.
void addFoot(PieceDrawing& d, double left) {
    const double right = Block - left;
    d.body.push_back(rect(left, 29, right, 31));
    d.body.push_back(rect(left + 1, 28, right - 1, 29));
    d.body.push_back(rect(left + 2, 25, right - 2, 28));
    d.lines.push_back(polyline({{left + 2.5, 27.5}, {right - 2.5, 27.5}}));
}

// The turned stem of pawn and bishop: from a neck under the collar at `top`, curving out to
// the foot's upper step.
void addStem(PieceDrawing& d, double top, double spread) {
    QPainterPath stem;
    stem.moveTo(Axis, top);
    stem.lineTo(13.5, top);
    stem.cubicTo(13.5, (top + 25) / 2, 11, 24 - (25 - top) / 4, spread, 25);
    stem.lineTo(Axis, 25);
    stem.closeSubpath();
    addSymmetric(d.body, stem);
}

// The band under the crown of king and queen, drawn as two rings.
void addBand(PieceDrawing& d, double top) {
    d.body.push_back(rect(8, top, 24, 25));
    d.lines.push_back(polyline({{8.5, top + 0.5}, {23.5, top + 0.5}}));
    d.lines.push_back(polyline({{8.5, top + 2.5}, {23.5, top + 2.5}}));
}

PieceDrawing pawn() {
    PieceDrawing d;
    d.body.push_back(ellipse(Axis, 11.5, 4.5, 4.5));
    d.body.push_back(ellipse(Axis, 16.5, 5, 1.6));
    addStem(d, 17, 9);
    addFoot(d, 6);
    return d;
}

PieceDrawing rook() {
    PieceDrawing d;
    d.body.push_back(rect(7, 4, 25, 11));
    d.cuts.push_back(rect(11, 3, 14, 7));
    d.cuts.push_back(rect(18, 3, 21, 7));
    d.body.push_back(polygon({{9, 11}, {23, 11}, {23.5, 22}, {8.5, 22}}));
    d.body.push_back(rect(7, 22, 25, 25));
    d.lines.push_back(polyline({{7.5, 10.5}, {24.5, 10.5}}));
    d.lines.push_back(polyline({{7.5, 22.5}, {24.5, 22.5}}));
    addFoot(d, 4);
    return d;
}

PieceDrawing bishop() {
    PieceDrawing d;
    d.body.push_back(ellipse(Axis, 2.6, 2.1, 2.1));
    QPainterPath mitre;
    mitre.moveTo(Axis, 4);
    mitre.cubicTo(19, 6.5, 22.5, 9, 22.5, 12.5);
    mitre.cubicTo(22.5, 15, 21, 16.5, 20, 17);
    mitre.lineTo(12, 17);
    mitre.cubicTo(11, 16.5, 9.5, 15, 9.5, 12.5);
    mitre.cubicTo(9.5, 9, 13, 6.5, Axis, 4);
    d.body.push_back(mitre);
    d.body.push_back(ellipse(Axis, 18, 6, 1.6));
    addStem(d, 19, 8);
    d.lines.push_back(polyline({{19.5, 7.5}, {15.5, 11.5}}));
    d.lines.push_back(polyline({{10.5, 16.5}, {21.5, 16.5}}));
    d.lines.push_back(polyline({{10.5, 19.5}, {21.5, 19.5}}));
    addFoot(d, 4);
    return d;
}

// A point of the queen's coronet: a tapering spike from the rim up into its ball.
void addPoint(PieceDrawing& d, QPointF ball, QPointF base) {
    addSymmetric(d.body, polygon({{ball.x() - 0.9, ball.y()},
                                  {ball.x() + 0.9, ball.y()},
                                  {base.x() + 2.2, base.y()},
                                  {base.x() - 2.2, base.y()}}));
    addSymmetric(d.body, ellipse(ball.x(), ball.y(), 2.4, 2.4));
}

PieceDrawing queen() {
    PieceDrawing d;
    addPoint(d, {6.5, 9}, {8.8, 13.5});
    addPoint(d, {10.9, 5.4}, {12, 13.5});
    addPoint(d, {Axis, 3.4}, {Axis, 13.5});
    d.body.push_back(polygon({{9.5, 21}, {7, 13}, {25, 13}, {22.5, 21}}));
    addBand(d, 20);
    addFoot(d, 4);
    return d;
}

PieceDrawing king() {
    PieceDrawing d;
    d.body.push_back(rect(14, 0, 18, 8));
    d.body.push_back(rect(11, 2, 21, 6));
    d.body.push_back(ellipse(Axis, 11.5, 4.5, 4.8));
    addSymmetric(d.body, ellipse(9.75, 15.2, 5.75, 5.5));
    d.body.push_back(polygon({{6, 16}, {8, 22}, {24, 22}, {26, 16}}));
    QPainterPath bulb;
    bulb.moveTo(12, 10.5);
    bulb.cubicTo(11.8, 14, 12.8, 18, 14.2, 20.5);
    addSymmetric(d.lines, bulb);
    addBand(d, 21);
    addFoot(d, 4);
    return d;
}

// A square of pixels, `size` a side, row by row.
template <typename T>
class Raster {
public:
    explicit Raster(int size) : size_(size), cells_(std::size_t(size) * std::size_t(size)) {}
    int size() const { return size_; }
    bool holds(int x, int y) const { return x >= 0 && x < size_ && y >= 0 && y < size_; }
    T& operator()(int x, int y) { return cells_[std::size_t(y) * std::size_t(size_) + std::size_t(x)]; }
    T operator()(int x, int y) const { return cells_[std::size_t(y) * std::size_t(size_) + std::size_t(x)]; }

private:
    int size_;
    std::vector<T> cells_;
};

using Grid = Raster<std::uint8_t>;  // 1 where set

// `fine` sub-pixels per pixel side.
Grid silhouette(const PieceDrawing& d, int size, int fine) {
    QImage picture(size * fine, size * fine, QImage::Format_RGB32);
    picture.fill(Qt::black);
    {
        QPainter p(&picture);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(Qt::NoPen);
        p.scale(fine, fine);
        p.setBrush(Qt::white);
        for (const QPainterPath& path : d.body) p.drawPath(path);
        p.setBrush(Qt::black);
        for (const QPainterPath& path : d.cuts) p.drawPath(path);
    }
    std::vector<int> covered(std::size_t(size), 0);
    Grid g(size);
    for (int y = 0; y < size; ++y) {
        std::fill(covered.begin(), covered.end(), 0);
        for (int j = 0; j < fine; ++j) {
            const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y * fine + j));
            for (int i = 0; i < size * fine; ++i) covered[std::size_t(i / fine)] += qRed(line[i]) != 0;
        }
        for (int x = 0; x < size; ++x) g(x, y) = 2 * covered[std::size_t(x)] >= fine * fine;
    }
    return g;
}

struct Pixel {
    int x;
    int y;
};

bool touching(Pixel a, Pixel b) { return std::abs(a.x - b.x) <= 1 && std::abs(a.y - b.y) <= 1; }

// Walks each line in small steps and keeps the pixels it passes, dropping any pixel whose
// neighbours along the line already touch: that keeps diagonals one ink width thin.
Grid detailLines(const PieceDrawing& d, int size, int ink) {
    Grid g(size);
    // A line through a pixel's centre covers the ink-wide band around it.
    const double shift = (ink - 1) / 2.0;
    for (const QPainterPath& path : d.lines)
        for (const QPolygonF& poly : path.toSubpathPolygons()) {
            std::vector<Pixel> walk;
            auto visit = [&walk, shift](QPointF pt) {
                const Pixel px{int(std::floor(pt.x() - shift)), int(std::floor(pt.y() - shift))};
                if (!walk.empty() && walk.back().x == px.x && walk.back().y == px.y) return;
                while (walk.size() >= 2 && touching(walk[walk.size() - 2], px)) walk.pop_back();
                walk.push_back(px);
            };
            visit(poly.first());
            for (qsizetype k = 1; k < poly.size(); ++k) {
                const QPointF a = poly[k - 1], b = poly[k];
                const int steps = int(std::ceil(QLineF(a, b).length() * 16)) + 1;
                for (int s = 1; s <= steps; ++s) visit(a + (b - a) * (double(s) / steps));
            }
            for (Pixel px : walk)
                for (int y = px.y; y < px.y + ink; ++y)
                    for (int x = px.x; x < px.x + ink; ++x)
                        if (g.holds(x, y)) g(x, y) = 1;
        }
    return g;
}

enum class Tone : std::uint8_t { Outside, Ink, Highlight, Body, Shadow };
using ToneMap = Raster<Tone>;

bool inside(const Grid& g, int x, int y) { return g.holds(x, y) && g(x, y); }

bool inShadow(const PieceDrawing& d, int x, int y) {
    const QPointF centre(x + 0.5, y + 0.5);
    for (const QPainterPath& p : d.shadow)
        if (p.contains(centre)) return true;
    return false;
}

// Within the ink width of the silhouette's edge, seen along a row or a column.
bool nearEdge(const Grid& shape, int x, int y, int ink) {
    for (int k = 1; k <= ink; ++k)
        if (!inside(shape, x - k, y) || !inside(shape, x + k, y) || !inside(shape, x, y - k) ||
            !inside(shape, x, y + k))
            return true;
    return false;
}

// How a drawing in pixels of a square `size` pixels a side is rasterised: `fine` sub-pixels
// per pixel side for its silhouette, and ink `ink` pixels wide.
struct Rasterising {
    int size;
    int fine = Fine;
    int ink = 1;
};

// Ink on the silhouette's edge and on the detail lines; in between, each horizontal run of
// the body is lit like a turned surface: a highlight near its left end, shadow on its right.
ToneMap tones(const PieceDrawing& d, const Rasterising& r) {
    const int size = r.size, ink = r.ink;
    const Grid shape = silhouette(d, size, r.fine);
    const Grid lines = detailLines(d, size, ink);
    ToneMap t(size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            if (!shape(x, y)) continue;
            t(x, y) = nearEdge(shape, x, y, ink) || lines(x, y) ? Tone::Ink : Tone::Body;
        }
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size;) {
            if (t(x, y) == Tone::Outside) {
                ++x;
                continue;
            }
            const int left = x;
            while (x < size && t(x, y) != Tone::Outside) ++x;
            const int width = x - left;
            for (int i = left; i < x; ++i) {
                if (t(i, y) != Tone::Body) continue;
                const int from = i - left;
                const bool shaded = d.shadow.empty() ? 3 * from >= 2 * width : inShadow(d, i, y);
                if (shaded)
                    t(i, y) = Tone::Shadow;
                else if (from >= 2 * ink && from < 2 * ink + width / 5)
                    t(i, y) = Tone::Highlight;
            }
        }
    return t;
}

QRgb whitePicture(Tone t) {
    switch (t) {
        case Tone::Outside:
        case Tone::Ink: return Black;
        case Tone::Highlight:
        case Tone::Body: return White;
        case Tone::Shadow: return LightGrey;
    }
    return Black;
}

// Black pieces are mid grey, lit by a light grey stripe; their shaded side stays mid grey.
QRgb blackPicture(Tone t) {
    switch (t) {
        case Tone::Outside:
        case Tone::Ink: return Black;
        case Tone::Highlight: return LightGrey;
        case Tone::Body:
        case Tone::Shadow: return MidGrey;
    }
    return Black;
}

QRgb mask(Tone t) { return t == Tone::Outside ? White : Black; }

PieceDrawing mapped(const PieceDrawing& d, const QTransform& t) {
    auto map = [&t](const std::vector<QPainterPath>& paths) {
        std::vector<QPainterPath> out;
        for (const QPainterPath& p : paths) out.push_back(t.map(p));
        return out;
    };
    return {map(d.body), map(d.cuts), map(d.lines), map(d.shadow)};
}

}  // namespace

QImage drawWhitePiece(const PieceDrawing& d, const QTransform& toPixels, int size) {
    const ToneMap t = tones(mapped(d, toPixels), {size});
    QImage picture(size, size, QImage::Format_ARGB32);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            picture.setPixel(x, y, t(x, y) == Tone::Outside ? qRgba(0, 0, 0, 0) : whitePicture(t(x, y)));
    return picture;
}

PieceDrawing knight() {
    PieceDrawing d;
    QPainterPath head;
    head.moveTo(16, -0.8);
    head.lineTo(13.5, 4);
    head.cubicTo(10, 6, 7.5, 8.5, 5.5, 12);
    head.cubicTo(4.5, 14, 4, 16, 4, 17.5);
    head.cubicTo(4, 19, 5, 20, 6.5, 20);
    head.cubicTo(8.5, 20, 10, 19, 11.5, 18);
    head.cubicTo(12.5, 17.5, 13.5, 17.5, 14, 18);
    head.cubicTo(13, 21, 11, 23.5, 9, 25);
    head.lineTo(24.5, 25);
    head.cubicTo(28.5, 20, 29, 11, 24.5, 5.5);
    head.cubicTo(22.5, 3.5, 20, 2, 18, 2);
    head.closeSubpath();
    d.body.push_back(head);
    QPainterPath mane;
    mane.moveTo(17.5, 3.5);
    mane.cubicTo(22, 5.5, 25, 9.5, 24.7, 15);
    mane.cubicTo(24.5, 19, 24, 22, 23, 24.5);
    d.lines.push_back(mane);
    QPainterPath maneSide = mane;
    maneSide.lineTo(32, 25);
    maneSide.lineTo(32, 0);
    maneSide.closeSubpath();
    d.shadow.push_back(maneSide);
    QPainterPath cheek;
    cheek.moveTo(14.5, 17.5);
    cheek.cubicTo(16, 16, 16.8, 14, 16.5, 11.5);
    d.lines.push_back(cheek);
    d.lines.push_back(polyline({{12.5, 8.5}, {13.5, 8.5}}));
    d.lines.push_back(polyline({{6.5, 16.5}, {6.5, 16.5}}));
    addFoot(d, 4);
    return d;
}

QImage drawPieceSheet(int block) {
    using Drawing = PieceDrawing (*)();
    // Column order of the sheet: queen, king, bishop, knight, rook, pawn.
    constexpr std::array<Drawing, 6> kinds{queen, king, bishop, knight, rook, pawn};
    // Fewer sub-pixels on larger blocks keep the fine picture near the 512 pixels square that the
    // 32-pixel sprites are cut from, so a zoom's sheet takes milliseconds.
    const Rasterising r{block, std::max(2, Fine * Block / block), std::max(1, block / Block)};
    const QTransform toPixels = QTransform::fromScale(double(block) / Block, double(block) / Block);
    QImage sheet(block * int(kinds.size()), 4 * block, QImage::Format_RGB888);
    for (std::size_t k = 0; k < kinds.size(); ++k) {
        const ToneMap t = tones(mapped(kinds[k](), toPixels), r);
        const int left = block * int(k);
        for (int y = 0; y < block; ++y)
            for (int x = 0; x < block; ++x) {
                sheet.setPixel(left + x, y, whitePicture(t(x, y)));
                sheet.setPixel(left + x, block + y, blackPicture(t(x, y)));
                sheet.setPixel(left + x, 2 * block + y, mask(t(x, y)));
                sheet.setPixel(left + x, 3 * block + y, mask(t(x, y)));
            }
    }
    return sheet;
}

}  // namespace pelmo::art
