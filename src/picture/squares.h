#pragma once

#include <array>
#include <vector>

#include "picture/pieceset.h"
#include "picture/rgbimage.h"

namespace pelmo::picture {

// Every square, whatever its size in the picture, is compared at Grain × Grain.
inline constexpr int Grain = 32;

// A square's picture at Grain × Grain: red, green and blue, 0 to 255, row by row.
using SquareSample = std::vector<float>;

// The part x to x + w, y to y + h (pixel edges) of `image`, each sample the mean of what it covers.
SquareSample sampleSquare(const RgbView& image, double x, double y, double w, double h);

// A piece at Grain × Grain: red, green and blue premultiplied by coverage, then the coverage, 0 to 1.
struct PieceTemplate {
    char letter = 0;
    std::vector<float> pixels;
};
PieceTemplate makeTemplate(const RgbaPicture& piece, char letter);

// What a square holds, as well as the pieces of one set tell.
struct SquareGuess {
    char letter = '.';    // a FEN letter, or '.' for an empty square
    double error = 0;     // mean difference per colour channel from the best match
    double runnerUp = 0;  // the same for the best match that says something else
    // Whether the best match stands clear of every other reading.
    bool sure() const;
};

// The square's colour where no piece covers it: the middle of the colours round its edge.
std::array<float, 3> backgroundOf(const SquareSample& square);

SquareGuess guessSquare(const SquareSample& square, const std::array<float, 3>& background,
                        const std::vector<PieceTemplate>& set);

}  // namespace pelmo::picture
