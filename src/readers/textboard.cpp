#include "readers/textboard.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "position/orientation.h"

namespace pelmo {

namespace {

using namespace glyph;

// What one rank line of a board holds, files left to right as printed.
enum class Family { Letters, Box, Font };
struct Row {
    std::array<Cell, 8> cells{};
    int label = 0;  // the rank digit printed beside it, 0 when none
    Family family = Family::Letters;
};

enum class LineKind { Other, Rank, Rule, Files, FilesReversed };
struct Line {
    std::size_t at = 0;
    std::u32string_view text;
    LineKind kind = LineKind::Other;
    Row row;
};

// No rank line of any form is longer; longer lines are passed over unread.
constexpr std::size_t LongestRankLine = 120;

constexpr std::u32string_view Letters = U"KQRBNP";
constexpr std::array<char32_t, 6> Kinds = {King, Queen, Rook, Bishop, Knight, Pawn};
constexpr std::u32string_view EmptyMarks = U".-*·⭘_";
// A chess font draws each piece on a light and on a dark square: White's on light, then on dark,
// then Black's on light and on dark, each in the order of `Letters`.
constexpr std::u32string_view FontPieces = U"kqrbnpKQRBNPlwtvmoLWTVMO";
constexpr std::u32string_view FontEmpty = U"*+ ";

constexpr bool isBlank(char32_t c) { return c == U' ' || c == U'\t' || c == U'　'; }

std::u32string_view trimmed(std::u32string_view s) {
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
    return s;
}

Cell piece(std::size_t kind, bool black) { return {black ? Black : White, Kinds[kind]}; }

// A square written as one character: a letter, a figurine (White's U+2654 to U+2659, Black's
// U+265A to U+265F, king to pawn) or an empty mark. Nothing when it is none of these.
std::optional<Cell> squareOf(char32_t c) {
    if (EmptyMarks.find(c) != std::u32string_view::npos) return Cell{};
    if (const std::size_t k = Letters.find(c); k != std::u32string_view::npos) return piece(k, false);
    if (c >= U'a' && c <= U'z')
        if (const std::size_t k = Letters.find(c - U'a' + U'A'); k != std::u32string_view::npos) return piece(k, true);
    constexpr std::array<char32_t, 6> FigurineKinds = {King, Queen, Rook, Bishop, Knight, Pawn};
    if (c >= U'♔' && c <= U'♟') {
        const unsigned i = static_cast<unsigned>(c - U'♔');
        return Cell{i < 6 ? White : Black, FigurineKinds[i % 6]};
    }
    return std::nullopt;
}

// A square three characters wide: "<R>" Black's, "-R-" White's, " . " an empty dark square and
// "   " an empty light one.
std::optional<Cell> bracketedSquare(std::u32string_view s) {
    if (s.size() != 3) return std::nullopt;
    if (s == U" . " || s == U"   ") return Cell{};
    const bool black = s[0] == U'<' && s[2] == U'>';
    if (!black && !(s[0] == U'-' && s[2] == U'-')) return std::nullopt;
    const std::size_t k = Letters.find(s[1] >= U'a' && s[1] <= U'z' ? s[1] - U'a' + U'A' : s[1]);
    if (k == std::u32string_view::npos) return std::nullopt;
    return piece(k, black);
}

// A rank digit standing alone at one end of a line, taken off it.
int takeLabel(std::u32string_view& s, bool atEnd) {
    s = trimmed(s);
    if (s.size() < 2) return 0;
    const char32_t digit = atEnd ? s.back() : s.front();
    const char32_t next = atEnd ? s[s.size() - 2] : s[1];
    if (digit < U'1' || digit > U'8' || !isBlank(next)) return 0;
    s = atEnd ? s.substr(0, s.size() - 1) : s.substr(1);
    return static_cast<int>(digit - U'0');
}

// What stands outside a box's bars: nothing, or a rank digit (-1 for anything else).
int outsideLabel(std::u32string_view s) {
    s = trimmed(s);
    if (s.empty()) return 0;
    return s.size() == 1 && s[0] >= U'1' && s[0] <= U'8' ? static_cast<int>(s[0] - U'0') : -1;
}

std::optional<Cell> boxSquare(std::u32string_view cell) {
    const std::u32string_view inner = trimmed(cell);
    if (inner.empty()) return Cell{};
    return inner.size() == 1 ? squareOf(inner[0]) : bracketedSquare(cell);
}

// "8 | r | n | ... |": the cells between the first and the last bar, a rank digit outside them.
std::optional<Row> boxRow(std::u32string_view line) {
    const std::size_t first = line.find(U'|'), last = line.rfind(U'|');
    const int before = outsideLabel(line.substr(0, first)), after = outsideLabel(line.substr(last + 1));
    if (first == last || before < 0 || after < 0) return std::nullopt;
    Row row{{}, before ? before : after, Family::Box};
    std::u32string_view cells = line.substr(first + 1, last - first - 1);
    for (std::size_t i = 0; i < 8; ++i) {
        const std::size_t bar = cells.find(U'|');
        if ((bar == std::u32string_view::npos) != (i == 7)) return std::nullopt;
        const std::optional<Cell> square = boxSquare(cells.substr(0, bar));
        if (!square) return std::nullopt;
        row.cells[i] = *square;
        if (bar != std::u32string_view::npos) cells.remove_prefix(bar + 1);
    }
    return row;
}

// "<R><N> . -Q-" and the like, squares three characters wide. An empty light square is three
// blanks, so where the first square starts comes from the first mark: at most two blanks stand
// between the rank digit (or the line's start) and the board.
std::optional<Row> bracketedRow(std::u32string_view line, int label) {
    std::size_t mark = 0;
    while (mark < line.size() && isBlank(line[mark])) ++mark;
    if (mark == line.size() || (line[mark] == U'.' && mark == 0)) return std::nullopt;
    line.remove_prefix((line[mark] == U'.' ? mark - 1 : mark) % 3);
    while (!line.empty() && isBlank(line.back())) line.remove_suffix(1);
    if (line.size() > 24) return std::nullopt;
    const std::u32string padded = std::u32string(line) + std::u32string(24 - line.size(), U' ');
    Row row{{}, label, Family::Letters};
    for (std::size_t i = 0; i < 8; ++i) {
        const std::optional<Cell> square = bracketedSquare(std::u32string_view(padded).substr(3 * i, 3));
        if (!square) return std::nullopt;
        row.cells[i] = *square;
    }
    return row;
}

// Eight squares of one character each, blanks between them or not.
std::optional<Row> oneCharacterRow(std::u32string_view body, int label) {
    Row row{{}, label, Family::Letters};
    std::size_t n = 0;
    for (const char32_t c : body) {
        if (isBlank(c)) continue;
        const std::optional<Cell> square = n < 8 ? squareOf(c) : std::nullopt;
        if (!square) return std::nullopt;
        row.cells[n++] = *square;
    }
    if (n != 8) return std::nullopt;
    return row;
}

// A rank line without bars: a rank digit at either end, squares of one character or three.
std::optional<Row> letterRow(std::u32string_view line) {
    std::u32string_view body = line;
    int label = takeLabel(body, false);
    const bool labelFirst = label != 0;
    if (!labelFirst) label = takeLabel(body, true);
    if (body.empty()) return std::nullopt;
    if (std::optional<Row> row = oneCharacterRow(body, label)) return row;
    // The bracketed form counts the blanks before its first square, so they stay.
    constexpr std::u32string_view Blanks = U" \t　";
    const std::u32string_view squares = labelFirst ? line.substr(line.find_first_not_of(Blanks) + 1)
                                        : label    ? line.substr(0, line.find_last_not_of(Blanks))
                                                   : line;
    return bracketedRow(squares, label);
}

// "$tMvWlVmT%": a chess font's rank between the frame's left and right edges.
std::optional<Row> fontRow(std::u32string_view line) {
    line = trimmed(line);
    if (line.size() != 10 || line.front() != U'$' || line.back() != U'%') return std::nullopt;
    Row row{{}, 0, Family::Font};
    for (std::size_t i = 0; i < 8; ++i) {
        const char32_t c = line[i + 1];
        if (FontEmpty.find(c) != std::u32string_view::npos) continue;
        const std::size_t k = FontPieces.find(c);
        if (k == std::u32string_view::npos) return std::nullopt;
        row.cells[i] = piece(k % 6, k >= 12);
    }
    return row;
}

// A line that frames or divides ranks: "+---+---+", "-------", a chess font's top and bottom.
bool isRule(std::u32string_view line) {
    line = trimmed(line);
    if (line.empty()) return false;
    const bool box = line.find_first_not_of(U"+-=| ") == std::u32string_view::npos && line.find(U'-') != line.npos;
    const bool font = line.find_first_not_of(U"!\"#/()") == std::u32string_view::npos && line.size() >= 8;
    return box || font;
}

// Whether the line names the files a to h (1), h to a (-1), or is something else (0).
int fileOrder(std::u32string_view line) {
    std::array<char32_t, 8> letters{};
    std::size_t n = 0;
    for (const char32_t c : line) {
        if (isBlank(c) || c == U'|') continue;
        if (n == 8) return 0;
        letters[n++] = c >= U'A' && c <= U'Z' ? c - U'A' + U'a' : c;
    }
    const std::u32string_view read(letters.data(), n);
    return read == U"abcdefgh" ? 1 : read == U"hgfedcba" ? -1 : 0;
}

LineKind classify(std::u32string_view line, Row& row) {
    if (line.size() > LongestRankLine) return LineKind::Other;
    if (const int order = fileOrder(line)) return order > 0 ? LineKind::Files : LineKind::FilesReversed;
    if (isRule(line)) return LineKind::Rule;
    std::optional<Row> read = fontRow(line);
    if (!read) read = line.find(U'|') != line.npos ? boxRow(line) : letterRow(line);
    if (!read) return LineKind::Other;
    row = *read;
    return LineKind::Rank;
}

// The lines that can be part of a board, each with its number in the text; the rest are left
// out, so that prose costs one look at each line.
struct Lines {
    std::vector<Line> lines;
    std::vector<std::size_t> numbers;
    std::vector<std::size_t> ends;  // where each line ends in the text

