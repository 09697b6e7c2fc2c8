#include "control/controlmap.h"
#include "testing.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cstdlib>
#include <initializer_list>
#include <new>
#include <ostream>
#include <random>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {
std::atomic<long> allocations{0};
}  // namespace

// Counts every allocation of this test program, so a test can show that a map takes none.
// Not inlined: GCC would otherwise pair the malloc and free across the call and misread them.
[[gnu::noinline]] void* operator new(std::size_t size) {
    ++allocations;
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace pelmo {
namespace {

using Counts = std::array<std::array<int, 2>, Square::Count>;

struct Placed {
    std::string_view square;
    std::u32string_view code;
};

std::string nameOf(Square s) { return {static_cast<char>('a' + s.file() - 1), static_cast<char>('0' + s.rank())}; }

Ban boardOf(const std::vector<Placed>& pieces) {
    Ban ban{};
    for (const Placed& p : pieces) ban[test::sq(p.square)] = {p.code[0], p.code[1]};
    return ban;
}

constexpr Side Sides[] = {Side::White, Side::Black};

// "a2 d2*2": a2 counted once, d2 twice.
void addCounts(Counts& counts, int side, std::string_view squares) {
    std::istringstream words{std::string(squares)};
    for (std::string word; words >> word;) {
        const auto star = word.find('*');
        const int times = star == std::string::npos ? 1 : std::stoi(word.substr(star + 1));
        counts[test::sq(std::string_view(word).substr(0, star)).index()][side] += times;
    }
}

// Every level of all 64 squares, both sides, against the expected counts.
void expectLevels(const ControlMap& map, const Counts& expected) {
    for (const Square square : allSquares)
        for (const Side side : Sides)
            EXPECT_EQ(map.level(square, side), BaseLevel + UnitStep * expected[square.index()][index(side)])
                << nameOf(square) << (side == Side::White ? " white" : " black");
}

// Only the piece on `square` adds to the map.
void shareOf(ControlMap& map, const Ban& ban, std::string_view square) {
    const Square at = test::sq(square);
    map.reset();
    map.jiai(ban[at], at, ban);
}

struct MapCase {
    const char* name;
    std::vector<Placed> pieces;
    const char* only;  // the square whose piece's share alone is taken; nullptr: the whole board
    const char* white;
    const char* black;
};

void PrintTo(const MapCase& c, std::ostream* os) { *os << c.name; }

class ControlMapCase : public testing::TestWithParam<MapCase> {};

TEST_P(ControlMapCase, CountsExactlyTheseSquares) {
    const MapCase& c = GetParam();
    const Ban ban = boardOf(c.pieces);
    ControlMap map;
    if (c.only)
        shareOf(map, ban, c.only);
    else
        map.build(ban);
    Counts expected{};
    addCounts(expected, 0, c.white);
    addCounts(expected, 1, c.black);
    expectLevels(map, expected);
}

const MapCase SlidingCases[] = {
    {"QueenAloneOnA1", {{"a1", U"△女"}}, "a1", "a2 a3 a4 a5 a6 a7 a8 b1 c1 d1 e1 f1 g1 h1 b2 c3 d4 e5 f6 g7 h8", ""},
    {"RookSeesOnePastOwnKing",
     {{"a1", U"△塔"}, {"a4", U"△王"}, {"a6", U"▼兵"}},
     "a1",
     "a2 a3 a4 a5 b1 c1 d1 e1 f1 g1 h1",
     ""},
    {"OneMoreSquareCountsWhateverItHolds",
     {{"a1", U"△塔"}, {"a4", U"△王"}, {"a5", U"▼騎"}},
     "a1",
     "a2 a3 a4 a5 b1 c1 d1 e1 f1 g1 h1",
     ""},
    {"OneMoreSquareEndsRayEvenOnLinePiece",
     {{"a1", U"△塔"}, {"a2", U"△王"}, {"a3", U"△女"}},
     "a1",
     "a2 a3 b1 c1 d1 e1 f1 g1 h1",
     ""},
    {"OneMoreSquareOffBoard", {{"a1", U"△塔"}, {"a8", U"△王"}, {"b1", U"△騎"}}, "a1", "a2 a3 a4 a5 a6 a7 a8 b1", ""},
    {"RaySeesThroughLinePieces",
     {{"a1", U"△塔"}, {"a2", U"△女"}, {"a3", U"△塔"}},
     "a1",
     "a2 a3 a4 a5 a6 a7 a8 b1 c1 d1 e1 f1 g1 h1",
     ""},
    {"EnemyLinePieceStops", {{"a1", U"△塔"}, {"a3", U"▼女"}}, "a1", "a2 a3 b1 c1 d1 e1 f1 g1 h1", ""},
    {"RookStopsAtOwnPawnOwnBishopAndEnemyKing",
     {{"e4", U"△塔"}, {"d4", U"△兵"}, {"f4", U"▼兵"}, {"e6", U"△聖"}, {"e2", U"▼王"}},
     "e4",
     "d4 f4 e5 e6 e3 e2",
     ""},
    {"EachRayStartsWithFlagCleared",
     {{"d4", U"△女"}, {"e5", U"△王"}},
     "d4",
     "e5 f6 e3 f2 g1 c5 b6 a7 c3 b2 a1 d5 d6 d7 d8 d3 d2 d1 e4 f4 g4 h4 c4 b4 a4",
     ""},
    // Pawn direction: only a pawn standing where it captures lets the bishop see on.
    {"WhiteBishopPastPawnTowardsRank8", {{"b2", U"△聖"}, {"c3", U"△兵"}}, "b2", "c3 d4 c1 a3 a1", ""},
    {"BlackBishopStopsAtPawnTowardsRank8", {{"b2", U"▼聖"}, {"c3", U"▼兵"}}, "b2", "", "c3 c1 a3 a1"},
    {"BlackBishopPastPawnTowardsRank1",
     {{"d4", U"▼聖"}, {"c3", U"▼兵"}},
     "d4",
     "",
     "e5 f6 g7 h8 e3 f2 g1 c5 b6 a7 c3 b2"},
    {"WhiteBishopStopsAtPawnTowardsRank1",
     {{"d4", U"△聖"}, {"c3", U"△兵"}},
     "d4",
     "e5 f6 g7 h8 e3 f2 g1 c5 b6 a7 c3",
     ""},
    // Pawn-born line pieces pass like plain ones.
    {"BishopPassesPawnBornQueen", {{"c1", U"△聖"}, {"d2", U"◇女"}}, "c1", "d2 e3 f4 g5 h6 b2 a3", ""},
    {"PawnBornBishopPassesPlainQueen", {{"c1", U"◇聖"}, {"d2", U"△女"}}, "c1", "d2 e3 f4 g5 h6 b2 a3", ""},
    // Pawn-born king or pawn: the queen's diagonals stop, the bishop and the orthogonals see one past.
    {"QueenDiagonalPastPlainPawn",
     {{"c1", U"△女"}, {"d2", U"△兵"}},
     "c1",
     "d2 e3 b2 a3 c2 c3 c4 c5 c6 c7 c8 d1 e1 f1 g1 h1 b1 a1",
     ""},
    {"QueenDiagonalStopsAtPawnBornPawn",
     {{"c1", U"△女"}, {"d2", U"◇兵"}},
     "c1",
     "d2 b2 a3 c2 c3 c4 c5 c6 c7 c8 d1 e1 f1 g1 h1 b1 a1",
     ""},
    {"QueenDiagonalStopsAtPawnBornKing",
     {{"c1", U"△女"}, {"d2", U"◇王"}},
     "c1",
     "d2 b2 a3 c2 c3 c4 c5 c6 c7 c8 d1 e1 f1 g1 h1 b1 a1",
     ""},
    {"BishopPastPawnBornPawn", {{"c1", U"△聖"}, {"d2", U"◇兵"}}, "c1", "d2 e3 b2 a3", ""},
    {"BishopPastPawnBornKing", {{"c1", U"△聖"}, {"d2", U"◇王"}}, "c1", "d2 e3 b2 a3", ""},
    {"QueenFilePastPawnBornKing",
     {{"d1", U"△女"}, {"d2", U"◇王"}},
     "d1",
     "e2 f3 g4 h5 c2 b3 a4 d2 d3 e1 f1 g1 h1 c1 b1 a1",
     ""},
    // ▲ is black, but its own pieces are ▲ and ◆ only, and its pawns never let a ray on.
    {"FilledTriangleCountsForBlack", {{"d4", U"▲塔"}}, "d4", "", "d5 d6 d7 d8 d3 d2 d1 e4 f4 g4 h4 c4 b4 a4"},
    {"FilledTriangleOwnsNoPlainBlackPiece",
     {{"a1", U"▲塔"}, {"a2", U"▼女"}, {"b1", U"◆女"}},
     "a1",
     "",
     "a2 b1 c1 d1 e1 f1 g1 h1"},
    {"FilledTriangleSeesPastNoPawn",
     {{"d4", U"▲聖"}, {"c3", U"◆兵"}, {"e3", U"▲兵"}, {"e5", U"▲王"}},
     "d4",
     "",
     "e5 f6 e3 c5 b6 a7 c3"},
    {"OtherMarkerCountsForWhiteAndOwnsItsOwnMarker",
     {{"a1", U"☆塔"}, {"a2", U"◇女"}, {"a4", U"△女"}},
     "a1",
     "a2 a3 a4 b1 c1 d1 e1 f1 g1 h1",
     ""},
    {"UnknownKindAddsNothing", {{"d4", U"△象"}}, "d4", "", ""},
    {"UnknownKindStopsRay", {{"a1", U"△塔"}, {"a3", U"△象"}}, "a1", "a2 a3 b1 c1 d1 e1 f1 g1 h1", ""},
};
INSTANTIATE_TEST_SUITE_P(Sliding, ControlMapCase, testing::ValuesIn(SlidingCases),
                         [](const auto& info) { return std::string(info.param.name); });

const MapCase PatternCases[] = {
    {"KingOnA1", {{"a1", U"△王"}}, "a1", "b1 a2 b2", ""},
    {"KingOnH8", {{"h8", U"▼王"}}, "h8", "", "g8 h7 g7"},
    {"KingOnE1", {{"e1", U"△王"}}, "e1", "f1 d1 e2 f2 d2", ""},
    {"KingOnD4", {{"d4", U"△王"}}, "d4", "e4 c4 d5 d3 e5 e3 c5 c3", ""},
    {"KingIgnoresOccupants", {{"e1", U"△王"}, {"d1", U"△女"}, {"f1", U"▼塔"}}, "e1", "f1 d1 e2 f2 d2", ""},
    {"KnightOnA1", {{"a1", U"△騎"}}, "a1", "b3 c2", ""},
    {"KnightOnH8", {{"h8", U"▼騎"}}, "h8", "", "g6 f7"},
    {"KnightOnB2", {{"b2", U"△騎"}}, "b2", "c4 a4 d3 d1", ""},
    {"KnightOnG7", {{"g7", U"△騎"}}, "g7", "e8 h5 f5 e6", ""},
    {"KnightOnD4", {{"d4", U"△騎"}}, "d4", "e6 c6 f5 b5 e2 c2 f3 b3", ""},
    {"PawnBornKnightLikePlain", {{"d4", U"◇騎"}}, "d4", "e6 c6 f5 b5 e2 c2 f3 b3", ""},
    {"WhitePawnOnE2", {{"e2", U"△兵"}}, "e2", "f3 d3", ""},
    {"BlackPawnOnE7", {{"e7", U"▼兵"}}, "e7", "", "f6 d6"},
    {"PawnBornBlackPawnLikePlain", {{"e7", U"◆兵"}}, "e7", "", "f6 d6"},
    {"FilledTrianglePawnCapturesDownwards", {{"e7", U"▲兵"}}, "e7", "", "f6 d6"},
    {"OtherMarkerPawnCapturesUpwards", {{"e2", U"☆兵"}}, "e2", "f3 d3", ""},
    {"WhitePawnOnA2", {{"a2", U"△兵"}}, "a2", "b3", ""},
    {"WhitePawnOnH7", {{"h7", U"△兵"}}, "h7", "g8", ""},
    {"BlackPawnOnA7", {{"a7", U"▼兵"}}, "a7", "", "b6"},
    {"BlackPawnOnH2", {{"h2", U"▼兵"}}, "h2", "", "g1"},
    {"WhitePawnOnRank8", {{"e8", U"△兵"}}, "e8", "", ""},
    {"BlackPawnOnRank1", {{"e1", U"▼兵"}}, "e1", "", ""},
    {"WhitePawnOnRank1", {{"e1", U"△兵"}}, "e1", "f2 d2", ""},
    {"BlackPawnOnRank8", {{"e8", U"▼兵"}}, "e8", "", "f7 d7"},
    {"TwoKnightsOnOneSquare", {{"b1", U"△騎"}, {"f1", U"△騎"}}, nullptr, "a3 c3 d2*2 e3 g3 h2", ""},
    {"KnightAndEnemyPawnOnOneSquare", {{"b1", U"△騎"}, {"d4", U"▼兵"}}, nullptr, "a3 c3 d2", "c3 e3"},
};
INSTANTIATE_TEST_SUITE_P(Patterns, ControlMapCase, testing::ValuesIn(PatternCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Counts in the initial position, rank 8 first, files a to h.
using Grid = std::array<std::array<int, 8>, 8>;
constexpr Grid InitialWhite{{{0, 0, 0, 0, 0, 0, 0, 0},
                             {0, 0, 0, 0, 0, 0, 0, 0},
                             {0, 0, 0, 0, 0, 0, 0, 0},
                             {0, 0, 0, 0, 0, 0, 0, 0},
                             {0, 0, 0, 0, 0, 0, 0, 0},
                             {3, 3, 3, 3, 3, 4, 2, 3},
                             {1, 1, 1, 4, 4, 1, 1, 1},
                             {0, 1, 1, 1, 1, 2, 1, 0}}};
constexpr Grid InitialBlack{{{0, 1, 1, 1, 1, 2, 1, 0},
                             {1, 1, 1, 4, 4, 1, 1, 1},
                             {3, 3, 3, 3, 3, 4, 2, 3},
                             {0, 0, 0, 0, 0, 0, 0, 0},
                             {0, 0, 0, 0, 0, 0, 0, 0},
                             {0, 0, 0, 0, 0, 0, 0, 0},
                             {0, 0, 0, 0, 0, 0, 0, 0},
                             {0, 0, 0, 0, 0, 0, 0, 0}}};

TEST(ControlMap, InitialPositionFullMap) {
    ControlMap map;
    map.build(initialBan());
    Counts expected{};
    for (int row = 0; row < 8; ++row)
        for (int file = 1; file <= 8; ++file) {
            expected[Square(file, 8 - row).index()][0] = InitialWhite[row][file - 1];
            expected[Square(file, 8 - row).index()][1] = InitialBlack[row][file - 1];
        }
    expectLevels(map, expected);
}

struct ShareCase {
    const char* name;
    std::u32string_view kinds;
    const char* white;
    const char* black;
};

void PrintTo(const ShareCase& c, std::ostream* os) { *os << c.name; }

class InitialShare : public testing::TestWithParam<ShareCase> {};

// The whole position stays on the board, since it stops the rays; only these kinds add.
TEST_P(InitialShare, OfTheseKindsAlone) {
    const Ban ban = initialBan();
    ControlMap map;
    for (const Square square : allSquares)
        if (!ban[square].empty() && GetParam().kinds.find(ban[square].kind) != std::u32string_view::npos)
            map.jiai(ban[square], square, ban);
    Counts expected{};
    addCounts(expected, 0, GetParam().white);
    addCounts(expected, 1, GetParam().black);
    expectLevels(map, expected);
}

INSTANTIATE_TEST_SUITE_P(ControlMap, InitialShare,
                         testing::Values(ShareCase{"SlidingPieces", U"女聖塔",
                                                   "a2 a3 b1 b2 b3 c1 c2 d3 e1 e3 f1 f3 g1 g2 h2 h3 d2*2 e2*2",
                                                   "a6 a7 b6 b7 b8 c7 c8 d6 e6 e8 f6 f8 g7 g8 h6 h7 d7*2 e7*2"},
                                         ShareCase{"KingKnightsPawns", U"王騎兵",
                                                   "a3*2 b3*2 c3*3 d3*2 e3*2 f3*3 g3*2 h3*2 d2*2 e2*2 f2 d1 f1",
                                                   "a6*2 b6*2 c6*3 d6*2 e6*2 f6*3 g6*2 h6*2 d7*2 e7*2 f7 d8 f8"}),
                         [](const auto& info) { return std::string(info.param.name); });

// build is the redraw's fast path; whatever it does, it must equal a reset and then jiai for
// every occupied square, on any board a paste can bring.
TEST(ControlMap, BuildEqualsJiaiForEveryPiece) {
    constexpr std::u32string_view Markers = U"△▼◇◆▲☆";
    constexpr std::u32string_view Kinds = U"王女聖騎塔兵象";
    std::mt19937 random(20240601);
    for (int round = 0; round < 300; ++round) {
        Ban ban{};
        for (const Square square : allSquares)
            if (random() % 2 == 0) ban[square] = {Markers[random() % Markers.size()], Kinds[random() % Kinds.size()]};
        ControlMap built;
        built.build(ban);
        ControlMap pieceByPiece;
        for (const Square square : allSquares)
            if (!ban[square].empty()) pieceByPiece.jiai(ban[square], square, ban);
        for (const Square square : allSquares)
            for (const Side side : Sides)
                ASSERT_EQ(built.level(square, side), pieceByPiece.level(square, side))
                    << "round " << round << ", " << nameOf(square) << " side " << index(side);
    }
}

// A second reading of the control rules, kept as plain as the words they come from: no
// precomputed squares, no bit masks, nothing shared with ControlMap. Where build and this
// disagree, one of them misreads a rule.
namespace reference {

struct Levels {
    int levels[100][2];
};

// What jiai settles from the marker before it looks at the kind.
struct Side {
    int index;
    int sign;
    char32_t pawnBorn;
    char32_t plain;
};

Side sideOf(char32_t col) {
    const bool black = col == U'▼' || col == U'▲' || col == U'◆';
    const char32_t plain = col == U'◇' ? U'△' : col == U'◆' ? U'▼' : col;
    return {black ? 1 : 0, black ? -1 : +1, black ? U'◆' : U'◇', plain};
}

bool ownPlain(Cell cell, char32_t kind, const Side& side) { return cell.marker == side.plain && cell.kind == kind; }
bool own(Cell cell, char32_t kind, const Side& side) {
    return ownPlain(cell, kind, side) || (cell.marker == side.pawnBorn && cell.kind == kind);
}

struct Ray {
    int fileStep;
    int rankStep;
    bool diagonal() const { return fileStep != 0 && rankStep != 0; }
};
constexpr Ray Diagonals[] = {{+1, +1}, {+1, -1}, {-1, +1}, {-1, -1}};
constexpr Ray Orthogonals[] = {{0, +1}, {0, -1}, {+1, 0}, {-1, 0}};

bool pawnCondition(const Ray& ray, const Side& side) {
    return ray.diagonal() && ((side.plain == U'△' && ray.rankStep == +1) || (side.plain == U'▼' && ray.rankStep == -1));
}

bool passing(Cell cell, const Ray& ray, const Side& side) {
    return cell.empty() || own(cell, U'女', side) || own(cell, ray.diagonal() ? U'聖' : U'塔', side);
}

// The one-more set of a piece of kind `k` on this ray.
bool oneMore(Cell cell, char32_t k, const Ray& ray, const Side& side) {
    if (k == U'女' && ray.diagonal())
        return ownPlain(cell, U'王', side) || (ownPlain(cell, U'兵', side) && pawnCondition(ray, side));
    if (k == U'聖') return own(cell, U'王', side) || (own(cell, U'兵', side) && pawnCondition(ray, side));
    return own(cell, U'王', side);
}

// Step for step as the rules read, counting in every branch of its own, so that no shortcut
// taken here can mirror one taken in build.
void walk(Levels& map, const Ban& ban, char32_t k, int X, int Y, const Ray& ray, const Side& side) {
    int jiaiStop = 0;
    for (int i = 1;; ++i) {
        const int file = X + i * ray.fileStep;
        const int rank = Y + i * ray.rankStep;
        if (file < 1 || file > 8 || rank < 1 || rank > 8) return;
        int& level = map.levels[10 * file + rank][side.index];
        if (jiaiStop == 1) {
            level += 32;
            return;
        }
        const Cell cell = ban[Square(file, rank)];
        if (passing(cell, ray, side)) {
            level += 32;
        } else if (oneMore(cell, k, ray, side)) {
            level += 32;
            jiaiStop = 1;
        } else {
            level += 32;
            return;
        }
    }
}

// A pattern target: file step, rank step, and the test on the piece's X, Y and side sign s.
struct Target {
    int fileStep;
    int rankStep;
    bool (*test)(int X, int Y, int s);
};

const Target KingTargets[] = {
    {+1, 0, [](int X, int, int) { return X < 8; }},
    {-1, 0, [](int X, int, int) { return X > 1; }},
    {0, +1, [](int, int Y, int) { return Y < 8; }},
    {0, -1, [](int, int Y, int) { return Y > 1; }},
    {+1, +1, [](int X, int Y, int) { return Y < 8 && X < 8; }},
    {+1, -1, [](int X, int Y, int) { return Y > 1 && X < 8; }},
    {-1, +1, [](int X, int Y, int) { return Y < 8 && X > 1; }},
    {-1, -1, [](int X, int Y, int) { return Y > 1 && X > 1; }},
};

const Target KnightTargets[] = {
    {+1, +2, [](int X, int Y, int) { return Y < 7 && X < 8; }},
    {-1, +2, [](int X, int Y, int) { return Y < 7 && X > 1; }},
    {+2, +1, [](int X, int Y, int) { return Y < 8 && X < 7; }},
    {-2, +1, [](int X, int Y, int) { return Y < 8 && X > 2; }},
    {+1, -2, [](int X, int Y, int) { return Y > 2 && X < 8; }},
    {-1, -2, [](int X, int Y, int) { return Y > 2 && X > 1; }},
    {+2, -1, [](int X, int Y, int) { return Y > 1 && X < 7; }},
    {-2, -1, [](int X, int Y, int) { return Y > 1 && X > 2; }},
};

std::array<Target, 2> pawnTargets(int forward) {
    return {{{+1, forward, [](int X, int Y, int s) { return X < 8 && ((Y < 8 && s == +1) || (Y > 1 && s == -1)); }},
             {-1, forward, [](int X, int Y, int s) { return X > 1 && ((Y < 8 && s == +1) || (Y > 1 && s == -1)); }}}};
}

void pattern(Levels& map, std::span<const Target> targets, int X, int Y, const Side& side) {
    for (const Target& t : targets)
        if (t.test(X, Y, side.sign)) map.levels[10 * (X + t.fileStep) + (Y + t.rankStep)][side.index] += 32;
}

void jiai(Levels& map, char32_t col, int X, int Y, char32_t k, const Ban& ban) {
    const Side side = sideOf(col);
    if (k == U'女' || k == U'聖')
        for (const Ray& ray : Diagonals) walk(map, ban, k, X, Y, ray, side);
    if (k == U'女' || k == U'塔')
        for (const Ray& ray : Orthogonals) walk(map, ban, k, X, Y, ray, side);
    if (k == U'王') pattern(map, KingTargets, X, Y, side);
    if (k == U'騎') pattern(map, KnightTargets, X, Y, side);
    if (k == U'兵') pattern(map, pawnTargets(side.sign), X, Y, side);
}

Levels build(const Ban& ban) {
    Levels map;
    for (auto& slot : map.levels) slot[0] = slot[1] = 64;
    for (int rank = 1; rank <= 8; ++rank)
        for (int file = 1; file <= 8; ++file) {
            const Cell cell = ban[Square(file, rank)];
            if (!cell.empty()) jiai(map, cell.marker, file, rank, cell.kind, ban);
        }
    return map;
}

}  // namespace reference

// build against the plain reading, on boards from a few pieces to every square full, with
// markers and kinds that reach every rule: pawn-born kings and pawns, ▲, a marker the
// rules do not name (white) and a kind they do not name (adds nothing, stops rays).
TEST(ControlMap, BuildEqualsPlainReadingOfTheRules) {
    constexpr std::u32string_view Markers = U"△▼◇◆▲＿";
    constexpr std::u32string_view Kinds = U"王女聖騎塔兵象";
    std::mt19937 random(7081);
    for (int round = 0; round < 5000; ++round) {
        const Ban ban = test::randomBan(random, 1 + round % 8, Markers, Kinds);
        ControlMap built;
        built.build(ban);
        const reference::Levels expected = reference::build(ban);
        for (const Square square : allSquares)
            for (const Side side : Sides) {
                const int level = expected.levels[10 * square.file() + square.rank()][index(side)];
                if (built.level(square, side) != level)
                    FAIL() << "round " << round << ", " << nameOf(square) << (side == Side::White ? " white" : " black")
                           << ": build " << built.level(square, side) << ", reference " << level << "\n"
                           << test::drawn(ban);
            }
    }
}

TEST(ControlMap, BuildStartsFromScratch) {
    ControlMap map;
    map.build(initialBan());
    map.unit = 1;
    map.build(boardOf({{"a1", U"△王"}}));
    EXPECT_EQ(map.unit, UnitStep);
    Counts expected{};
    addCounts(expected, 0, "b1 a2 b2");
    expectLevels(map, expected);
}

// The map is rebuilt on every redraw; it must not cost a trip to the heap.
TEST(ControlMap, BuildAllocatesNothing) {
    const Ban ban = initialBan();
    ControlMap map;
    const long before = allocations;
    map.build(ban);
    map.jiai({glyph::White, glyph::Queen}, Square(4, 4), ban);
    EXPECT_EQ(allocations - before, 0);
}

// Any piece of any marker on any square, on boards that keep rays running or end them at
// once: nothing outside the 64 squares rises, the other side and the piece's own square stay
// at the base, and no square gains more than one unit.
TEST(ControlMap, NoPieceReachesOutsideTheSquares) {
    std::vector<Ban> boards{Ban{}, initialBan()};
    for (const std::u32string_view fill : {U"△王", U"▼王", U"◇王", U"△兵", U"◇兵", U"▼兵", U"△女"}) {
        Ban& ban = boards.emplace_back();
        for (const Square square : allSquares) ban[square] = {fill[0], fill[1]};
    }
    ControlMap map;
    for (const Ban& ban : boards)
        for (const char32_t marker : std::u32string_view(U"△▼◇◆▲☆"))
            for (const char32_t kind : std::u32string_view(U"王女聖騎塔兵象"))
                for (const Square from : allSquares) {
                    map.reset();
                    map.jiai({marker, kind}, from, ban);
                    const Side side = Cell{marker, kind}.side();
                    for (const Square square : allSquares) {
                        const int top = square != from ? BaseLevel + UnitStep : BaseLevel;
                        ASSERT_LE(map.level(square, side), top) << nameOf(square) << " from " << nameOf(from);
                        ASSERT_EQ(map.level(square, ~side), BaseLevel) << nameOf(square) << " from " << nameOf(from);
                    }
                }
}

}  // namespace
}  // namespace pelmo
