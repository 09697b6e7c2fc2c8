// Draws the piece sprite sheet and the board background, so the art in resources/
// can be rebuilt from source: pelmo_art PIECES_PNG BOARD_PNG
#include <QImage>
#include <QString>

#include <cstdio>

#include "boardart.h"
#include "pieceart.h"

namespace {

bool save(const QImage& image, const char* path) {
    if (image.save(QString::fromLocal8Bit(path), "PNG")) return true;
    std::fprintf(stderr, "pelmo_art: cannot write %s\n", path);
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: pelmo_art PIECES_PNG BOARD_PNG\n");
        return 2;
    }
    const bool ok = save(pelmo::art::drawPieceSheet(), argv[1]) && save(pelmo::art::drawBoard(), argv[2]);
    return ok ? 0 : 1;
}
