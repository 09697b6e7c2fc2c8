#include "readers/game.h"

#include <string>

#include "rules/board.h"
#include "rules/rules.h"
#include "rules/san.h"

namespace pelmo {

namespace {

constexpr std::size_t npos = std::u32string_view::npos;

enum class TokenKind { End, Word, Number, Result, Tag };
struct Token {
    TokenKind kind = TokenKind::End;
    std::u32string_view text;
    std::size_t at = 0;
    int number = 0;      // of a move number
    bool black = false;  // a move number with "..."
};

constexpr bool isBlank(char32_t c) { return c == U' ' || c == U'\t' || c == U'\r' || c == U'\n' || c == U'　'; }
constexpr bool isDigit(char32_t c) { return c >= U'0' && c <= U'9'; }
constexpr bool isDelimiter(char32_t c) {
    switch (c) {
        case U'{':
        case U'}':
        case U'(':
        case U')':
        case U';':
        case U'[':
        case U']': return true;
        default: return isBlank(c);
    }
}

// Just past the first `c` from `at`, or the end of the text.
std::size_t past(std::u32string_view text, char32_t c, std::size_t at) {
    const std::size_t found = text.find(c, at);
    return found == npos ? text.size() : found + 1;
}

// Past a comment in braces, a variation in parentheses (nested, and with comments inside) or a
// comment to the end of the line; `at` is on its first character.
std::size_t skipAside(std::u32string_view text, std::size_t at) {
    if (text[at] == U'{') return past(text, U'}', at);
    if (text[at] == U';') return std::min(text.size(), text.find(U'\n', at));
    int depth = 0;
    for (; at < text.size(); ++at) {
        if (text[at] == U'{') at = text.find(U'}', at);
        if (at == npos) break;
        if (text[at] == U'(') ++depth;
        if (text[at] == U')' && --depth == 0) return at + 1;
    }
    return text.size();
}

bool isResult(std::u32string_view w) {
    return w == U"1-0" || w == U"0-1" || w == U"1/2-1/2" || w == U"½-½" || w == U"*";
}

// The next token of a game score at or after `at`, past blanks, comments, variations and NAGs.
Token nextToken(std::u32string_view text, std::size_t& at) {
    while (at < text.size()) {
        const char32_t c = text[at];
        if (isBlank(c) || c == U')' || c == U'}' || c == U']') {
            ++at;
        } else if (c == U'{' || c == U'(' || c == U';') {
            at = skipAside(text, at);
        } else if (c == U'$') {  // a NAG
            for (++at; at < text.size() && isDigit(text[at]);) ++at;
        } else if (c == U'[') {
            const std::size_t end = past(text, U']', at);
            Token tag{TokenKind::Tag, text.substr(at, end - at), at};
            at = end;
            return tag;
        } else {
            break;
        }
    }
    if (at >= text.size()) return {};
    const std::size_t start = at;
    while (at < text.size() && !isDelimiter(text[at])) ++at;
    std::u32string_view word = text.substr(start, at - start);
    std::size_t digits = 0;
    while (digits < word.size() && isDigit(word[digits])) ++digits;
    // Move numbers past four digits are no game's.
    if (digits > 0 && digits <= 4 && digits < word.size() && word[digits] == U'.') {
        Token number{TokenKind::Number, word.substr(0, digits), start};
        for (std::size_t i = 0; i < digits; ++i) number.number = 10 * number.number + static_cast<int>(word[i] - U'0');
        std::size_t dots = digits;
        while (dots < word.size() && word[dots] == U'.') ++dots;
        number.black = dots - digits >= 2;
        at = start + dots;  // "1.e4": the move follows without a blank
        return number;
    }
    if (isResult(word)) return {TokenKind::Result, word, start};
    return {TokenKind::Word, word, start};
}

// Marks that stand apart from their move: "!?", "+-", "e.p." and the like.
bool isAnnotation(std::u32string_view w) { return w == U"e.p." || w.find_first_not_of(U"!?+-=/∞±∓") == npos; }

// Whether a word that is no move was meant as one: a piece's letter and a file or capture, a
// file and a digit, or castling.
bool looksLikeMove(std::u32string_view w) {
    if (w.starts_with(U"O-O") || w.starts_with(U"0-0") || w.size() < 2) return true;
    const bool file = w[1] >= U'a' && w[1] <= U'h';
    if (std::u32string_view(U"KQRBN").find(w[0]) != npos) return file || w[1] == U'x';
    return w[0] >= U'a' && w[0] <= U'h' && (isDigit(w[1]) || w[1] == U'x');
}

Found foundAt(const Position& p, std::size_t at) {
    return Found{FenFields{p.ban, p.toMove, p.castling, p.enPassant, at}, true, {}};
}

Found unplayable(std::size_t at, int number, Side side, std::u32string_view move) {
    const std::string n = std::to_string(number);
    Found found{FenFields{}, true, std::u32string(n.begin(), n.end())};
    found.fields.at = at;
    found.unplayable.append(side == Side::White ? U". " : U"... ").append(move);
    return found;
}

// How a score's moves are held to: in a text that is nothing but moves, a word that is no move
// means it is no game; after a game, prose may follow.
enum class Strictness { WholeText, ProseMayFollow };

// The position after the main line from `at`, played on `p`; the game was found at `gameAt`.
std::optional<Found> playMoves(std::u32string_view text, std::size_t at, Position p, std::size_t gameAt,
                               Strictness strictness) {
    // Each move is read on the generator's board, kept in step, rather than on one made anew from the position.
    std::optional<rules::Board> board = rules::boardOf(p);
    int number = 1;
    for (Token t = nextToken(text, at); t.kind != TokenKind::End && t.kind != TokenKind::Result;
         t = nextToken(text, at)) {
        if (t.kind == TokenKind::Number) number = t.number;
        if (t.kind != TokenKind::Word || isAnnotation(t.text)) continue;
        const rules::PackedReading read =
            board ? rules::readMove(*board, t.text) : rules::PackedReading{0, rules::readMove(p, t.text).error};
        if (read.error != rules::MoveError::None) {
            if (read.error == rules::MoveError::Unreadable && strictness == Strictness::WholeText) return std::nullopt;
            if (read.error == rules::MoveError::Unreadable && !looksLikeMove(t.text)) break;
            return unplayable(gameAt, number, p.toMove, t.text);
        }
        rules::play(p, rules::unpack(read.move));
        rules::make(*board, read.move);
        if (p.toMove == Side::White) ++number;
    }
    return foundAt(p, gameAt);
}

Position initialPosition() {
    Position p;
    Init(p);
    return p;
}

// A tag pair's value: [Name "value"].
std::u32string_view tagValue(std::u32string_view tag) {
    const std::size_t open = tag.find(U'"'), close = tag.rfind(U'"');
    return open == npos || close <= open ? std::u32string_view() : tag.substr(open + 1, close - open - 1);
}

bool isTagPair(std::u32string_view tag) {
    std::size_t i = 1;
    while (i < tag.size() && ((tag[i] >= U'A' && tag[i] <= U'Z') || (tag[i] >= U'a' && tag[i] <= U'z'))) ++i;
    return i > 1 && i + 1 < tag.size() && isBlank(tag[i]) && tag.find(U'"', i) != npos && tag.ends_with(U']');
}

// A PGN game from its first tag pair: its [FEN] and [SetUp] give where it starts.
std::optional<Found> taggedGame(std::u32string_view text) {
    for (std::size_t at = text.find(U'['); at != npos; at = text.find(U'[', at + 1)) {
        std::size_t next = at;
        Token tag = nextToken(text, next);
        if (!isTagPair(tag.text)) continue;
        std::optional<FenFields> fen;
        bool setUp = true;
        for (std::size_t after = next; tag.kind == TokenKind::Tag && isTagPair(tag.text);
             tag = nextToken(text, after)) {
            next = after;
            if (tag.text.starts_with(U"[FEN ")) fen = findFen(tagValue(tag.text));
            if (tag.text.starts_with(U"[SetUp ")) setUp = tagValue(tag.text) != U"0";
        }
        const Position start = fen && setUp ? withFields(Position{}, *fen) : initialPosition();
        return playMoves(text, next, start, at, Strictness::ProseMayFollow);
    }
    return std::nullopt;
}

// "position startpos moves e2e4 ..." or "position fen <FEN> moves ...", on one line.
std::optional<Found> engineGame(std::u32string_view text) {
    const std::size_t at = text.find(U"position ");
    if (at == npos) return std::nullopt;
    const std::u32string_view line = text.substr(at, text.find(U'\n', at) - at);
    const std::size_t moves = line.find(U" moves ");
    const std::u32string_view setUp = line.substr(9, moves == npos ? npos : moves - 9);
    std::optional<Position> start;
    if (setUp.starts_with(U"startpos")) start = initialPosition();
    if (setUp.starts_with(U"fen "))
        if (const std::optional<FenFields> fen = findFen(setUp)) start = withFields(Position{}, *fen);
    if (!start) return std::nullopt;
    if (moves == npos) return foundAt(*start, at);
    return playMoves(line, moves + 7, *start, at, Strictness::WholeText);
}

// A score that starts with "1." and a first move that can be played.
std::optional<Found> numberedGame(std::u32string_view text) {
    const Position start = initialPosition();
    for (std::size_t at = text.find(U"1."); at != npos; at = text.find(U"1.", at + 1)) {
        if ((at > 0 && isDigit(text[at - 1])) || (at + 2 < text.size() && isDigit(text[at + 2]))) continue;
        std::size_t next = at;
        nextToken(text, next);
        std::size_t afterMove = next;
        const Token first = nextToken(text, afterMove);
        if (first.kind == TokenKind::Word && rules::readMove(start, first.text).move)
            return playMoves(text, at, start, at, Strictness::ProseMayFollow);
    }
    return std::nullopt;
}

}  // namespace

std::optional<Found> findGame(std::u32string_view text) {
    std::optional<Found> first;
    for (const auto find : {taggedGame, engineGame, numberedGame}) {
        std::optional<Found> found = find(text);
        if (found && (!first || found->fields.at < first->fields.at)) first = std::move(found);
    }
    if (first) return first;
    std::size_t at = 0;
    if (nextToken(text, at).kind != TokenKind::Word) return std::nullopt;
    return playMoves(text, 0, initialPosition(), 0, Strictness::WholeText);
}

}  // namespace pelmo
