#include "diagram/writer.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "diagram/format.h"
#include "position/orientation.h"

namespace pelmo {

namespace {

using namespace glyph;
using namespace diagramGlyph;

constexpr std::u32string_view LineEnd = U"\r\n";
constexpr std::u32string_view TopBorder = U"┌──┬──┬──┬──┬──┬──┬──┬──┐";
constexpr std::u32string_view RankSeparator = U"├──┼──┼──┼──┼──┼──┼──┼──┤";
constexpr std::u32string_view BottomBorder = U"└──┴──┴──┴──┴──┴──┴──┴──┘";
constexpr char32_t IdeographicSpace = U'　';
constexpr char32_t ListSeparator = U'、';
constexpr char32_t LowLine = EmptyCell[0];
constexpr std::u32string_view RunDigits = U"１２３４５６７８９";

// The file letters above the board, one line for each coordinate style, in the order they
// are written. "TEXT" counts an ASCII space and a letter as one em, which holds in
// monospaced fonts only; "全角" spaces with ideographic spaces alone, whose width every
// Japanese font keeps, so its letters stay over their files in proportional fonts too.
struct FileLetterLine {
    CoordinateStyle style;
    std::u32string_view text;
};
constexpr std::array<FileLetterLine, 3> FileLetterLines = {{
    {CoordinateStyle::Text, U"　　a　　 b　　 c　　 d　　 e　　 f　　 g　　h"},
    {CoordinateStyle::Wide, U"　　a　　b　　　c　　d　　　e　　f　　　g　　h"},
    {CoordinateStyle::Html, U"　　 a　　　　b　　　 c　　　 d　　　　e　　　 f　　　　g　　　 h"},
}};

// The legend beside the board, by row from the top: what follows the rank line, then
// what follows the separator below it.
constexpr std::array<std::array<std::u32string_view, 2>, 8> Legend = {{
    {U"　最終手には", U"　★☆を"},
    {U"　兵－ポーン", U"　騎－ナイト"},
    {U"　聖－ビショップ", U"　塔－ルーク"},
    {U"　女－クイーン", U"　王－キング"},
    {U"", U"　成兵は　◇女　◆騎"},
    {U"　のように表示", U""},
    {U"", U""},
    {U"", U""},
}};

constexpr std::u32string_view BlackCapturedHead = U"黒▼　取った駒：";
constexpr std::u32string_view WhiteCapturedHead = U"白△　取った駒：";

// Room for the board with every option's additions; the captured lines add to it.
constexpr std::size_t BoardTextCapacity = 800;

void appendCell(std::u32string& text, const Position& p, Square square, bool star) {
    const Cell c = p.ban[square];
    if (c.empty()) {
        text.append(EmptyCell);
    } else {
        const bool starred = star && p.last == square;
        if (plainMarker(c.marker) == Black)
            text += starred ? BlackStar : c.marker;
        else if (plainMarker(c.marker) == White)
            text += starred ? WhiteStar : c.marker;
        // The low line, which only a paste brings, stays so that the copy reads back; any other
        // marker is left out.
        else if (c.marker == LowLine)
            text += c.marker;
        text += c.kind;
    }
    text += CellSeparator;
}

// A run of equal pieces is followed by its length as one fullwidth digit, ２ to ９. Runs of
// ten and more (only pasted boards make them) get none: readers of the format expect one digit.
void appendRunLength(std::u32string& text, int run) {
    if (run >= 2 && run <= 9) text += RunDigits[static_cast<std::size_t>(run - 1)];
}

// `last`: the line below the board, which has never had a line end when there is nothing to list.
void appendCaptured(std::u32string& text, const PieceBox& box, Side side, bool last) {
    const bool black = side == Side::Black;
    text.append(black ? BlackCapturedHead : WhiteCapturedHead);
    if (box.empty()) {
        if (!last) text.append(LineEnd);
        return;
    }
    // Each side took the other's pieces. Pawn-born entries only reach the box through the
    // sweep, which captures nothing, so they are left out.
    const char32_t taken = black ? White : Black;
    Cell previous;
    int run = 0;
    for (const Cell c : box.entries()) {
        if (c.marker != taken) continue;
        if (run > 0 && c == previous) {
            ++run;
            continue;
        }
        if (run > 0) {
            appendRunLength(text, run);
            text += ListSeparator;
        }
        text += c.kind;
        previous = c;
        run = 1;
    }
    appendRunLength(text, run);
    text.append(LineEnd);
}

}  // namespace

std::u32string chikan(const Position& p, Square square, bool star) {
    std::u32string text;
    appendCell(text, p, square, star);
    return text;
}

std::u32string getkoma(const PieceBox& box, Side side) {
    std::u32string text;
    appendCaptured(text, box, side, side == Side::White);
    return text;
}

// The lines are written for White's side: each letter stands for its column, which is
// another file when the board is turned.
void appendFileLetters(std::u32string& text, std::u32string_view letters, bool flipped) {
    for (const char32_t c : letters)
        text += c >= U'a' && c <= U'h' ? squareAt(Place{int(c - U'a'), 0}, flipped).fileLetter() : c;
    text.append(LineEnd);
}

// The eight rank lines and the separators between them, each with its rank digit and legend
// when those are chosen.
void appendRanks(std::u32string& text, const Position& p, const Options& options) {
    const bool coordinates = options.coordinates != CoordinateStyle::None;
    const bool flipped = options.flipped;
    for (int row = 0; row < 8; ++row) {
        const int rank = squareAt(Place{0, row}, flipped).rank();
        const auto& legend = Legend[static_cast<std::size_t>(row)];
        text += CellSeparator;
        for (int column = 0; column < 8; ++column)
            appendCell(text, p, squareAt(Place{column, row}, flipped), options.star);
        if (coordinates) {
            text += U' ';
            text += static_cast<char32_t>(U'0' + rank);
        }
        if (options.legendTemplate) text.append(legend[0]);
        text.append(LineEnd);
        if (row == 7) break;

        text.append(RankSeparator);
        // Only the separators below the top five rows carry the space; diagrams have always looked so.
        if (coordinates && row <= 4) text += IdeographicSpace;
        if (options.legendTemplate) text.append(legend[1]);
        text.append(LineEnd);
    }
}

std::u32string Banout(const Position& p, const Options& options) {
    const bool coordinates = options.coordinates != CoordinateStyle::None;
    std::u32string text;
    text.reserve(BoardTextCapacity + (options.captured ? 3 * p.box.size() : 0));

    // The side drawn at the top has its captured-piece line above the board.
    const bool flipped = options.flipped;
    const Side top = flipped ? Side::White : Side::Black;
    if (options.captured) appendCaptured(text, p.box, top, false);
    for (const FileLetterLine& line : FileLetterLines)
        if (has(options.coordinates, line.style)) appendFileLetters(text, line.text, flipped);
    // Without it nothing would tell a reader that the board is turned.
    if (flipped && !coordinates) appendFileLetters(text, FileLetterLines[0].text, flipped);
    text.append(TopBorder).append(LineEnd);
    appendRanks(text, p, options);
    text.append(BottomBorder).append(LineEnd);
    if (options.captured) appendCaptured(text, p.box, ~top, true);
    if (options.sideToMove) {
        // On a line of its own, even after White's captured-piece line, which has no line end when empty.
        if (!text.ends_with(LineEnd)) text.append(LineEnd);
        text.append(p.toMove == Side::White ? WhiteToMove : BlackToMove).append(LineEnd);
    }
    return text;
}

}  // namespace pelmo
