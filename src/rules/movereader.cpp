#include <algorithm>
#include <cstdlib>

#include "rules/board.h"
#include "rules/movegen.h"
#include "rules/san.h"

namespace pelmo::rules {

namespace {

// No way of writing a move, annotations included, comes near this; longer texts are not read.
constexpr std::size_t LongestMoveText = 32;

// What a move text says, each part as far as it is written.
struct Written {
    Kind piece = Kind::None;         // a named piece; nothing: a pawn, or any piece from a full square
    int fromFile = 0, fromRank = 0;  // 1 to 8, or 0
    bool capture = false;
    int to = -1;
    Kind promotion = Kind::None;
    int castling = 0;  // 1 king side, 2 queen side
};

bool isSpace(char32_t c) { return c == U' ' || c == U'\t' || c == U'\r' || c == U'\n' || c == U'\u3000'; }

// The text without surrounding blanks, check and mate marks, "!" and "?", and "e.p.".
std::u32string_view bare(std::u32string_view text) {
    for (bool trimmed = true; trimmed;) {
        const std::size_t before = text.size();
        while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
        while (!text.empty() &&
               (isSpace(text.back()) || std::u32string_view(U"+#!?").find(text.back()) != std::u32string_view::npos))
            text.remove_suffix(1);
        if (text.ends_with(U"e.p.")) text.remove_suffix(4);
        trimmed = text.size() != before;
    }
    return text;
}

// "O-O" or "O-O-O", written with capital O, small o or zero, the same throughout.
int castlingOf(std::u32string_view text) {
    if (text.empty() || std::u32string_view(U"Oo0").find(text.front()) == std::u32string_view::npos) return 0;
    const char32_t o = text.front();
    if (text == std::u32string{o, U'-', o}) return 1;
    if (text == std::u32string{o, U'-', o, U'-', o}) return 2;
    return 0;
}

Kind pieceOfLetter(char32_t c) {
    const std::size_t at = std::u32string_view(U"PNBRQK").find(c);
    return at == std::u32string_view::npos ? Kind::None : static_cast<Kind>(at);
}

Kind promotionOfLetter(char32_t c) {
    const std::size_t at = std::u32string_view(U"nbrqNBRQ").find(c);
    return at == std::u32string_view::npos ? Kind::None : static_cast<Kind>(at % 4 + 1);
}

bool isFile(char32_t c) { return c >= U'a' && c <= U'h'; }
bool isRank(char32_t c) { return c >= U'1' && c <= U'8'; }

// The promotion letter and the destination square, read off the end of `text`.
bool readEnd(std::u32string_view& text, Written& w) {
    if (text.size() >= 2 && (isRank(text[text.size() - 2]) || text[text.size() - 2] == U'=')) {
        w.promotion = promotionOfLetter(text.back());
        if (w.promotion != Kind::None) text.remove_suffix(text[text.size() - 2] == U'=' ? 2 : 1);
    }
    if (text.size() < 2 || !isFile(text[text.size() - 2]) || !isRank(text.back())) return false;
    w.to = (text.back() - U'1') * 8 + static_cast<int>(text[text.size() - 2] - U'a');
    text.remove_suffix(2);
    return true;
}

// Between the piece and the destination: the file, rank or square it came from, then "x" or "-".
bool readMiddle(std::u32string_view text, Written& w) {
    if (!text.empty() && isFile(text.front())) {
        w.fromFile = static_cast<int>(text.front() - U'a') + 1;
        text.remove_prefix(1);
    }
    if (!text.empty() && isRank(text.front())) {
        w.fromRank = static_cast<int>(text.front() - U'0');
        text.remove_prefix(1);
    }
    if (text == U"x" || text == U":") w.capture = true;
    const bool dash = text == U"-" && w.fromFile && w.fromRank;
    return text.empty() || w.capture || dash;
}

std::optional<Written> parse(std::u32string_view text) {
    Written w;
    if ((w.castling = castlingOf(text))) return w;
    if (!text.empty() && (w.piece = pieceOfLetter(text.front())) != Kind::None) text.remove_prefix(1);
    if (!readEnd(text, w) || !readMiddle(text, w)) return std::nullopt;
    return w;
}

bool fits(const Board& b, const Written& w, PackedMove m) {
    const int from = fromOf(m);
    const bool castling = b.kindAt(from) == Kind::King && std::abs(toOf(m) - from) == 2;
    if (w.castling) return castling && (toOf(m) > from) == (w.castling == 1);
    const bool fromSquare = w.fromFile && w.fromRank;
    const Kind kind = b.kindAt(from);
    if (toOf(m) != w.to || (castling && !fromSquare)) return false;
    if (w.piece != Kind::None ? kind != w.piece : !fromSquare && kind != Kind::Pawn) return false;
    if ((w.fromFile && from % 8 + 1 != w.fromFile) || (w.fromRank && from / 8 + 1 != w.fromRank)) return false;
    const bool capture = b.kindAt(toOf(m)) != Kind::None || (kind == Kind::Pawn && toOf(m) == b.enPassant);
    if (w.capture && !capture) return false;
    return w.promotion == Kind::None || promotionOf(m) == w.promotion;
}

std::optional<Written> written(std::u32string_view text) {
    text = bare(text);
    return text.size() <= LongestMoveText ? parse(text) : std::nullopt;
}

PackedReading readWritten(const Board& b, const Written& w) {
    MoveList legal;
    // Only the moves that could fit are made: checking the others for legality is most of the work.
    generateLegal(b, legal, w.castling ? ~Bitboard{0} : bits::bit(w.to));
    const auto fitting = [&](PackedMove m) { return fits(b, w, m); };
    const PackedMove* found = std::find_if(legal.begin(), legal.end(), fitting);
    if (found == legal.end()) return {0, MoveError::Illegal};
    if (std::find_if(found + 1, legal.end(), fitting) != legal.end()) return {0, MoveError::Ambiguous};
    return {*found, MoveError::None};
}

}  // namespace

PackedReading readMove(const Board& b, std::u32string_view text) {
    const std::optional<Written> w = written(text);
    return w ? readWritten(b, *w) : PackedReading{0, MoveError::Unreadable};
}

MoveReading readMove(const Position& p, std::u32string_view text) {
    const std::optional<Written> w = written(text);
    if (!w) return {std::nullopt, MoveError::Unreadable};
    const std::optional<Board> b = boardOf(p);
    if (!b) return {std::nullopt, MoveError::Illegal};
    const PackedReading read = readWritten(*b, *w);
    if (read.error != MoveError::None) return {std::nullopt, read.error};
    return {unpack(read.move), MoveError::None};
}

}  // namespace pelmo::rules
