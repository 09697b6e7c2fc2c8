/*
 * Writes a legal move in SAN from the move generator's Board as it stands before the move. The
 * full legal list supplies the rivals for disambiguation, and a copy of the board with the move
 * made decides the check or mate mark. Moves are also written in coordinate form, which needs no
 * position.
 */
#include "rules/san.h"

#include <cstdlib>

#include "rules/board.h"
#include "rules/movegen.h"

namespace pelmo::rules {

namespace {

constexpr std::u32string_view PieceLetters = U"PNBRQK";  // in the order of Kind

bool isCastling(const Board& b, PackedMove m) {
    return b.kindAt(fromOf(m)) == Kind::King && std::abs(toOf(m) - fromOf(m)) == 2;
}

// A pawn moving onto the en passant square captures, though that square is empty.
bool isCapture(const Board& b, PackedMove m) {
    return b.kindAt(toOf(m)) != Kind::None || (b.kindAt(fromOf(m)) == Kind::Pawn && toOf(m) == b.enPassant);
}

// What tells the piece from others of its kind that could go to the same square: its file if that
// is enough, else its rank, else both.
std::u32string disambiguation(const Board& b, const MoveList& legal, PackedMove m) {
    const int from = fromOf(m);
    bool rivals = false, sameFile = false, sameRank = false;
    for (const PackedMove other : legal) {
        const int otherFrom = fromOf(other);
        // Only moves of the same kind to the same square from another square count as rivals. With
        // knights on b1 and f1 both reaching d2, no rival shares the file, which gives "Nbd2".
        if (toOf(other) != toOf(m) || otherFrom == from || b.kindAt(otherFrom) != b.kindAt(from)) continue;
        rivals = true;
        sameFile |= otherFrom % 8 == from % 8;
        sameRank |= otherFrom / 8 == from / 8;
    }
    const Square square = Square::fromIndex(from);
    if (!rivals) return {};
    if (!sameFile) return {square.fileLetter()};
    if (!sameRank) return {square.rankDigit()};
    return square.name();
}

std::u32string_view checkMark(const Board& b, PackedMove m) {
    Board after = b;
    make(after, m);
    if (!checkers(after)) return {};
    MoveList replies;
    generateLegal(after, replies);
    // A check with no legal reply is mate.
    return replies.size > 0 ? U"+" : U"#";
}

char32_t letterOf(Kind k) { return PieceLetters[static_cast<std::size_t>(k)]; }

std::u32string san(const Board& b, const MoveList& legal, PackedMove m) {
    if (isCastling(b, m)) return std::u32string(toOf(m) > fromOf(m) ? U"O-O" : U"O-O-O") += checkMark(b, m);
    const Kind kind = b.kindAt(fromOf(m));
    const bool capture = isCapture(b, m);
    std::u32string text;
    if (kind != Kind::Pawn)
        text = letterOf(kind) + disambiguation(b, legal, m);
    else if (capture)
        text = Square::fromIndex(fromOf(m)).fileLetter();
    if (capture) text += U'x';
    text += Square::fromIndex(toOf(m)).name();
    if (promotionOf(m) != Kind::None) text += {U'=', letterOf(promotionOf(m))};
    return text += checkMark(b, m);
}

}  // namespace

std::u32string toSan(const Position& p, Move m) {
    const std::optional<Board> b = boardOf(p);
    // An unplayable position gives an empty string; `m` is expected to be legal in `p`.
    if (!b) return {};
    MoveList legal;
    generateLegal(*b, legal);
    return san(*b, legal, pack(m));
}

std::string toCoordinates(Move m) {
    std::string text{static_cast<char>('a' + m.from.file() - 1), static_cast<char>('0' + m.from.rank()),
                     static_cast<char>('a' + m.to.file() - 1), static_cast<char>('0' + m.to.rank())};
    // The uppercase piece letter is shifted to lowercase, so Q becomes q.
    if (m.promotion != Kind::None) text += static_cast<char>(letterOf(m.promotion) - U'A' + U'a');
    return text;
}

}  // namespace pelmo::rules
