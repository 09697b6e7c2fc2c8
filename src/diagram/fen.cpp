#include "diagram/fen.h"

#include <array>
#include <string>
#include <utility>

namespace pelmo {

namespace {

using namespace glyph;

constexpr std::pair<CastlingRights::Right, char32_t> CastlingLetters[] = {
    {CastlingRights::WhiteKingSide, U'K'},
    {CastlingRights::WhiteQueenSide, U'Q'},
    {CastlingRights::BlackKingSide, U'k'},
    {CastlingRights::BlackQueenSide, U'q'},
};

char32_t asciiLower(char32_t c) { return c >= U'A' && c <= U'Z' ? c - U'A' + U'a' : c; }

// The FEN letter of a piece; nothing for a marker or kind outside the standard set.
std::optional<char32_t> letterOf(Cell c) {
    const char32_t plain = plainMarker(c.marker);
    const KindFacts* facts = kindFacts(c.kind);
    if ((plain != White && plain != Black) || !facts) return std::nullopt;
    return plain == White ? facts->fenLetter - U'a' + U'A' : facts->fenLetter;
}

// The kind a FEN letter names, either case; nothing for any other character.
std::optional<char32_t> kindOfLetter(char32_t c) {
    for (const KindFacts& k : Kinds)
        if (k.fenLetter == asciiLower(c)) return k.kind;
    return std::nullopt;
}

bool isWordCharacter(char32_t c) {
    return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || (c >= U'0' && c <= U'9');
}

// The characters of a placement field: piece letters, empty-square counts and the rank separator.
// A table, as the search for a FEN asks it of every character of a pasted text.
constexpr auto PlacementCharacters = [] {
    std::array<bool, 128> table{};
    for (char32_t c = U'1'; c <= U'8'; ++c) table[c] = true;
    table[U'/'] = true;
    for (const KindFacts& k : Kinds) table[k.fenLetter] = table[k.fenLetter - U'a' + U'A'] = true;
    return table;
}();
bool isPlacementCharacter(char32_t c) { return c < PlacementCharacters.size() && PlacementCharacters[c]; }

// One rank of a placement, file a to h, onto the board; false unless it is exactly eight squares.
bool readRank(std::u32string_view rank, int rankNumber, Ban& ban) {
    int file = 1;
    for (const char32_t c : rank) {
        if (file > 8) return false;
        if (c >= U'1' && c <= U'8') {
            file += static_cast<int>(c - U'0');
            continue;
        }
        ban[Square(file++, rankNumber)] = {c == asciiLower(c) ? Black : White, *kindOfLetter(c)};
    }
    return file == 9;
}

// A placement field, ranks 8 to 1, in a run of placement characters. Slashes at either end of
// the run belong to a web link's path, not to the placement.
std::optional<Ban> readPlacement(std::u32string_view run) {
    while (run.starts_with(U'/')) run.remove_prefix(1);
    while (run.ends_with(U'/')) run.remove_suffix(1);
    Ban ban;
    int rank = 8;
    while (true) {
        const std::size_t slash = run.find(U'/');
        if (rank < 1 || !readRank(run.substr(0, slash), rank, ban)) return std::nullopt;
        if (slash == std::u32string_view::npos) break;
        run.remove_prefix(slash + 1);
        --rank;
    }
    if (rank != 1) return std::nullopt;
    return ban;
}

// The placement in the run of placement characters text[at, end). A placement stands as a word
// of its own: "4K2R9" is a malformed rank, not a shorter one; a slash at either end of the run is a
// link's, and delimits the placement as well. The word that ends a link's path before the
// placement may end in placement letters ("editor/rnbq...") or be made of them ("/kr/rnbq..."):
// there the placement starts after one of the path's slashes.
std::optional<Ban> placementIn(std::u32string_view text, std::size_t at, std::size_t end) {
    if (end < text.size() && text[end - 1] != U'/' && isWordCharacter(text[end])) return std::nullopt;
    const std::u32string_view run = text.substr(at, end - at);
    const bool gluedToWord = at > 0 && text[at] != U'/' && isWordCharacter(text[at - 1]);
    if (!gluedToWord)
        if (std::optional<Ban> ban = readPlacement(run)) return ban;
    if (!gluedToWord && !run.starts_with(U'/')) return std::nullopt;
    for (std::size_t slash = run.find(U'/'); slash != std::u32string_view::npos; slash = run.find(U'/', slash + 1))
        if (std::optional<Ban> ban = readPlacement(run.substr(slash + 1))) return ban;
    return std::nullopt;
}

// What stands for a space between the fields: a space, or in a link "_", "+" or "%20".
std::size_t fieldSeparatorLength(std::u32string_view text) {
    if (text.starts_with(U' ') || text.starts_with(U'_') || text.starts_with(U'+')) return 1;
    if (text.starts_with(U"%20")) return 3;
    return 0;
}

// The field after a separator at the start of `rest` (a word, or "-"), or nothing; `rest` moves
// past it.
std::optional<std::u32string_view> nextField(std::u32string_view& rest) {
    const std::size_t separator = fieldSeparatorLength(rest);
    if (separator == 0) return std::nullopt;
    std::size_t end = separator;
    if (end < rest.size() && rest[end] == U'-')
        ++end;
    else
        while (end < rest.size() && isWordCharacter(rest[end])) ++end;
    const std::u32string_view field = rest.substr(separator, end - separator);
    rest.remove_prefix(end);
    return field;
}

// "KQkq" and the like, "-" for none, or the rooks' files as Shredder and X-FEN write them.
std::optional<CastlingRights> readCastling(std::u32string_view field) {
    if (field == U"-") return CastlingRights::none();
    CastlingRights rights;
    for (const char32_t c : field) {
        switch (c) {
            case U'K':
            case U'H': rights |= CastlingRights::WhiteKingSide; break;
            case U'Q':
            case U'A': rights |= CastlingRights::WhiteQueenSide; break;
            case U'k':
            case U'h': rights |= CastlingRights::BlackKingSide; break;
            case U'q':
            case U'a': rights |= CastlingRights::BlackQueenSide; break;
            default: return std::nullopt;
        }
    }
    if (field.empty()) return std::nullopt;
    return rights;
}

// The fields after the placement, as far as they are there: "w" or "b", the castling rights and
// the en passant square.
void readStateFields(std::u32string_view rest, FenFields& fen) {
    const std::optional<std::u32string_view> side = nextField(rest);
    if (!side || (*side != U"w" && *side != U"b")) return;
    fen.toMove = *side == U"b" ? Side::Black : Side::White;
    const std::optional<std::u32string_view> castling = nextField(rest);
    fen.castling = castling ? readCastling(*castling) : std::nullopt;
    if (!fen.castling) return;
    const std::optional<std::u32string_view> passed = nextField(rest);
    if (!passed || passed->size() != 2) return;
    fen.enPassant = Square::fromName(std::string{static_cast<char>((*passed)[0]), static_cast<char>((*passed)[1])});
}

// Links often carry the slashes of a FEN escaped.
std::u32string withPlainSlashes(std::u32string_view text) {
    std::u32string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == U'%' && i + 2 < text.size() && text[i + 1] == U'2' &&
            (text[i + 2] == U'F' || text[i + 2] == U'f')) {
            out += U'/';
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace

FenText writeFen(const Position& p) {
    FenText fen;
    std::u32string& text = fen.text;
    text.reserve(90);
    for (int rank = 8; rank >= 1; --rank) {
        int empty = 0;
        for (int file = 1; file <= 8; ++file) {
            const Cell c = p.ban[Square(file, rank)];
            const std::optional<char32_t> letter = c.empty() ? std::nullopt : letterOf(c);
            if (!c.empty() && !letter) ++fen.omitted;
            if (!letter) {
                ++empty;
                continue;
            }
            if (empty > 0) text += static_cast<char32_t>(U'0' + empty);
            empty = 0;
            text += *letter;
        }
        if (empty > 0) text += static_cast<char32_t>(U'0' + empty);
        if (rank > 1) text += U'/';
    }
    text += p.toMove == Side::White ? U" w " : U" b ";

    const CastlingRights rights = p.castling & allowedCastling(p.ban);
    if (rights.empty()) text += U'-';
    for (const auto& [right, letter] : CastlingLetters)
        if (rights.has(right)) text += letter;
    const bool passed = p.enPassant && allowsEnPassant(p.ban, p.toMove, *p.enPassant);
    text += passed ? U' ' + p.enPassant->name() : U" -";
    text += U" 0 1";
    return fen;
}

std::optional<FenFields> findFen(std::u32string_view original) {
    // Most texts have nothing escaped, and need no copy.
    const std::u32string plain =
        original.find(U'%') == std::u32string_view::npos ? std::u32string() : withPlainSlashes(original);
    const std::u32string_view text = plain.empty() ? original : std::u32string_view(plain);
    std::size_t at = 0;
    while (at < text.size()) {
        if (!isPlacementCharacter(text[at])) {
            ++at;
            continue;
        }
        std::size_t end = at;
        while (end < text.size() && isPlacementCharacter(text[end])) ++end;
        if (std::optional<Ban> ban = placementIn(text, at, end)) {
            FenFields fen{*ban, Side::White, std::nullopt, std::nullopt, at};
            readStateFields(text.substr(end), fen);
            return fen;
        }
        at = end;
    }
    return std::nullopt;
}

Position withFields(const Position& onto, const FenFields& fen) {
    Position p = onto;
    p.ban = fen.ban;
    p.toMove = fen.toMove;
    const CastlingRights allowed = allowedCastling(p.ban);
    p.castling = fen.castling ? *fen.castling & allowed : allowed;
    p.enPassant = fen.enPassant && allowsEnPassant(p.ban, p.toMove, *fen.enPassant) ? fen.enPassant : std::nullopt;
    p.box.clear();
    komacheck(p);
    return p;
}

std::optional<Position> readFen(std::u32string_view text, const Position& onto) {
    const std::optional<FenFields> fen = findFen(text);
    if (!fen) return std::nullopt;
    return withFields(onto, *fen);
}

}  // namespace pelmo
