// Prints the copy of a middlegame position as the editor puts it on the clipboard, for the
// browser test: `diagram_samples STYLE [--html]`, STYLE one of none, text, html, wide; with
// --html the text/html flavour instead of the plain text. UTF-8 on standard output.
#include <QByteArray>
#include <QString>

#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <utility>

#include "diagram/html.h"
#include "diagram/writer.h"

namespace {

using namespace pelmo;
using namespace pelmo::glyph;

// A queen's gambit a dozen moves in: each side has lost a pawn and a bishop, which the
// box then holds for the captured-piece lines, and white's knight has just come to f3.
Position middlegame() {
    Position p;
    const std::initializer_list<std::pair<const char*, Cell>> pieces = {
        {"a8", {Black, Rook}},   {"d8", {Black, Queen}}, {"f8", {Black, Rook}},   {"g8", {Black, King}},
        {"a7", {Black, Pawn}},   {"b7", {Black, Pawn}},  {"e7", {Black, Bishop}}, {"f7", {Black, Pawn}},
        {"g7", {Black, Pawn}},   {"h7", {Black, Pawn}},  {"c6", {Black, Knight}}, {"e6", {Black, Pawn}},
        {"f6", {Black, Knight}}, {"d5", {Black, Pawn}},  {"d4", {White, Pawn}},   {"c3", {White, Knight}},
        {"d3", {White, Bishop}}, {"e3", {White, Pawn}},  {"f3", {White, Knight}}, {"a2", {White, Pawn}},
        {"b2", {White, Pawn}},   {"f2", {White, Pawn}},  {"g2", {White, Pawn}},   {"h2", {White, Pawn}},
        {"a1", {White, Rook}},   {"d1", {White, Queen}}, {"f1", {White, Rook}},   {"g1", {White, King}},
    };
    for (const auto& [square, cell] : pieces) p.ban[*Square::fromName(square)] = cell;
    komacheck(p);
    p.last = Square(6, 3);
    return p;
}

int usage() {
    std::fputs("usage: diagram_samples none|text|html|wide [--html]\n", stderr);
    return 2;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc < 2 || argc > 3 || (argc == 3 && std::strcmp(argv[2], "--html") != 0)) return usage();
    Options options{.star = true, .legendTemplate = true, .captured = true};
    const char* style = argv[1];
    if (std::strcmp(style, "text") == 0)
        options.coordinates = CoordinateStyle::Text;
    else if (std::strcmp(style, "html") == 0)
        options.coordinates = CoordinateStyle::Html;
    else if (std::strcmp(style, "wide") == 0)
        options.coordinates = CoordinateStyle::Wide;
    else if (std::strcmp(style, "none") != 0)
        return usage();

    std::u32string text = Banout(middlegame(), options);
    if (argc == 3) text = diagramHtml(text);
    // The same conversion as the clipboard's.
    const QByteArray bytes = QString::fromStdU32String(text).toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stdout);
    return 0;
}
