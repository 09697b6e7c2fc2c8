#include "picture/squares.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace pelmo::picture {

namespace {

// A square's match is judged by the mean difference per channel; one pixel's difference counts
// at most this much, so that a few pixels of a coordinate letter or an arrow's tip do not outweigh
// the shape of a piece.
constexpr float MaxPixelDifference = 80;
// The best match may differ this much at most, and the runner-up must be this much further off.
constexpr double MaxError = 16;
constexpr double MinMargin = 3;
constexpr double MarginShare = 0.4;

// Squares are compared without their outer three samples, where a grid line, the blur of the
// square's edge or a highlight's border lies, softened into its neighbour; the colours just
// inside them are the square's own.
constexpr int In = 3, Out = Grain - 1 - In;

// The share of each pixel of a line of `limit` pixels that falls in each of `bins` equal parts
// of start to start + length.
struct Share {
    int pixel;
    int bin;
    float weight;
};
std::vector<Share> sharesOf(double start, double length, int bins, int limit) {
    std::vector<Share> shares;
    const double step = length / bins;
    for (int b = 0; b < bins; ++b) {
        const double from = start + b * step, to = from + step;
        for (int p = int(std::floor(from)); p < to; ++p) {
            const double overlap = std::min(to, p + 1.0) - std::max(from, double(p));
            if (overlap > 0) shares.push_back({std::clamp(p, 0, limit - 1), b, float(overlap / step)});
        }
    }
    return shares;
}

// Grain × Grain means of `channels` values per pixel, which `pixel(x, y, out)` gives.
template <class Pixel>
std::vector<float> resample(int width, int height, double x, double y, double w, double h, int channels, Pixel pixel) {
    std::vector<float> out(std::size_t(Grain) * Grain * channels, 0.0f);
    const std::vector<Share> across = sharesOf(x, w, Grain, width), down = sharesOf(y, h, Grain, height);
    std::array<float, 4> value{};
    for (const Share& row : down)
        for (const Share& column : across) {
            pixel(column.pixel, row.pixel, value.data());
            float* target = &out[(std::size_t(row.bin) * Grain + column.bin) * channels];
            const float weight = row.weight * column.weight;
            for (int c = 0; c < channels; ++c) target[c] += weight * value[std::size_t(c)];
        }
    return out;
}

// Each value the mean of the 3 × 3 around it, so that a piece drawn a little softer or sharper,
// or half a pixel off, still matches its template.
void soften(std::vector<float>& pixels, int channels) {
    const std::vector<float> sharp = pixels;
    for (int y = 0; y < Grain; ++y)
        for (int x = 0; x < Grain; ++x)
            for (int c = 0; c < channels; ++c) {
                float sum = 0;
                int n = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int sx = x + dx, sy = y + dy;
                        if (sx < 0 || sy < 0 || sx >= Grain || sy >= Grain) continue;
                        sum += sharp[(std::size_t(sy) * Grain + sx) * channels + c], ++n;
                    }
                pixels[(std::size_t(y) * Grain + x) * channels + c] = sum / n;
            }
}

}  // namespace

SquareSample sampleSquare(const RgbView& image, double x, double y, double w, double h) {
    SquareSample sample = resample(image.width, image.height, x, y, w, h, 3, [&image](int px, int py, float* out) {
        const std::uint8_t* p = image.at(px, py);
        out[0] = p[0], out[1] = p[1], out[2] = p[2];
    });
    soften(sample, 3);
    return sample;
}

PieceTemplate makeTemplate(const RgbaPicture& piece, char letter) {
    auto pixel = [&piece](int px, int py, float* out) {
        const std::uint8_t* p = &piece.rgba[(std::size_t(py) * piece.width + px) * 4];
        const float alpha = p[3] / 255.0f;
        out[0] = p[0] * alpha, out[1] = p[1] * alpha, out[2] = p[2] * alpha, out[3] = alpha;
    };
    PieceTemplate made{letter, resample(piece.width, piece.height, 0, 0, piece.width, piece.height, 4, pixel)};
    soften(made.pixels, 4);
    return made;
}

std::array<float, 3> backgroundOf(const SquareSample& square) {
    std::array<std::vector<float>, 3> edge;
    for (int y = In; y <= Out; ++y)
        for (int x = In; x <= Out; ++x) {
            if (y != In && y != Out && x != In && x != Out) continue;
            for (std::size_t c = 0; c < 3; ++c) edge[c].push_back(square[(std::size_t(y) * Grain + x) * 3 + c]);
        }
    std::array<float, 3> middle{};
    for (std::size_t c = 0; c < 3; ++c) {
        auto mid = edge[c].begin() + std::ptrdiff_t(edge[c].size() / 2);
        std::nth_element(edge[c].begin(), mid, edge[c].end());
        middle[c] = *mid;
    }
    return middle;
}

namespace {

// The mean difference per channel between the square and `piece` standing on `background`;
// no piece at all for an empty template.
double differenceFrom(const SquareSample& square, const std::array<float, 3>& background, const PieceTemplate* piece) {
    double sum = 0;
    for (int y = In; y <= Out; ++y)
        for (int x = In; x <= Out; ++x) {
            const std::size_t i = std::size_t(y) * Grain + x;
            const float* t = piece ? &piece->pixels[i * 4] : nullptr;
            const float clear = t ? 1 - t[3] : 1;
            for (std::size_t c = 0; c < 3; ++c) {
                const float expected = (t ? t[c] : 0) + clear * background[c];
                sum += std::min(std::abs(square[i * 3 + c] - expected), MaxPixelDifference);
            }
        }
    return sum / ((Out - In + 1) * (Out - In + 1) * 3);
}

}  // namespace

bool SquareGuess::sure() const {
    return error <= MaxError && runnerUp - error >= std::max(MinMargin, MarginShare * error);
}

SquareGuess guessSquare(const SquareSample& square, const std::array<float, 3>& background,
                        const std::vector<PieceTemplate>& set) {
    SquareGuess guess{'.', differenceFrom(square, background, nullptr), std::numeric_limits<double>::infinity()};
    for (const PieceTemplate& piece : set) {
        const double error = differenceFrom(square, background, &piece);
        if (error < guess.error) {
            // The same piece drawn twice in a set is no rival of itself.
            if (piece.letter != guess.letter) guess.runnerUp = guess.error;
            guess.letter = piece.letter, guess.error = error;
        } else if (piece.letter != guess.letter) {
            guess.runnerUp = std::min(guess.runnerUp, error);
        }
    }
    return guess;
}

}  // namespace pelmo::picture
