#include "picture/boardfinder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <vector>

namespace pelmo::picture {

namespace {

// A corner is judged by four boxes of Box × Box pixels, one per quadrant, Gap pixels away from
// it, so that the blur or grid line along a square's edge stays out of them.
constexpr int Box = 3;
constexpr int Gap = 2;
constexpr int Reach = Box + Gap;
// The least difference in brightness between the two colours of the squares.
constexpr int MinContrast = 14;
// A picture with more corners than this is a texture, not a board; the strongest are kept.
constexpr std::size_t MaxCorners = 20000;
// Of the 49 corners inside a board, how many must be seen; pieces and highlights hide the rest.
constexpr int MinInnerCorners = 20;
// Corners found on the board's outline mean that the checker goes on beyond eight squares.
constexpr int MaxOutlineCorners = 3;
// A board hypothesis looks this many corners either way from the corner it starts at.
constexpr int Span = 7;
constexpr int Lattice = 2 * Span + 1;

// A place where four squares meet, light and dark crosswise, at the pixel edge (x, y).
struct Corner {
    double x = 0;
    double y = 0;
    int sign = 0;  // +1 when the top left quadrant is the lighter
    int strength = 0;
};

// Sums of brightness over any rectangle in constant time. Unsigned arithmetic wraps, and
// the sum of any one small box is still exact.
class Integral {
public:
    explicit Integral(const RgbView& image) : width_(image.width + 1), sums_(std::size_t(width_) * (image.height + 1)) {
        for (int y = 0; y < image.height; ++y) {
            std::uint32_t row = 0;
            const std::uint8_t* p = image.at(0, y);
            for (int x = 0; x < image.width; ++x, p += 3) {
                row += (77u * p[0] + 150u * p[1] + 29u * p[2]) >> 8;
                at(x + 1, y + 1) = at(x + 1, y) + row;
            }
        }
    }
    // The sum over x0 ≤ x < x1, y0 ≤ y < y1.
    int box(int x0, int y0, int x1, int y1) const { return int(at(x1, y1) - at(x0, y1) - at(x1, y0) + at(x0, y0)); }

private:
    std::uint32_t& at(int x, int y) { return sums_[std::size_t(y) * width_ + x]; }
    std::uint32_t at(int x, int y) const { return sums_[std::size_t(y) * width_ + x]; }
    int width_;
    std::vector<std::uint32_t> sums_;
};

// How clearly (x, y) is a checker's corner: the diagonal quadrants alike, neighbouring ones apart.
int cornerStrength(const Integral& sums, int x, int y, int& sign) {
    const int a = sums.box(x - Reach, y - Reach, x - Gap, y - Gap);
    const int b = sums.box(x + Gap, y - Reach, x + Reach, y - Gap);
    const int c = sums.box(x - Reach, y + Gap, x - Gap, y + Reach);
    const int d = sums.box(x + Gap, y + Gap, x + Reach, y + Reach);
    const int apart = std::min({std::abs(a - b), std::abs(a - c), std::abs(d - b), std::abs(d - c)});
    const int alike = std::max(std::abs(a - d), std::abs(b - c));
    sign = a > b ? 1 : -1;
    return apart - 2 * alike;
}

// The boxes stand clear of the corner, so its strength is level over a few pixels either way:
// the corner is the middle of the nearly strongest pixels around the first of them.
Corner centred(Corner c, const std::vector<std::int16_t>& strength, int w, int h) {
    constexpr int Around = 2 * Gap;
    double sx = 0, sy = 0, n = 0;
    for (int y = std::max(0, int(c.y) - Around); y <= std::min(h - 1, int(c.y) + Around); ++y)
        for (int x = std::max(0, int(c.x) - Around); x <= std::min(w - 1, int(c.x) + Around); ++x)
            if (10 * strength[std::size_t(y) * w + x] >= 9 * c.strength) sx += x, sy += y, n += 1;
    c.x = sx / n, c.y = sy / n;
    return c;
}

// Every corner that is the strongest within two pixels of it.
std::vector<Corner> findCorners(const RgbView& image) {
    const Integral sums(image);
    const int w = image.width, h = image.height;
    std::vector<std::int16_t> strength(std::size_t(w) * h, 0);
    std::vector<Corner> candidates;
    const int least = Box * Box * MinContrast;
    for (int y = Reach; y + Reach <= h; ++y)
        for (int x = Reach; x + Reach <= w; ++x) {
            int sign = 0;
            const int s = cornerStrength(sums, x, y, sign);
            if (s < least) continue;
            strength[std::size_t(y) * w + x] = std::int16_t(s);
            candidates.push_back({double(x), double(y), sign, s});
        }
    std::vector<Corner> corners;
    for (const Corner& c : candidates) {
        bool strongest = true;
        for (int dy = -2; dy <= 2 && strongest; ++dy)
            for (int dx = -2; dx <= 2 && strongest; ++dx) {
                const int x = int(c.x) + dx, y = int(c.y) + dy;
                if (x < 0 || y < 0 || x >= w || y >= h || (dx == 0 && dy == 0)) continue;
                const int other = strength[std::size_t(y) * w + x];
                // Of two equal neighbours the first in reading order stands.
                if (other > c.strength || (other == c.strength && (dy < 0 || (dy == 0 && dx < 0)))) strongest = false;
            }
        if (strongest) corners.push_back(centred(c, strength, w, h));
    }
    if (corners.size() > MaxCorners) {
        std::nth_element(corners.begin(), corners.begin() + MaxCorners, corners.end(),
                         [](const Corner& a, const Corner& b) { return a.strength > b.strength; });
        corners.resize(MaxCorners);
    }
    return corners;
}

// The corners bucketed by place, to find those near a point quickly.
class CornerIndex {
public:
    static constexpr int Cell = 16;

