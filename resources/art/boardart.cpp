#include "boardart.h"

#include <QImage>

#include <array>
#include <string_view>

namespace pelmo::art {
namespace {

constexpr int kSize = 288;
constexpr int kFrame = 16;       // frame width; the squares start here
constexpr int kSquare = 32;
constexpr int kInnerEnd = 271;   // last pixel of the white interior
constexpr int kDigitLeft = 6;

const QRgb kBlack = qRgb(0, 0, 0);
const QRgb kDarkGrey = qRgb(128, 128, 128);
const QRgb kLightGrey = qRgb(192, 192, 192);
const QRgb kWhite = qRgb(255, 255, 255);

// A bold 6-pixel-wide face of our own, so the picture depends on no installed font.
// Rows 0-8 stand on the baseline; the letters' x-height is rows 3-8 and g hangs to row 10.
using Glyph = std::array<std::string_view, 11>;

constexpr std::array<Glyph, 8> kDigits{{
    {"..##..", ".###..", "####..", "..##..", "..##..", "..##..", "..##..", "..##..", "######"},
    {".####.", "##..##", "....##", "...##.", "..##..", ".##...", "##....", "##....", "######"},
    {".####.", "##..##", "....##", "....##", "..###.", "....##", "....##", "##..##", ".####."},
    {"...##.", "..###.", ".####.", "##.##.", "##.##.", "######", "...##.", "...##.", "...##."},
    {"######", "##....", "##....", "#####.", "....##", "....##", "....##", "##..##", ".####."},
    {"..###.", ".##...", "##....", "#####.", "##..##", "##..##", "##..##", "##..##", ".####."},
    {"######", "....##", "....##", "...##.", "...##.", "..##..", "..##..", ".##...", ".##..."},
    {".####.", "##..##", "##..##", "##..##", ".####.", "##..##", "##..##", "##..##", ".####."},
}};

constexpr std::array<Glyph, 8> kLetters{{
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
            if (glyph[row][col] == '#') image.setPixel(left + col, top + row, kWhite);
}

}  // namespace

QImage drawBoard() {
    QImage board(kSize, kSize, QImage::Format_RGB888);
    board.fill(kDarkGrey);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const bool outerBevel = x < 2 || y < 2 || x >= kSize - 2 || y >= kSize - 2;
            // The light top and left edges meet the black bottom and right ones on the diagonal.
            if (outerBevel) board.setPixel(x, y, x + y < kSize - 1 ? kLightGrey : kBlack);
        }
    for (int i = kFrame - 1; i <= kInnerEnd + 1; ++i) {
        board.setPixel(i, kFrame - 1, kLightGrey);
        board.setPixel(kFrame - 1, i, kLightGrey);
    }
    for (int i = kFrame - 1; i <= kInnerEnd + 1; ++i) {
        board.setPixel(i, kInnerEnd + 1, kBlack);
        board.setPixel(kInnerEnd + 1, i, kBlack);
    }
    for (int y = kFrame; y <= kInnerEnd; ++y)
        for (int x = kFrame; x <= kInnerEnd; ++x) board.setPixel(x, y, kWhite);

    // In the left frame's dark band (columns 2-14), level with each rank's row of squares.
    for (int rank = 1; rank <= 8; ++rank)
        drawGlyph(board, kDigits[rank - 1], kDigitLeft, kFrame + kSquare * (8 - rank) + 11);
    // Under each file, in the bottom frame's dark band (rows 273-285), g's tail included.
    for (int file = 1; file <= 8; ++file)
        drawGlyph(board, kLetters[file - 1], kFrame + kSquare * (file - 1) + 13, kInnerEnd + 3);
    return board;
}

}  // namespace pelmo::art
