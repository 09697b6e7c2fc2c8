#include "app/piecesets.h"

#include <QImage>
#include <QPainter>
#include <QString>

#include "options/options.h"
#include "pieceart.h"
#include "position/cell.h"
#include "view/boardgeometry.h"

namespace pelmo {

namespace {

constexpr int DesignSprite = 32;

picture::RgbaPicture rgbaOf(const QImage& image) {
    const QImage rgba = image.convertToFormat(QImage::Format_RGBA8888);
    picture::RgbaPicture out{rgba.width(), rgba.height(), {}};
    out.rgba.reserve(std::size_t(rgba.width()) * rgba.height() * 4);
    for (int y = 0; y < rgba.height(); ++y)
        out.rgba.insert(out.rgba.end(), rgba.constScanLine(y), rgba.constScanLine(y) + rgba.width() * 4);
    return out;
}

// Pelmo's pieces as the board draws them at `scale`: a sprite at the top left of the cell, past
// the grid line before it, its mask the part that covers the square. The reader finds a square's
// edge in the middle of the grid line, so the picture starts there: at twice the size, to place
// the sprite half a line in.
picture::PieceSet pelmoSet(double scale) {
    const BoardGeometry geometry{scale};
    const int block = geometry.px(DesignSprite), line = geometry.lineWidth();
    const QImage sheet = art::drawPieceSheet(block).convertToFormat(QImage::Format_RGB32);
    picture::PieceSet set{"pelmo" + std::to_string(int(scale * 100)), {}};
    for (const char letter : picture::PieceLetters) {
        const KindFacts* facts = nullptr;
        for (const KindFacts& k : Kinds)
            if (k.fenLetter == char32_t(QChar::toLower(char32_t(letter)))) facts = &k;
        const int x = facts->sheetColumn * block, y = QChar::isUpper(char32_t(letter)) ? 0 : block;
        QImage piece(2 * block, 2 * block, QImage::Format_ARGB32);
        piece.fill(Qt::transparent);
        QPainter p(&piece);
        for (int py = 0; 2 * py + line < piece.height(); ++py)
            for (int px = 0; 2 * px + line < piece.width(); ++px)
                if (qGray(sheet.pixel(x + px, 2 * block + y + py)) < 128)
                    p.fillRect(2 * px + line, 2 * py + line, 2, 2, QColor::fromRgb(sheet.pixel(x + px, y + py)));
        p.end();
        set.pieces.push_back(rgbaOf(piece));
    }
    return set;
}

picture::PieceSet resourceSet(const char* name) {
    picture::PieceSet set{name, {}};
    for (const char letter : picture::PieceLetters) {
        set.pieces.push_back(rgbaOf(QImage(pieceResource(name, letter))));
    }
    return set;
}

}  // namespace

QString pieceResource(const std::string& set, char letter) {
    const QChar side = QChar::isUpper(char32_t(letter)) ? u'w' : u'b';
    return QStringLiteral(":/piecesets/") + QString::fromStdString(set) + u'/' + side + QChar(letter).toUpper() +
           QStringLiteral(".png");
}

std::vector<picture::PieceSet> knownPieceSets() {
    std::vector<picture::PieceSet> sets;
    for (const int zoom : Zooms) sets.push_back(pelmoSet(zoom / 100.0));
    sets.push_back(resourceSet("cburnett"));
    return sets;
}

const picture::PictureReader& knownPictureReader() {
    static const picture::PictureReader reader(knownPieceSets());
    return reader;
}

}  // namespace pelmo