    CornerIndex(std::vector<Corner> corners, int width, int height)
        : corners_(std::move(corners)),
          columns_(width / Cell + 1),
          rows_(height / Cell + 1),
          buckets_(std::size_t(columns_) * rows_) {
        for (std::size_t i = 0; i < corners_.size(); ++i)
            buckets_[std::size_t(corners_[i].y / Cell) * columns_ + std::size_t(corners_[i].x / Cell)].push_back(
                int(i));
    }

    const std::vector<Corner>& corners() const { return corners_; }

    // The corner of `sign` nearest to (x, y) within `tolerance`, if any.
    const Corner* near(double x, double y, double tolerance, int sign) const {
        const Corner* best = nullptr;
        double bestDistance = tolerance * tolerance;
        forEachIn(x - tolerance, y - tolerance, x + tolerance, y + tolerance, [&](const Corner& c) {
            const double d = (c.x - x) * (c.x - x) + (c.y - y) * (c.y - y);
            if (c.sign == sign && d <= bestDistance) best = &c, bestDistance = d;
        });
        return best;
    }

    // The nearest corner of the other sign to the right of `from` on its row, at least
    // MinPitch away: the next corner along the board's edge when `from` is on a board.
    std::optional<double> pitchFrom(const Corner& from, int maxPitch) const {
        std::optional<double> pitch;
        forEachIn(from.x + MinPitch, from.y - 2, from.x + maxPitch, from.y + 2, [&](const Corner& c) {
            if (c.sign != from.sign && std::abs(c.y - from.y) <= 2 && (!pitch || c.x - from.x < *pitch))
                pitch = c.x - from.x;
        });
        return pitch;
    }

private:
    template <class Visit>
    void forEachIn(double x0, double y0, double x1, double y1, Visit visit) const {
        const int c0 = std::max(0, int(std::floor(x0)) / Cell), c1 = std::min(columns_ - 1, int(std::ceil(x1)) / Cell);
        const int r0 = std::max(0, int(std::floor(y0)) / Cell), r1 = std::min(rows_ - 1, int(std::ceil(y1)) / Cell);
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c)
                for (int i : buckets_[std::size_t(r) * columns_ + c]) {
                    const Corner& corner = corners_[std::size_t(i)];
                    if (corner.x >= x0 && corner.x <= x1 && corner.y >= y0 && corner.y <= y1) visit(corner);
                }
    }

