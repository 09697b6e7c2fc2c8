// The piece sprite sheet and the board background as the editor loads them: the layout
// the board painting relies on (AND with the mask, then XOR with the picture) and the
// frame around the squares. Every committed picture is what the art program draws.
#include <QFile>
#include <QImage>
#include <QString>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include "view/boardpainter.h"

#include <algorithm>
#include <array>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "boardart.h"
#include "iconart.h"
#include "pieceart.h"

namespace {

constexpr int Block = 32;
constexpr int KindCount = 6;

// Colours as 0xRRGGBB, the way at() reads them.
constexpr QRgb Black = 0x000000;
constexpr QRgb MidGrey = 0x808080;
constexpr QRgb LightGrey = 0xc0c0c0;
constexpr QRgb White = 0xffffff;

QImage loadResource(const char* path) {
    return QImage(QString::fromLatin1(path)).convertToFormat(QImage::Format_RGB32);
}

const QImage& pieces() {
    static const QImage image = loadResource(":/pieces.png");
    return image;
}

const QImage& board() {
    static const QImage image = loadResource(":/board.png");
    return image;
}

QRgb at(const QImage& image, int x, int y) { return image.pixel(x, y) & 0xffffff; }

// Sheet rows, by their y offset: the white and black pictures and their masks.
enum Row { WhitePicture = 0, BlackPicture = 32, WhiteMask = 64, BlackMask = 96 };

struct Png {
    const char* path;
    int width;
    int height;
};

void PrintTo(const Png& p, std::ostream* os) { *os << p.path; }

class ArtFile : public ::testing::TestWithParam<Png> {};

// 24-bit colour: an 8-bit-per-channel truecolour PNG without alpha (colour type 2).
TEST_P(ArtFile, IsTwentyFourBitRgbOfItsSize) {
    const Png png = GetParam();
    QFile file(QString::fromLatin1(png.path));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray header = file.read(26);
    ASSERT_EQ(header.size(), 26);
    EXPECT_EQ(header.left(8), QByteArray("\x89PNG\r\n\x1a\n", 8));
    EXPECT_EQ(header[24], 8);  // bit depth
    EXPECT_EQ(header[25], 2);  // colour type: RGB
    const QImage image(QString::fromLatin1(png.path));
    EXPECT_EQ(image.width(), png.width);
    EXPECT_EQ(image.height(), png.height);
}

INSTANTIATE_TEST_SUITE_P(Resources, ArtFile,
                         ::testing::Values(Png{":/pieces.png", 192, 128}, Png{":/board.png", 288, 288}));

struct RowPalette {
    Row row;
    std::set<QRgb> colours;  // every colour of the row, each used somewhere in every block
};

void PrintTo(const RowPalette& p, std::ostream* os) { *os << "row y " << p.row; }

class PieceSheetRow : public ::testing::TestWithParam<RowPalette> {};

TEST_P(PieceSheetRow, UsesExactlyItsPaletteInEveryBlock) {
    const RowPalette p = GetParam();
    for (int kind = 0; kind < KindCount; ++kind) {
        std::set<QRgb> seen;
        for (int y = 0; y < Block; ++y)
            for (int x = 0; x < Block; ++x) {
                const QRgb c = at(pieces(), kind * Block + x, p.row + y);
                EXPECT_TRUE(p.colours.count(c))
                    << "block " << kind << " pixel " << x << "," << y << " is " << std::hex << c;
                seen.insert(c);
            }
        EXPECT_EQ(seen, p.colours) << "block " << kind;
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, PieceSheetRow,
                         ::testing::Values(RowPalette{WhitePicture, {Black, LightGrey, White}},
                                           RowPalette{BlackPicture, {Black, MidGrey, LightGrey}},
                                           RowPalette{WhiteMask, {Black, White}},
                                           RowPalette{BlackMask, {Black, White}}));

TEST(PieceSheet, BlackMasksEqualWhiteMasks) {
    for (int y = 0; y < Block; ++y)
        for (int x = 0; x < KindCount * Block; ++x)
            ASSERT_EQ(at(pieces(), x, WhiteMask + y), at(pieces(), x, BlackMask + y)) << x << "," << y;
}

bool inSilhouette(int kind, int x, int y) {
    return x >= 0 && x < Block && y >= 0 && y < Block && at(pieces(), kind * Block + x, WhiteMask + y) == Black;
}

// What the board shows is (square AND mask) XOR picture: a picture pixel that is not black
// outside the silhouette would tint the square around the piece.
TEST(PieceSheet, PicturesStayInsideTheirSilhouettes) {
    for (Row row : {WhitePicture, BlackPicture})
        for (int kind = 0; kind < KindCount; ++kind)
            for (int y = 0; y < Block; ++y)
                for (int x = 0; x < Block; ++x)
                    if (at(pieces(), kind * Block + x, row + y) != Black) {
                        EXPECT_TRUE(inSilhouette(kind, x, y))
                            << "row " << row << " block " << kind << " " << x << "," << y;
                    }
}

// A black rim keeps every piece apart from a square of its own colours.
TEST(PieceSheet, SilhouetteEdgeIsBlackInBothPictures) {
    for (int kind = 0; kind < KindCount; ++kind)
        for (int y = 0; y < Block; ++y)
            for (int x = 0; x < Block; ++x) {
                const bool edge =
                    inSilhouette(kind, x, y) && (!inSilhouette(kind, x - 1, y) || !inSilhouette(kind, x + 1, y) ||
                                                 !inSilhouette(kind, x, y - 1) || !inSilhouette(kind, x, y + 1));
                if (!edge) continue;
                EXPECT_EQ(at(pieces(), kind * Block + x, WhitePicture + y), Black) << kind << " " << x << "," << y;
                EXPECT_EQ(at(pieces(), kind * Block + x, BlackPicture + y), Black) << kind << " " << x << "," << y;
            }
}

struct Extent {
    const char* kind;
    int column;  // x offset of the kind's block
    int left;
    int right;
    int minTop;
    int maxTop;
};

void PrintTo(const Extent& e, std::ostream* os) { *os << e.kind; }

class PieceExtent : public ::testing::TestWithParam<Extent> {};

// Centred and standing on row 30, so a 31-pixel cell shows every piece whole.
TEST_P(PieceExtent, SilhouetteSpansItsBox) {
    const Extent e = GetParam();
    int left = Block, right = -1, top = Block, bottom = -1;
    for (int y = 0; y < Block; ++y)
        for (int x = 0; x < Block; ++x)
            if (inSilhouette(e.column / Block, x, y)) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    EXPECT_EQ(left, e.left);
    EXPECT_EQ(right, e.right);
    EXPECT_GE(top, e.minTop);
    EXPECT_LE(top, e.maxTop);
    EXPECT_EQ(bottom, 30);
}

INSTANTIATE_TEST_SUITE_P(Kinds, PieceExtent,
                         ::testing::Values(Extent{"queen", 0, 4, 27, 0, 7}, Extent{"king", 32, 4, 27, 0, 0},
                                           Extent{"bishop", 64, 4, 27, 0, 7}, Extent{"knight", 96, 4, 27, 0, 0},
                                           Extent{"rook", 128, 4, 27, 0, 7}, Extent{"pawn", 160, 6, 25, 7, 7}),
                         [](const ::testing::TestParamInfo<Extent>& info) { return std::string(info.param.kind); });

TEST(PieceSheet, EveryKindHasItsOwnSilhouette) {
    std::set<std::vector<bool>> shapes;
    for (int kind = 0; kind < KindCount; ++kind) {
        std::vector<bool> shape;
        for (int y = 0; y < Block; ++y)
            for (int x = 0; x < Block; ++x) shape.push_back(inSilhouette(kind, x, y));
        shapes.insert(shape);
    }
    EXPECT_EQ(shapes.size(), std::size_t(KindCount));
}

struct Stripe {
    const char* what;
    int x;
    int y;
    int dx;  // step along the stripe
    int dy;
    int length;
    QRgb colour;
};

void PrintTo(const Stripe& s, std::ostream* os) { *os << s.what; }

class BoardStripe : public ::testing::TestWithParam<Stripe> {};

TEST_P(BoardStripe, HasItsColourAllAlong) {
    const Stripe s = GetParam();
    for (int i = 0; i < s.length; ++i) {
        const int x = s.x + i * s.dx, y = s.y + i * s.dy;
        ASSERT_EQ(at(board(), x, y), s.colour) << s.what << " at " << x << "," << y;
    }
}

// The bevel lines are checked along the squares' span, clear of the mitred corners.
INSTANTIATE_TEST_SUITE_P(Frame, BoardStripe,
                         ::testing::Values(Stripe{"OuterTopBevelOuterRow", 16, 0, 1, 0, 256, LightGrey},
                                           Stripe{"OuterTopBevelInnerRow", 16, 1, 1, 0, 256, LightGrey},
                                           Stripe{"OuterLeftBevelOuterColumn", 0, 16, 0, 1, 256, LightGrey},
                                           Stripe{"OuterLeftBevelInnerColumn", 1, 16, 0, 1, 256, LightGrey},
                                           Stripe{"InnerTopBevel", 16, 15, 1, 0, 256, LightGrey},
                                           Stripe{"InnerLeftBevel", 15, 16, 0, 1, 256, LightGrey},
                                           Stripe{"InnerBottomBevel", 16, 272, 1, 0, 256, Black},
                                           Stripe{"InnerRightBevel", 272, 16, 0, 1, 256, Black},
                                           Stripe{"OuterBottomBevelInnerRow", 16, 286, 1, 0, 256, Black},
                                           Stripe{"OuterBottomBevelOuterRow", 16, 287, 1, 0, 256, Black},
                                           Stripe{"OuterRightBevelInnerColumn", 286, 16, 0, 1, 256, Black},
                                           Stripe{"OuterRightBevelOuterColumn", 287, 16, 0, 1, 256, Black},
                                           Stripe{"TopBandMiddleRow", 2, 8, 1, 0, 284, MidGrey},
                                           Stripe{"RightBandMiddleColumn", 279, 2, 0, 1, 284, MidGrey},
                                           Stripe{"RightBandInnerColumn", 273, 16, 0, 1, 256, MidGrey},
                                           Stripe{"RightBandOuterColumn", 285, 16, 0, 1, 256, MidGrey},
                                           Stripe{"LeftBandOuterColumn", 2, 16, 0, 1, 256, MidGrey},
                                           Stripe{"BottomBandLowestRow", 2, 285, 1, 0, 284, MidGrey},
                                           Stripe{"TopBandUpperRow", 2, 2, 1, 0, 284, MidGrey},
                                           Stripe{"TopBandLowerRow", 2, 14, 1, 0, 284, MidGrey}),
                         [](const ::testing::TestParamInfo<Stripe>& info) { return std::string(info.param.what); });

TEST(BoardPicture, InteriorIsWhite) {
    for (int y = 16; y <= 271; ++y)
        for (int x = 16; x <= 271; ++x) ASSERT_EQ(at(board(), x, y), White) << x << "," << y;
}

struct Label {
    int left;  // the white pixels of the label inside this box, and nowhere else in the band
    int top;
    int width;
    int height;
};

// The white pixels of one label; the rest of its box must be the frame's dark grey.
std::vector<bool> labelPixels(const Label& l) {
    std::vector<bool> white;
    for (int y = l.top; y < l.top + l.height; ++y)
        for (int x = l.left; x < l.left + l.width; ++x) {
            const QRgb c = at(board(), x, y);
            EXPECT_TRUE(c == White || c == MidGrey) << x << "," << y;
            white.push_back(c == White);
        }
    return white;
}

// Checks that each label is drawn, centred in its box to a pixel or two, and unlike the others.
void expectLabels(const std::array<Label, 8>& labels, bool centreX, bool centreY) {
    std::set<std::vector<bool>> shapes;
    for (const Label& l : labels) {
        const std::vector<bool> white = labelPixels(l);
        int count = 0, minX = l.width, maxX = -1, minY = l.height, maxY = -1;
        for (int i = 0; i < int(white.size()); ++i)
            if (white[i]) {
                ++count;
                minX = std::min(minX, i % l.width);
                maxX = std::max(maxX, i % l.width);
                minY = std::min(minY, i / l.width);
                maxY = std::max(maxY, i / l.width);
            }
        EXPECT_GE(count, 12) << "label at " << l.left << "," << l.top;
        if (centreX) {
            EXPECT_NEAR(minX + maxX, l.width - 1, 3) << "label at " << l.left << "," << l.top;
        }
        if (centreY) {
            EXPECT_NEAR(minY + maxY, l.height - 1, 3) << "label at " << l.left << "," << l.top;
        }
        shapes.insert(white);
    }
    EXPECT_EQ(shapes.size(), labels.size());
}

// Rank digits 8 down to 1 in the left band, each level with its row of squares.
TEST(BoardPicture, RankDigitsStandInTheirRows) {
    std::array<Label, 8> rows{};
    for (int rank = 1; rank <= 8; ++rank) rows[rank - 1] = Label{2, 16 + 32 * (8 - rank), 13, 32};
    expectLabels(rows, true, true);
    // Nothing but dark grey in the band's corners, beside the top and bottom frames.
    for (int y : {2, 14, 273, 285})
        for (int x = 2; x <= 14; ++x) EXPECT_EQ(at(board(), x, y), MidGrey) << x << "," << y;
}

// File letters a to h in the bottom band, each under its column.
TEST(BoardPicture, FileLettersStandUnderTheirColumns) {
    std::array<Label, 8> columns{};
    for (int file = 1; file <= 8; ++file) columns[file - 1] = Label{16 + 32 * (file - 1), 273, 32, 13};
    expectLabels(columns, true, false);
}

struct Drawn {
    std::string file;  // under resources/, or in the compiled-in resources when it starts with ':'
    QImage (*draw)();
};

void PrintTo(const Drawn& d, std::ostream* os) { *os << d.file; }

QString resourcePath(const std::string& file) {
    return QString::fromStdString(file[0] == ':' ? file : PELMO_RESOURCES_DIR "/" + file);
}

class ArtProgram : public ::testing::TestWithParam<Drawn> {};

// Compared pixel by pixel, so a change to the drawing code shows until `make art` is run.
TEST_P(ArtProgram, DrewTheCommittedPicture) {
    const QImage committed = QImage(resourcePath(GetParam().file)).convertToFormat(QImage::Format_RGB32);
    const QImage drawn = GetParam().draw().convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(committed.isNull());
    ASSERT_EQ(drawn.size(), committed.size());
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            ASSERT_EQ(drawn.pixel(x, y), committed.pixel(x, y)) << "first difference at " << x << "," << y;
}

template <int Size>
QImage icon() {
    return pelmo::art::drawIcon(Size);
}

INSTANTIATE_TEST_SUITE_P(Resources, ArtProgram,
                         ::testing::Values(Drawn{":/pieces.png", [] { return pelmo::art::drawPieceSheet(); }},
                                           Drawn{":/board.png", pelmo::art::drawLabelledBoard},
                                           Drawn{"icon/16.png", icon<16>}, Drawn{"icon/32.png", icon<32>},
                                           Drawn{"icon/48.png", icon<48>}, Drawn{"icon/64.png", icon<64>},
                                           Drawn{"icon/128.png", icon<128>}, Drawn{"icon/256.png", icon<256>}),
                         [](const ::testing::TestParamInfo<Drawn>& info) {
                             std::string name;
                             for (char c : info.param.file)
                                 if (std::isalnum(static_cast<unsigned char>(c))) name += c;
                             return name;
                         });

TEST(ArtProgram, WroteTheCommittedSvgAndItIsWellFormed) {
    QFile file(resourcePath("icon/pelmo.svg"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray committed = file.readAll();
    EXPECT_EQ(pelmo::art::drawIconSvg().toStdString(), committed.toStdString());
    QXmlStreamReader xml(committed);
    int paths = 0;
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QStringLiteral("path")) ++paths;
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_GT(paths, 10);
}

// A picture for every size the desktop asks for, each with the knight in white over the
// board corner's colours, so the sizes show one icon.
TEST(Icon, EverySizeShowsTheWhiteKnightOnTheBoardCorner) {
    for (int size : pelmo::art::IconSizes) {
        const QImage image = pelmo::art::drawIcon(size).convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(image.size(), QSize(size, size));
        // The frame's light bevel runs down the left edge and its dark one along the bottom.
        EXPECT_EQ(at(image, 0, size / 2), LightGrey) << size;
        EXPECT_EQ(at(image, size / 2, size - 1), Black) << size;
        // The knight's white body covers the middle of a1.
        EXPECT_EQ(at(image, size / 2, size * 5 / 8), White) << size;
        // a1, left of the knight's foot, shows white's control colour; b2 black's.
        EXPECT_EQ(at(image, size * 5 / 32, size * 20 / 32), 0x4000a0u) << size;
        EXPECT_EQ(at(image, size - 1, 0), 0xa00040u) << size;
    }
}

// The painter draws the frame's labels itself; outside the squares and their grid its
// picture is the committed background.
TEST(ArtAtRunTime, PainterFrameIsTheCommittedBackground) {
    const pelmo::BoardPainter painter;
    const QImage& picture = painter.picture();
    ASSERT_EQ(picture.size(), board().size());
    for (int y = 0; y < 288; ++y)
        for (int x = 0; x < 288; ++x) {
            const bool underGrid = x >= 16 && x <= 272 && y >= 16 && y <= 272;
            if (!underGrid) {
                ASSERT_EQ(at(picture, x, y), at(board(), x, y)) << x << "," << y;
            }
        }
}

class PieceSheetAtSize : public ::testing::TestWithParam<int> {
protected:
    int block = GetParam();
    QImage sheet = pelmo::art::drawPieceSheet(block).convertToFormat(QImage::Format_RGB32);

    bool inSilhouette(int kind, int x, int y) const {
        return x >= 0 && x < block && y >= 0 && y < block && at(sheet, kind * block + x, 2 * block + y) == Black;
    }
};

// What makes the AND-then-XOR drawing exact at any size: pictures black outside their
// silhouettes, both masks alike, a black rim, and nothing but the palette.
TEST_P(PieceSheetAtSize, KeepsTheMaskAndPictureRules) {
    ASSERT_EQ(sheet.size(), QSize(KindCount * block, 4 * block));
    const std::set<QRgb> whites{Black, LightGrey, White}, blacks{Black, MidGrey, LightGrey};
    for (int kind = 0; kind < KindCount; ++kind) {
        int bottom = -1, left = block, right = -1;
        for (int y = 0; y < block; ++y)
            for (int x = 0; x < block; ++x) {
                const QRgb white = at(sheet, kind * block + x, y), black = at(sheet, kind * block + x, block + y);
                const QRgb mask = at(sheet, kind * block + x, 2 * block + y);
                ASSERT_EQ(mask, at(sheet, kind * block + x, 3 * block + y)) << kind << " " << x << "," << y;
                ASSERT_TRUE(mask == Black || mask == White);
                ASSERT_TRUE(whites.count(white) && blacks.count(black)) << kind << " " << x << "," << y;
                if (!inSilhouette(kind, x, y)) {
                    ASSERT_EQ(white | black, Black) << kind << " " << x << "," << y;
                    continue;
                }
                bottom = std::max(bottom, y);
                left = std::min(left, x);
                right = std::max(right, x);
                const bool edge = !inSilhouette(kind, x - 1, y) || !inSilhouette(kind, x + 1, y) ||
                                  !inSilhouette(kind, x, y - 1) || !inSilhouette(kind, x, y + 1);
                if (edge) {
                    ASSERT_EQ(white | black, Black) << kind << " " << x << "," << y;
                }
            }
        // Standing on the same foot as at 32 pixels, scaled: bottom row 30, centred.
        EXPECT_NEAR(bottom, 31.0 * block / 32 - 1, 1) << kind;
        EXPECT_NEAR(left + right, block - 1, 1) << kind;
    }
}

// The ink is as many pixels wide as the block has multiples of 32, like the grid lines.
TEST_P(PieceSheetAtSize, InkGrowsWithTheBlock) {
    const int ink = std::max(1, block / 32);
    const int rook = 4;
    const int y = block * 24 / 32;  // through the rook's base, below its tower
    int x = 0;
    while (!inSilhouette(rook, x, y)) ++x;
    for (int k = 0; k < ink; ++k) EXPECT_EQ(at(sheet, rook * block + x + k, y), Black) << k;
    EXPECT_NE(at(sheet, rook * block + x + ink, y), Black);
}

INSTANTIATE_TEST_SUITE_P(Blocks, PieceSheetAtSize, ::testing::Values(32, 40, 48, 64, 96));

}  // namespace
