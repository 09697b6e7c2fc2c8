#include "diagram/reader.h"

#include <algorithm>
#include <vector>

#include "diagram/format.h"
#include "position/orientation.h"

namespace pelmo {

namespace {

using namespace glyph;
using namespace diagramGlyph;

// Diagrams typed by hand often use the fullwidth vertical line for the separator.
constexpr char32_t FullwidthSeparator = U'｜';
// A separator opens a cell only when one of these follows it; anything else is table text.
constexpr std::u32string_view LeadCharacters = U"▼△★☆◆◇▲▽＿";

bool isSeparator(char32_t c) { return c == CellSeparator || c == FullwidthSeparator; }
bool isLead(char32_t c) { return LeadCharacters.find(c) != std::u32string_view::npos; }

// Stars and the other common triangles name a side.
char32_t readMarker(char32_t c) {
    switch (c) {
        case BlackStar:
        case BlackFilled: return Black;
        case WhiteStar:
        case U'▽': return White;
        default: return c;
    }
}

// Kanji that other boards use for three of the kinds.
char32_t readKind(char32_t c) {
    switch (c) {
        case U'卒': return Pawn;
        case U'僧': return Bishop;
        case U'城': return Rook;
        default: return c;
    }
}

constexpr bool isBlank(char32_t c) { return c == U' ' || c == U'\t' || c == U'　'; }

// The lines of a text, without their line ends.
template <typename Visit>
void forEachLine(std::u32string_view text, Visit visit) {
    while (true) {
        const std::size_t end = std::min(text.size(), text.find_first_of(U"\r\n"));
        if (!visit(text.substr(0, end)) || end == text.size()) return;
        text.remove_prefix(end + 1);
    }
}

bool isCellStart(std::u32string_view text, std::size_t at) {
    return isSeparator(text[at]) && at + 1 < text.size() && isLead(text[at + 1]);
}

// What the diagram's coordinates say of the side it is seen from.
struct SideHints {
    bool black = false;
    bool white = false;
    bool unclear = false;

    void add(bool fromBlack) { (fromBlack ? black : white) = true; }
};

// A line above the board that names the files, spaces left out: a to h from White's side.
void readLetterLine(std::u32string_view line, SideHints& hints) {
    std::u32string letters;
    for (const char32_t c : line)
        if (c != U' ' && c != U'　') letters += c;
    if (letters == U"hgfedcba" || letters == U"abcdefgh") hints.add(letters.front() == U'h');
}

// The rank digit after a rank line's last separator, 0 when there is none.
int rankDigit(std::u32string_view line) {
    const std::u32string_view rest = line.substr(line.find_last_of(U"│｜") + 1);
    if (rest.size() < 2 || rest[0] != U' ' || rest[1] < U'1' || rest[1] > U'8') return 0;
    return rest.size() == 2 || rest[2] < U'0' || rest[2] > U'9' ? int(rest[1] - U'0') : 0;
}

// Rank digits that run 1, 2, 3 ... down the board are Black's side; 8, 7, 6 ... White's.
void readRankDigits(const std::vector<int>& digits, SideHints& hints) {
    if (std::ranges::all_of(digits, [](int d) { return d == 0; })) return;
    bool up = true, down = true;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        up = up && digits[i] == int(i) + 1;
        down = down && digits[i] == 8 - int(i);
    }
    if (up || down)
        hints.add(up);
    else
        hints.unclear = true;
}

// A diagram is turned only when its coordinates say Black's side and nothing in them says
// otherwise: a letter line above the board (h to a) and the digits of its eight rank lines.
bool seenFromBlack(std::u32string_view text) {
    SideHints hints;
    std::vector<int> digits;
    forEachLine(text, [&](std::u32string_view line) {
        std::size_t first = 0;
        while (first < line.size() && !isCellStart(line, first)) ++first;
        if (first < line.size())
            digits.push_back(rankDigit(line));
        else if (digits.empty())
            readLetterLine(line, hints);
        return digits.size() < 8;
    });
    readRankDigits(digits, hints);
    return hints.black && !hints.white && !hints.unclear;
}

}  // namespace

std::optional<Side> sideToMoveLine(std::u32string_view text) {
    std::optional<Side> side;
    forEachLine(text, [&](std::u32string_view line) {
        while (!line.empty() && isBlank(line.front())) line.remove_prefix(1);
        while (!line.empty() && isBlank(line.back())) line.remove_suffix(1);
        if (line == WhiteToMove || line == WhiteToPlay)
            side = Side::White;
        else if (line == BlackToMove || line == BlackToPlay)
            side = Side::Black;
        return true;
    });
    return side;
}

Cell chikan2(std::u32string_view kom) {
    // A lone "＿" is how an empty square is often typed by hand.
    if (kom.empty() || kom == EmptyCell || kom == EmptyCell.substr(1)) return {};
    const char32_t marker = readMarker(kom.front());
    // Marker 0 is how a Cell says empty, so a NUL lead cannot be held as a piece.
    if (marker == 0) return {};
    return {marker, readKind(kom.back())};
}

std::optional<Position> Banin(std::u32string_view text, const Position& onto) {
    const auto end = text.end();
    auto separator = std::find_if(text.begin(), end, isSeparator);
    if (separator == end) return std::nullopt;

    Position p = onto;
    const bool flipped = seenFromBlack(text);
    int cells = 0;
    while (separator != end && cells < Square::Count) {
        const auto lead = separator + 1;
        if (lead == end || !isLead(*lead)) {
            separator = std::find_if(lead, end, isSeparator);
            continue;
        }
        // A separator always closes the cell before it, so a typed "＿│" is one empty
        // square and its "│" still opens the next cell.
        auto cellEnd = lead + 1;
        if (cellEnd != end && !isSeparator(*cellEnd)) ++cellEnd;
        // In reading order: a8 to h1, or seen from Black's side h1 to a8.
        p.ban[squareAt(Place{cells % 8, cells / 8}, flipped)] = chikan2(std::u32string_view(lead, cellEnd));
        ++cells;
        separator = std::find_if(cellEnd, end, isSeparator);
    }
    if (const std::optional<Side> side = sideToMoveLine(text)) p.toMove = *side;
    // A diagram says nothing of castling or en passant: the board has every right it allows.
    p.castling = allowedCastling(p.ban);
    p.enPassant.reset();
    p.box.clear();
    komacheck(p);
    return p;
}

bool holdsCell(std::u32string_view text) {
    const auto end = text.end();
    for (auto s = std::find_if(text.begin(), end, isSeparator); s != end; s = std::find_if(s + 1, end, isSeparator))
        if (s + 1 != end && isLead(s[1])) return true;
    return false;
}

}  // namespace pelmo
