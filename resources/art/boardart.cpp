#include "boardart.h"

#include "palette.h"

#include <QImage>

#include <array>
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

void drawGlyph(QImage& image, const Glyph& glyph, int left, int top) {
    for (int row = 0; row < int(glyph.size()); ++row)
        for (int col = 0; col < int(glyph[row].size()); ++col)
            if (glyph[row][col] == '#') image.setPixel(left + col, top + row, White);
}

}  // namespace

QImage drawBoard() {
    QImage board(Size, Size, QImage::Format_RGB888);
    board.fill(MidGrey);
    for (int y = 0; y < Size; ++y)
        for (int x = 0; x < Size; ++x) {
            const bool outerBevel = x < 2 || y < 2 || x >= Size - 2 || y >= Size - 2;
            // The light top and left edges meet the black bottom and right ones on the diagonal.
            if (outerBevel) board.setPixel(x, y, x + y < Size - 1 ? LightGrey : Black);
        }
    for (int i = Frame - 1; i <= InnerEnd + 1; ++i) {
        board.setPixel(i, Frame - 1, LightGrey);
        board.setPixel(Frame - 1, i, LightGrey);
    }
    for (int i = Frame - 1; i <= InnerEnd + 1; ++i) {
        board.setPixel(i, InnerEnd + 1, Black);
        board.setPixel(InnerEnd + 1, i, Black);
    }
    for (int y = Frame; y <= InnerEnd; ++y)
        for (int x = Frame; x <= InnerEnd; ++x) board.setPixel(x, y, White);

    // In the left frame's dark band (columns 2-14), level with each rank's row of squares.
    for (int rank = 1; rank <= 8; ++rank)
        drawGlyph(board, Digits[rank - 1], DigitLeft, Frame + Square * (8 - rank) + 11);
    // Under each file, in the bottom frame's dark band (rows 273-285), g's tail included.
    for (int file = 1; file <= 8; ++file)
        drawGlyph(board, Letters[file - 1], Frame + Square * (file - 1) + 13, InnerEnd + 3);
    return board;
}

}  // namespace pelmo::art