    std::vector<Corner> corners_;
    int columns_;
    int rows_;
    std::vector<std::vector<int>> buckets_;
};

// The lattice of corners grown from one corner, step by step to neighbours one pitch away:
// each point where a corner was found, or where one was expected when none was.
struct LatticePoint {
    double x = 0;
    double y = 0;
    bool seen = false;
    bool placed = false;
};
using LatticeGrid = std::array<std::array<LatticePoint, Lattice>, Lattice>;

LatticeGrid growLattice(const CornerIndex& index, const Corner& start, double pitch) {
    LatticeGrid grid{};
    const double tolerance = std::max(2.0, 0.1 * pitch);
    grid[Span][Span] = {start.x, start.y, true, true};
    std::deque<std::pair<int, int>> queue{{Span, Span}};
    constexpr std::array<std::pair<int, int>, 4> steps = {{{1, 0}, {-1, 0}, {0, 1}, {0, -1}}};
    while (!queue.empty()) {
        const auto [m, n] = queue.front();
        queue.pop_front();
        for (const auto& [dm, dn] : steps) {
            const int nm = m + dm, nn = n + dn;
            if (nm < 0 || nn < 0 || nm >= Lattice || nn >= Lattice || grid[nn][nm].placed) continue;
            LatticePoint& next = grid[nn][nm];
            next = {grid[n][m].x + dm * pitch, grid[n][m].y + dn * pitch, false, true};
            const int sign = (nm + nn) % 2 == 0 ? start.sign : -start.sign;
            if (const Corner* c = index.near(next.x, next.y, tolerance, sign)) next = {c->x, c->y, true, true};
            queue.emplace_back(nm, nn);
        }
    }
    return grid;
}

// The 7 × 7 window of the lattice with the most corners seen: a board's inner corners.
struct Window {
    int m0 = 0;
    int n0 = 0;
    int seen = 0;
};

Window bestWindow(const LatticeGrid& grid) {
    Window best;
    for (int n0 = Span - 6; n0 <= Span; ++n0)
        for (int m0 = Span - 6; m0 <= Span; ++m0) {
            int seen = 0;
            for (int n = n0; n < n0 + 7; ++n)
                for (int m = m0; m < m0 + 7; ++m) seen += grid[n][m].seen;
            if (seen > best.seen) best = {m0, n0, seen};
        }
    return best;
}

// The board's outline by least squares over its inner corners: corner i of a row lies at
// left + i × pitch.
BoardGrid fitGrid(const LatticeGrid& grid, const Window& w) {
    auto fit = [&](bool across) {
        double n = 0, si = 0, sv = 0, sii = 0, siv = 0;
        for (int j = 1; j <= 7; ++j)
            for (int i = 1; i <= 7; ++i) {
                const LatticePoint& p = grid[w.n0 + j - 1][w.m0 + i - 1];
                if (!p.seen) continue;
                const double k = across ? i : j, v = across ? p.x : p.y;
                n += 1, si += k, sv += v, sii += k * k, siv += k * v;
            }
        const double pitch = (n * siv - si * sv) / (n * sii - si * si);
        return std::pair{(sv - pitch * si) / n, pitch};
    };
    const auto [left, pitchX] = fit(true);
    const auto [top, pitchY] = fit(false);
    return {left, top, pitchX, pitchY};
}

// How many corners of the checker lie on the board's outline, where a board has none.
int outlineCorners(const CornerIndex& index, const BoardGrid& g, int topLeftSign) {
    const double tolerance = std::max(2.0, 0.1 * g.pitchX);
    int found = 0;
    for (int j = 0; j <= 8; ++j)
        for (int i = 0; i <= 8; ++i) {
            if (i != 0 && i != 8 && j != 0 && j != 8) continue;
            // The corner at (1, 1) has the sign of the lattice's corner there; the checker alternates.
            const int sign = (i + j) % 2 == 0 ? topLeftSign : -topLeftSign;
            found += index.near(g.left + i * g.pitchX, g.top + j * g.pitchY, tolerance, sign) != nullptr;
        }
    return found;
}

int luma(const RgbView& image, int x, int y) {
    const std::uint8_t* p = image.at(x, y);
    return (77 * p[0] + 150 * p[1] + 29 * p[2]) >> 8;
}

// How sharply the brightness changes across the edge at `at` between columns (rows when
// `across` is false), counted along it square by square with the checker's alternating sign,
// near the squares' corners only: a rank of pieces standing on their bases alternates with the
// squares' colours too, but no piece reaches that far to the side.
double checkerChange(const RgbView& image, int at, double from, double length, bool across) {
    if (at < 1 || at >= (across ? image.width : image.height)) return 0;
    const int end = across ? image.height : image.width;
    const double square = length / 8, corner = std::max(1.0, 0.12 * square);
    double total = 0;
    for (int j = 0; j < 8; ++j) {
        double sum = 0;
        const double start = from + j * square;
        for (int t = std::max(0, int(start)); t < std::min(end, int(start + square)); ++t) {
            if (t >= start + corner && t < start + square - corner) continue;
            sum += across ? luma(image, at, t) - luma(image, at - 1, t) : luma(image, t, at) - luma(image, t, at - 1);
        }
        total += j % 2 ? -sum : sum;
    }
    return std::abs(total);
}

// The seven inner edges between columns (rows when `across` is false) placed where the
// checker's brightness changes most, each within a few pixels of where the corners put it,
// and the grid fitted to them: corners are found to a pixel or so, edges to a fraction of one.
std::pair<double, double> refineEdges(const RgbView& image, double start, double pitch, double from, double length,
                                      bool across) {
    const int reach = std::max(3, int(pitch * 0.1));
    double n = 0, si = 0, sv = 0, sii = 0, siv = 0;
    for (int k = 1; k <= 7; ++k) {
        const int guess = int(std::lround(start + k * pitch));
        std::vector<double> change;
        for (int at = guess - reach; at <= guess + reach; ++at)
            change.push_back(checkerChange(image, at, from, length, across));
        const double least = *std::min_element(change.begin(), change.end());
        // The middle of the strong changes: both sides of a grid line, or a blurred edge's pixels.
        const double strong = (least + *std::max_element(change.begin(), change.end())) / 2;
        double weight = 0, centre = 0;
        for (std::size_t i = 0; i < change.size(); ++i)
            if (change[i] >= strong)
                weight += change[i] - least, centre += (change[i] - least) * (guess - reach + int(i));
        if (weight <= 0) continue;
        const double v = centre / weight;
        n += 1, si += k, sv += v, sii += k * k, siv += k * v;
    }
    if (n < 2) return {start, pitch};
    const double fitted = (n * siv - si * sv) / (n * sii - si * si);
    return {(sv - fitted * si) / n, fitted};
}

BoardGrid refineGrid(const RgbView& image, BoardGrid g) {
    const auto [left, pitchX] = refineEdges(image, g.left, g.pitchX, g.top, 8 * g.pitchY, true);
    const auto [top, pitchY] = refineEdges(image, g.top, g.pitchY, g.left, 8 * g.pitchX, false);
    return {left, top, pitchX, pitchY};
}

}  // namespace