    bool follows(std::size_t i) const { return i > 0 && numbers[i] == numbers[i - 1] + 1; }
};

Lines boardLinesOf(std::u32string_view text) {
    Lines found;
    std::size_t at = 0, number = 0;
    while (at <= text.size()) {
        const std::size_t end = std::min(text.size(), text.find_first_of(U"\r\n", at));
        Line line{at, text.substr(at, end - at), LineKind::Other, {}};
        line.kind = classify(line.text, line.row);
        if (line.kind != LineKind::Other) {
            found.lines.push_back(line);
            found.numbers.push_back(number);
            found.ends.push_back(end);
        }
        at = end + (text.substr(end).starts_with(U"\r\n") ? 2 : 1);
        ++number;
    }
    return found;
}

// The fields on a "Fen:" line among the few lines after a board, as an engine prints them.
std::optional<FenFields> fenLineAfter(std::u32string_view text, std::size_t from) {
    for (int lines = 0; lines < 5 && from < text.size(); ++lines) {
        const std::size_t end = std::min(text.size(), text.find(U'\n', from + 1));
        std::u32string_view line = text.substr(from, end - from);
        while (!line.empty() && (line.front() == U'\n' || line.front() == U'\r')) line.remove_prefix(1);
        line = trimmed(line);
        if (line.starts_with(U"Fen:") || line.starts_with(U"FEN:")) return findFen(line.substr(4));
        from = end;
    }
    return std::nullopt;
}

bool isBoardLine(const Lines& l, std::size_t i, LineKind kind) { return i < l.lines.size() && l.lines[i].kind == kind; }

// The index past the eighth rank line from `first`, when the lines from there are eight rank
// lines of one form with only rules between them, and no ninth rank line before or after.
std::optional<std::size_t> boardEnd(const Lines& l, std::size_t first) {
    std::size_t before = first;
    while (before > 0 && l.follows(before) && isBoardLine(l, before - 1, LineKind::Rule)) --before;
    if (before > 0 && l.follows(before) && isBoardLine(l, before - 1, LineKind::Rank)) return std::nullopt;
    int ranks = 0;
    std::size_t i = first;
    for (; ranks < 8; ++i) {
        if (i >= l.lines.size() || (i > first && !l.follows(i))) return std::nullopt;
        if (l.lines[i].kind == LineKind::Rule) continue;
        if (l.lines[i].kind != LineKind::Rank || l.lines[i].row.family != l.lines[first].row.family)
            return std::nullopt;
        ++ranks;
    }
    std::size_t after = i;
    while (after < l.lines.size() && l.follows(after) && l.lines[after].kind == LineKind::Rule) ++after;
    if (after < l.lines.size() && l.follows(after) && l.lines[after].kind == LineKind::Rank) return std::nullopt;
    return i;
}

// Seen from Black's side: the first rank line is rank 1, or the file letters just above or below
// the board, past its rules, run from h to a.
bool seenFromBlack(const Lines& l, std::size_t first, std::size_t end) {
    if (l.lines[first].row.label == 1) return true;
    std::size_t i = first;
    while (i > 0 && l.follows(i) && l.lines[i - 1].kind == LineKind::Rule) --i;
    if (i > 0 && l.follows(i) && l.lines[i - 1].kind == LineKind::FilesReversed) return true;
    for (i = end; i < l.lines.size() && l.follows(i); ++i) {
        if (l.lines[i].kind == LineKind::FilesReversed) return true;
        if (l.lines[i].kind != LineKind::Rule) break;
    }
    return false;
}

Found boardAt(std::u32string_view text, const Lines& l, std::size_t first, std::size_t end) {
    if (std::optional<FenFields> fen = fenLineAfter(text, l.ends[end - 1])) {
        fen->at = l.lines[first].at;
        return Found{*fen, true, {}};
    }
    const bool flipped = seenFromBlack(l, first, end);
    Found found{{}, false, {}};
    found.fields.at = l.lines[first].at;
    int row = 0;
    for (std::size_t i = first; i < end; ++i) {
        if (l.lines[i].kind != LineKind::Rank) continue;
        for (int column = 0; column < 8; ++column)
            found.fields.ban[squareAt({column, row}, flipped)] = l.lines[i].row.cells[static_cast<std::size_t>(column)];
        ++row;
    }
    return found;
}

}  // namespace

std::optional<Found> findTextBoard(std::u32string_view text) {
    const Lines lines = boardLinesOf(text);
    for (std::size_t i = 0; i < lines.lines.size(); ++i)
        if (lines.lines[i].kind == LineKind::Rank)
            if (const std::optional<std::size_t> end = boardEnd(lines, i)) return boardAt(text, lines, i, *end);
    return std::nullopt;
}

}  // namespace pelmo
