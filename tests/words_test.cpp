/*
 * Checks the text that Words produces for the window. Each kind of Happened event becomes one
 * message, and a table of cases compares each message with its expected text. Piece names that
 * look like "%1" or "%%" must come through unchanged. The title puts a message in corner brackets,
 * and the save-dialog strings repeat a path as given. Every rules::Flaw, for either side, must
 * give its own single line. The helpers on, inBox, toMove and fen build Happened values, so each
 * table row reads as one event.
 */
#include "app/words.h"

#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>

#include "testing.h"

namespace pelmo {
namespace {

using What = Happened::What;

// Builds an event on a board square. taken is set only when non-empty, so the PutOnAFreeSquare and
// PutTaking rows differ in that one field, and only the second gets the "…をとって、" clause.
Happened on(What what, const char* square, std::u32string_view piece, std::u32string_view taken = {}) {
    Happened h{what, test::sq(square), test::code(piece)};
    if (!taken.empty()) h.taken = test::code(taken);
    return h;
}

// The square is nullopt, and the message then names the box "(駒箱)" where a square would stand, as
// in the LiftedFromTheBox and PutInTheBox rows.
Happened inBox(What what, std::u32string_view piece) { return {what, std::nullopt, test::code(piece)}; }

// Only the side is filled in; White and Black give the two messages 白番にした and 黒番にした.
Happened toMove(Side side) {
    Happened h{What::SideSwitched};
    h.side = side;
    return h;
}

// The number of pieces left out of the FEN: 0 gives the bare message, while 1 and 37 add the count
// in full-width brackets.
Happened fen(int omitted) {
    Happened h{What::FenCopied};
    h.omitted = omitted;
    return h;
}

// One table row. name becomes the gtest instance suffix and is what PrintTo shows, so each name
// must be unique and a valid identifier.
struct WordsCase {
    const char* name;
    Happened happened;
    std::u32string_view text;
};

// Lets gtest print a failing case by its name instead of the struct's bytes.
void PrintTo(const WordsCase& c, std::ostream* os) { *os << c.name; }

class TitleMessages : public testing::TestWithParam<WordsCase> {};

TEST_P(TitleMessages, SayWhatHappenedInTheWindowsWords) {
    const WordsCase& c = GetParam();
    // Both sides go through UTF-8 std::strings, so a mismatch prints readable text rather than
    // code units.
    EXPECT_EQ(test::utf8(Words::message(c.happened).toStdU32String()), test::utf8(c.text));
}

// The last argument names each instance after its row's name field.
INSTANTIATE_TEST_SUITE_P(
    EveryMessage, TitleMessages,
    testing::Values(WordsCase{"Nothing", Happened{}, U""},
                    WordsCase{"LiftedFromASquare", on(What::Lifted, "e2", U"△兵"), U"(e2)△兵をとりあげた"},
                    WordsCase{"LiftedFromTheBox", inBox(What::Lifted, U"▼女"), U"(駒箱)▼女をとりあげた"},
                    WordsCase{"PutOnAFreeSquare", on(What::Put, "e4", U"△兵"), U"(e4)△兵をおいた"},
                    WordsCase{"PutTaking", on(What::Put, "d5", U"△兵", U"◆騎"), U"(d5)◆騎をとって、△兵をおいた"},
                    WordsCase{"PutInTheBox", inBox(What::Put, U"▼兵"), U"(駒箱)▼兵をおいた"},
                    WordsCase{"Boxed", on(What::Boxed, "h8", U"▼塔"), U"(h8)▼塔を駒箱にいれた"},
                    WordsCase{"ReturnedToItsSquare", on(What::Returned, "g1", U"△騎"), U"(g1)△騎をもどした"},
                    WordsCase{"ReturnedToTheBox", inBox(What::Returned, U"△兵"), U"(駒箱)△兵をもどした"},
                    WordsCase{"Promoted", on(What::Promoted, "f6", U"◆x"), U"(f6)プロモーション"},
                    WordsCase{"Swept", Happened{What::Swept}, U"全部駒箱にいれた。"},
                    WordsCase{"WhiteToMove", toMove(Side::White), U"白番にした"},
                    WordsCase{"BlackToMove", toMove(Side::Black), U"黒番にした"},
                    WordsCase{"CastlingKept", Happened{What::CastlingKept}, U"キャスリングできるようにした"},
                    WordsCase{"CastlingLost", Happened{What::CastlingLost}, U"キャスリングできないようにした"},
                    WordsCase{"FenEntered", Happened{What::FenEntered}, U"FENの局面にした"},
                    WordsCase{"Mirrored", Happened{What::Mirrored}, U"左右反転した"},
                    WordsCase{"Swapped", Happened{What::Swapped}, U"白黒反転した"},
                    WordsCase{"Undone", Happened{What::Undone}, U"元に戻した"},
                    WordsCase{"Redone", Happened{What::Redone}, U"やり直した"},
                    WordsCase{"Pasted", Happened{What::Pasted}, U"クリップボードから転送完了"},
                    WordsCase{"PasteFailed", Happened{What::PasteFailed}, U"クリップボードから転送失敗"},
                    WordsCase{"PictureUnread", Happened{What::PictureUnread}, U"画像から盤面を読めなかった"},
                    WordsCase{"Copied", Happened{What::Copied}, U"クリップボードに転送完了"},
                    WordsCase{"FenCopied", fen(0), U"FENをコピーした"},
                    WordsCase{"FenCopiedLeavingOneOut", fen(1), U"FENをコピーした（1個の駒を省いた）"},
                    WordsCase{"FenCopiedLeavingManyOut", fen(37), U"FENをコピーした（37個の駒を省いた）"},
                    WordsCase{"ImageCopied", Happened{What::ImageCopied}, U"画像をコピーした"},
                    WordsCase{"SettingsUnsaved", Happened{What::SettingsUnsaved}, U"設定を保存できません"},
                    WordsCase{"SettingsUnread", Happened{What::SettingsUnread}, U"設定を読み込めません"},
                    WordsCase{"SettingsKeptPerUser", Happened{What::SettingsKeptPerUser},
                              U"設定を書き換えられません（ユーザーの設定フォルダに保存します）"}),
    [](const auto& info) { return std::string(info.param.name); });

// A pasted cell may hold any characters, those of a text's placeholders too.
TEST(TitleMessages, PiecesThatLookLikePlaceholdersStayAsTheyAre) {
    // "%1" as the piece and "%2" as the taken piece must not be swapped or substituted. The taken
    // piece still comes first, as in the PutTaking row.
    EXPECT_EQ(Words::message(on(What::Put, "a1", U"%1", U"%2")), QStringLiteral("(a1)%2をとって、%1をおいた"));
    EXPECT_EQ(Words::message(on(What::Lifted, "a1", U"%%")), QStringLiteral("(a1)%%をとりあげた"));
    // A character outside the BMP is compared as UTF-32, so surrogate pairs in the QString cannot
    // hide a difference.
    EXPECT_EQ(Words::message(on(What::Boxed, "a1", U"😀%")).toStdU32String(), U"(a1)😀%を駒箱にいれた");
}

TEST(WindowTitle, TheMessageInCornerBracketsBeforeTheNameAndVersion) {
    // An empty message gives the bare name with no brackets.
    EXPECT_EQ(Words::title(QString()), QStringLiteral("Ｐｅｌｍｏ Ver.1.21"));
    EXPECT_EQ(Words::title(QStringLiteral("白番にした")), QStringLiteral("「白番にした」 Ｐｅｌｍｏ Ver.1.21"));
    // Placeholder-like text inside the message stays literal, even in the order "%2%1".
    EXPECT_EQ(Words::title(QStringLiteral("%2%1")), QStringLiteral("「%2%1」 Ｐｅｌｍｏ Ver.1.21"));
}

TEST(SaveImageDialog, TitleAndTheWarningNamingThePath) {
    EXPECT_EQ(Words::saveImageTitle(), QStringLiteral("画像を保存"));
    // The path, "%1" included, is kept verbatim and followed by a space before the warning.
    EXPECT_EQ(Words::cannotWrite(QStringLiteral("/tmp/x %1/pelmo.png")),
              QStringLiteral("/tmp/x %1/pelmo.png に書き込めませんでした。"));
}

// Every reason a position could not arise has a line of its own, naming the side it is about.
TEST(Words, EveryReasonALineOfItsOwnForEachSide) {
    std::set<QString> lines;
    // Walks every Flaw from 0 through UnwritablePiece, counting the enum as contiguous up to that
    // last value, and asks for each side.
    for (int f = 0; f <= static_cast<int>(rules::Flaw::UnwritablePiece); ++f)
        for (const Side side : {Side::White, Side::Black}) {
            const QString line = Words::reason({static_cast<rules::Flaw>(f), side});
            // Each line names its own side by the character 白 or 黒.
            EXPECT_TRUE(line.contains(side == Side::White ? u'白' : u'黒')) << line.toStdString();
            EXPECT_FALSE(line.contains(u'\n'));
            lines.insert(line);
        }
    // One distinct line per (flaw, side) pair: with n flaws the set must hold 2n lines, so no two
    // pairs may share a text.
    EXPECT_EQ(lines.size(), 2u * (static_cast<std::size_t>(rules::Flaw::UnwritablePiece) + 1));
    EXPECT_EQ(Words::reason({rules::Flaw::NoKing, Side::Black}), QStringLiteral("黒の王がありません"));
}

}  // namespace
}  // namespace pelmo