std::optional<BoardGrid> findBoard(const RgbView& image) {
    if (image.width < 8 * MinPitch || image.height < 8 * MinPitch) return std::nullopt;
    const CornerIndex index(findCorners(image), image.width, image.height);
    const int maxPitch = std::min(image.width, image.height) / 8 + 1;
    std::optional<BoardGrid> best;
    std::vector<bool> onBoard(index.corners().size(), false);
    for (std::size_t k = 0; k < index.corners().size(); ++k) {
        const Corner& start = index.corners()[k];
        const std::optional<double> pitch = onBoard[k] ? std::nullopt : index.pitchFrom(start, maxPitch);
        if (!pitch || (best && *pitch < best->pitchX * 0.9)) continue;
        const LatticeGrid grid = growLattice(index, start, *pitch);
        const Window window = bestWindow(grid);
        if (window.seen < MinInnerCorners) continue;
        const BoardGrid board = fitGrid(grid, window);
        // The board's first inner corner has the start's sign when an even number of steps apart.
        const int topLeftSign = (window.n0 + window.m0) % 2 == 0 ? start.sign : -start.sign;
        if (board.pitchX < MinPitch || outlineCorners(index, board, topLeftSign) > MaxOutlineCorners) continue;
        for (std::size_t j = 0; j < index.corners().size(); ++j) {
            const Corner& c = index.corners()[j];
            onBoard[j] = onBoard[j] || (c.x > board.left && c.x < board.left + 8 * board.pitchX && c.y > board.top &&
                                        c.y < board.top + 8 * board.pitchY);
        }
        if (!best || board.pitchX > best->pitchX) best = board;
    }
    if (best) best = refineGrid(image, *best);
    return best;
}

}  // namespace pelmo::picture
