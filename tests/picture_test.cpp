/*
 * Draws chess boards in memory with drawBoardPicture and checks that the picture reader gets back
 * the exact placement, across piece sets, sizes, orientations, a surrounding page and JPEG
 * compression. Other cases check the refusals: pictures with no board, or with a board too small,
 * give no grid, and a board of unknown pieces gives a grid but no placement. decodePicture is
 * checked on damaged bytes and on a bitmap header claiming a huge size. Every picture goes through
 * readOf, which converts it to RGB and then reads that view with knownPictureReader.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QPainter>

#include <string>

#include "app/picturedecoder.h"
#include "app/piecesets.h"
#include "boardpictures.h"

namespace pelmo {
namespace {

using testing::BoardPicture;
using testing::drawBoardPicture;

// The placements range from sparse to full: the start, a middlegame, a pawn ending with few
// pieces, and a crowded board with pieces on unusual squares.
constexpr char Start[] = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR";
constexpr char Middle[] = "r1bq1rk1/pp2bppp/2n1pn2/3p4/2PP4/2N1PN2/PP1B1PPP/R2QKB1R";
constexpr char Ending[] = "8/5k2/3p4/1p1Pp2p/pP2Pp1P/P4P1K/8/8";
constexpr char Crowded[] = "rnbqkbnr/pppQpppp/1N3B2/8/3Rb3/2n5/PPPPPPPP/R1B1K1NR";

// The converted picture is used without a check, so every picture handed in here must be one that
// rgbPicture converts.
picture::PictureReading readOf(const QImage& image) {
    const std::optional<QImage> rgb = rgbPicture(image);
    return knownPictureReader().read(rgbView(*rgb));
}

// One rendering: the piece set, the size passed to BoardPicture, whether Black is at the bottom,
// and the placement drawn.
struct ReadCase {
    const char* set;
    int size;
    bool blackDown;
    const char* fen;
};

class ReadsBoards : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadsBoards, EverySquareOfARenderedBoard) {
    const ReadCase& c = GetParam();
    BoardPicture b{c.set, c.fen, c.size, c.blackDown};
    const picture::PictureReading reading = readOf(drawBoardPicture(b));
    ASSERT_TRUE(reading.grid) << c.set << " " << c.size;
    // When no placement comes back, `seen` is compared instead, so a failure prints what the
    // reader saw rather than an empty optional.
    EXPECT_EQ(reading.placement.value_or(reading.seen), c.fen) << c.set << " " << c.size;
}

// Size 333 is not a multiple of 8, so each square is 41.625 pixels wide and square edges fall
// between pixels.
INSTANTIATE_TEST_SUITE_P(
    Sets, ReadsBoards,
    ::testing::Values(ReadCase{"pelmo100", 0, false, Start}, ReadCase{"pelmo100", 0, true, Middle},
                      ReadCase{"pelmo150", 0, false, Ending}, ReadCase{"pelmo200", 0, true, Crowded},
                      ReadCase{"pelmo300", 0, false, Middle}, ReadCase{"pelmo100", 200, false, Middle},
                      ReadCase{"cburnett", 160, false, Start}, ReadCase{"cburnett", 240, true, Middle},
                      ReadCase{"cburnett", 400, false, Ending}, ReadCase{"cburnett", 800, true, Crowded},
                      ReadCase{"cburnett", 333, false, Crowded}));

// `b` is reused, so each step keeps the earlier settings: the JPEG case is still in a page, and
// the last case is in a page, compressed, and drawn with Black down.
TEST(ReadsBoards, InAPageAndAsJpeg) {
    BoardPicture b{"cburnett", Middle, 360, false};
    b.inPage = true;
    EXPECT_EQ(readOf(drawBoardPicture(b)).placement, Middle);
    b.jpegQuality = 75;
    EXPECT_EQ(readOf(drawBoardPicture(b)).placement, Middle);
    b.set = "pelmo150", b.size = 0, b.blackDown = true;
    EXPECT_EQ(readOf(drawBoardPicture(b)).placement, Middle);
}

TEST(ReadsBoards, SideDownFromThePawnsAndKings) {
    // Seen from Black's side, the ending's white king stands high but its pawns low: Black is down.
    for (const bool blackDown : {false, true}) {
        const picture::PictureReading reading = readOf(drawBoardPicture({"cburnett", Ending, 320, blackDown}));
        // The reader's whiteDown must be the opposite of the side that was drawn at the bottom.
        EXPECT_EQ(reading.whiteDown, !blackDown);
        EXPECT_EQ(reading.placement, Ending);
    }
    // With only empty squares to judge from, whiteIsDown still answers true.
    EXPECT_TRUE(picture::whiteIsDown(std::string(64, '.')));
}

// A board of Pelmo's colours with pieces of no set Pelmo knows: discs and crosses.
QImage unknownPieces() {
    // An empty 320-pixel board, so each square is 40 pixels wide.
    QImage image = drawBoardPicture({"cburnett", "8/8/8/8/8/8/8/8", 320, false});
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Every fifth square is used (0, 5, …, 60), which gives 13 shapes.
    for (int i = 0; i < 64; i += 5) {
        // A 24-pixel shape inset by 8 pixels. For i = 13 that is column 5 and row 1, so the shape
        // starts at (208, 48).
        const QRectF square((i % 8) * 40 + 8, (i / 8) * 40 + 8, 24, 24);
        p.setBrush(i % 2 ? Qt::black : Qt::white);
        // Indexes divisible by 3 (0, 15, 30, 45, 60) get squares; the others get discs.
        if (i % 3)
            p.drawEllipse(square);
        else
            p.drawRect(square);
    }
    return image;
}

TEST(RefusesPictures, WithoutABoardOfKnownPiecesWholeAndLargeEnough) {
    // Ten squares a side is not a chessboard, even though the squares alternate like one.
    EXPECT_FALSE(readOf(testing::drawCheckerPicture(10, 30)).grid) << "a checker of 10 × 10 squares";
    // At 120 pixels each square is only 15 pixels wide.
    EXPECT_FALSE(readOf(drawBoardPicture({"cburnett", Middle, 120, false})).grid) << "a board too small";
    QImage page(1200, 800, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter(&page).drawText(QRect(20, 20, 1100, 700), Qt::TextWordWrap, QString(2000, u'x'));
    EXPECT_FALSE(readOf(page).grid) << "a page of text";
    const picture::PictureReading unknown = readOf(unknownPieces());
    // A grid with no placement shows that finding the board and naming its pieces are separate
    // outcomes.
    EXPECT_TRUE(unknown.grid);
    EXPECT_FALSE(unknown.placement) << unknown.seen;
}

TEST(RefusesPictures, DamagedOrHugeFilesBeforeDecoding) {
    EXPECT_FALSE(decodePicture(QByteArray("not a picture")));
    EXPECT_FALSE(decodePicture(QByteArray()));
    // A bitmap whose header claims 60000 × 60000 pixels: refused from its size alone, and the
    // same bytes claiming its true size are read.
    QImage small(4, 4, QImage::Format_RGB32);
    small.fill(Qt::white);
    QByteArray bmp;
    QBuffer buffer(&bmp);
    buffer.open(QIODevice::WriteOnly);
    small.save(&buffer, "BMP");
    // In a BMP header, bytes 18 to 25 hold the width and height as two little-endian 32-bit
    // fields. The true ones are kept so they can be put back.
    const QByteArray truth = bmp.mid(18, 8);
    bmp.replace(18, 8, QByteArray::fromHex("60ea000060ea0000"));
    EXPECT_FALSE(decodePicture(bmp));
    // With the true size back the same bytes decode, so the refusal came from the claimed size
    // alone.
    bmp.replace(18, 8, truth);
    EXPECT_TRUE(decodePicture(bmp));
}

}  // namespace
}  // namespace pelmo
