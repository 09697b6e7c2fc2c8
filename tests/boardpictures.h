// Pictures of boards for the picture reader's tests and benchmark: drawn by Pelmo's own painter
// or with a web board's piece set, at any size, in a page, saved as JPEG.
#pragma once

#include <QColor>
#include <QImage>
#include <QString>

#include <string>

namespace pelmo::testing {

struct BoardPicture {
    std::string set;  // "pelmo100" … "pelmo300": the board as the editor draws it; else a resource set
    std::string fen;  // the placement
    int size = 0;     // the board's side in pixels; 0: as the set draws it
    bool blackDown = false;
    QColor light = QColor(240, 217, 181);
    QColor dark = QColor(181, 136, 99);
    bool inPage = false;  // with a page of text and lines around it
    int jpegQuality = 0;  // saved and read back as JPEG at this quality; 0: not
};

QImage drawBoardPicture(const BoardPicture& picture);

// A page with text, lines and a checker of 10 × 10 squares, as a picture without a board.
QImage drawCheckerPicture(int squares, int pitch);

}  // namespace pelmo::testing
