#include "boardart.h"

#include "palette.h"

#include <QImage>

#include <array>
#include <cmath>
#include <string_view>

namespace pelmo::art {
namespace {

constexpr int Size = 288;
constexpr int Frame = 16;  // frame width; the squares start here
constexpr int Square = 32;
constexpr int InnerEnd = 271;  // last pixel of the white interior
constexpr int DigitLeft = 6;

// A bold 6-pixel-wide face of our own, so the picture depends on no installed font.
// Rows 0-8 stand on the baseline; the letters' x-height is rows 3-8 and g hangs to row 10.
using Glyph = std::array<std::string_view, 11>;

constexpr std::array<Glyph, 8> Digits{{
    {"..##..", ".###..", "####..", "..##..", "..##..", "..##..", "..##..", "..##..", "######"},
    {".####.", "##..##", "....##", "...##.", "..##..", ".##...", "##....", "##....", "######"},
    {".####.", "##..##", "....##", "....##", "..###.", "....##", "....##", "##..##", ".####."},
    {"...##.", "..###.", ".####.", "##.##.", "##.##.", "######", "...##.", "...##.", "...##."},
    {"######", "##....", "##....", "#####.", "....##", "....##", "....##", "##..##", ".####."},
    {"..###.", ".##...", "##....", "#####.", "##..##", "##..##", "##..##", "##..##", ".####."},
    {"######", "....##", "....##", "...##.", "...##.", "..##..", "..##..", ".##...", ".##..."},
    {".####.", "##..##", "##..##", "##..##", ".####.", "##..##", "##..##", "##..##", ".####."},
}};

constexpr std::array<Glyph, 8> Letters{{
    {"", "", "", ".####.", "....##", ".#####", "##..##", "##..##", ".#####"},
    {"##....", "##....", "##....", "#####.", "##..##", "##..##", "##..##", "##..##", "#####."},
    {"", "", "", ".####.", "##..##", "##....", "##....", "##..##", ".####."},
    {"....##", "....##", "....##", ".#####", "##..##", "##..##", "##..##", "##..##", ".#####"},
    {"", "", "", ".####.", "##..##", "######", "##....", "##....", ".####."},
    {"...###", "..##..", "..##..", "######", "..##..", "..##..", "..##..", "..##..", "..##.."},
    {"", "", "", ".#####", "##..##", "##..##", "##..##", ".#####", "....##", "##..##", ".####."},
    {"##....", "##....", "##....", "#####.", "##..##", "##..##", "##..##", "##..##", "##..##"},
}};

// A design length at a scale, in whole pixels; lengths of 0.5 round up.
int scaled(double design, double scale) { return int(std::lround(design * scale)); }

// Fills the design rectangle from (x0, y0) to (x1, y1), ends excluded, at a scale.
void fill(QImage& image, double scale, int x0, int y0, int x1, int y1, QRgb colour) {
    const int left = scaled(x0, scale), top = scaled(y0, scale);
    for (int y = top; y < scaled(y1, scale); ++y)
        for (int x = left; x < scaled(x1, scale); ++x) image.setPixel(x, y, colour);
}

}  // namespace

QImage drawBoard(double scale) {
    const int size = scaled(Size, scale);
    const int bevel = scaled(2, scale);
    QImage board(size, size, QImage::Format_RGB888);
    board.fill(MidGrey);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const bool outerBevel = x < bevel || y < bevel || x >= size - bevel || y >= size - bevel;
            // The light top and left edges meet the black bottom and right ones on the diagonal.
            if (outerBevel) board.setPixel(x, y, x + y < size - 1 ? LightGrey : Black);
        }
    fill(board, scale, Frame - 1, Frame - 1, InnerEnd + 2, Frame, LightGrey);
    fill(board, scale, Frame - 1, Frame - 1, Frame, InnerEnd + 2, LightGrey);
    fill(board, scale, Frame - 1, InnerEnd + 1, InnerEnd + 2, InnerEnd + 2, Black);
    fill(board, scale, InnerEnd + 1, Frame - 1, InnerEnd + 2, InnerEnd + 2, Black);
    fill(board, scale, Frame, Frame, InnerEnd + 1, InnerEnd + 1, White);
    return board;
}

// In the left frame's dark band (columns 2-14), level with its row of squares.
QPoint rankLabelAt(int row) { return {DigitLeft, Frame + Square * row + 11}; }
// Under its column, in the bottom frame's dark band (rows 273-285), g's tail included.
QPoint fileLabelAt(int column) { return {Frame + Square * column + 13, InnerEnd + 3}; }

void drawLabel(QImage& image, char label, QPoint at, double scale) {
    const bool digit = label >= '1' && label <= '8';
    const bool letter = label >= 'a' && label <= 'h';
    if (!digit && !letter) return;
    const Glyph& glyph = digit ? Digits[std::size_t(label - '1')] : Letters[std::size_t(label - 'a')];
    for (int row = 0; row < int(glyph.size()); ++row)
        for (int col = 0; col < int(glyph[row].size()); ++col)
            if (glyph[row][col] == '#')
                fill(image, scale, at.x() + col, at.y() + row, at.x() + col + 1, at.y() + row + 1, White);
}

QImage drawLabelledBoard() {
    QImage board = drawBoard();
    for (int row = 0; row < 8; ++row) drawLabel(board, char('8' - row), rankLabelAt(row));
    for (int column = 0; column < 8; ++column) drawLabel(board, char('a' + column), fileLabelAt(column));
    return board;
}

}  // namespace pelmo::art
