// Draws the art in resources/ so that it can be rebuilt from source: the piece sprite
// sheet, the board background and the application icon at every size and as SVG.
// Usage: pelmo_art RESOURCES_DIR
#include <QDir>
#include <QFile>
#include <QImage>
#include <QString>

#include <cstdio>

#include "boardart.h"
#include "iconart.h"
#include "pieceart.h"

namespace {

bool complain(const QString& path) {
    std::fprintf(stderr, "pelmo_art: cannot write %s\n", qPrintable(path));
    return false;
}

bool save(const QImage& image, const QString& path) { return image.save(path, "PNG") || complain(path); }

bool save(const QByteArray& text, const QString& path) {
    QFile file(path);
    return (file.open(QIODevice::WriteOnly) && file.write(text) == text.size()) || complain(path);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: pelmo_art RESOURCES_DIR\n");
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    bool ok = save(pelmo::art::drawPieceSheet(), dir.filePath(QStringLiteral("pieces.png"))) &&
              save(pelmo::art::drawLabelledBoard(), dir.filePath(QStringLiteral("board.png"))) &&
              (dir.mkpath(QStringLiteral("icon")) || complain(dir.filePath(QStringLiteral("icon"))));
    for (int size : pelmo::art::IconSizes)
        ok = ok && save(pelmo::art::drawIcon(size), dir.filePath(QStringLiteral("icon/%1.png").arg(size)));
    ok = ok && save(pelmo::art::drawIconSvg(), dir.filePath(QStringLiteral("icon/pelmo.svg")));
    return ok ? 0 : 1;
}
