// The window at every zoom, and the board handed out as a picture: on the clipboard and in a file.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <sys/stat.h>

#include <cmath>
#include <functional>
#include <ostream>

#include "app/mainwindow.h"
#include "app/pieceboxlist.h"
#include "app/settingsfile.h"
#include "modal.h"
#include "testing.h"
#include "view/boardview.h"

using namespace pelmo;

namespace {

// Colours the tests look for. Yellow frames the square of a lifted piece and CursorLight is the
// keyboard cursor. Cyan and Magenta are the count glyphs found on e3 and e6 of a new window.
constexpr QRgb Yellow = qRgb(255, 255, 0);
constexpr QRgb Magenta = qRgb(255, 0, 255);
constexpr QRgb Cyan = qRgb(0, 255, 255);
constexpr QRgb CursorLight = qRgb(0, 255, 0);

// Test parameter: the board's scale factor and whether it is drawn flipped.
struct Layout {
    double scale;
    bool flipped;
};

void PrintTo(const Layout& l, std::ostream* os) { *os << l.scale << (l.flipped ? " flipped" : ""); }

class Geometry : public ::testing::TestWithParam<Layout> {};

// Painting and hit-testing agree: every pixel of a cell is its square's, a grid line belongs to
// the square after it, and the frame to none; the cells tile the board without gaps.
TEST_P(Geometry, CellsAndHitsAgree) {
    // The board is 288 units, rounded at the scale; at 1.25 that gives 360 pixels.
    const BoardGeometry g{GetParam().scale, GetParam().flipped};
    EXPECT_EQ(g.size(), int(std::lround(288 * g.scale)));
    for (const Square square : allSquares) {
        const QRect cell = g.cellArea(square);
        // Every cell is at least 31 units wide, less one pixel for rounding: at 1.25 that means at
        // least 37.75, so 38.
        ASSERT_GE(cell.width(), 31 * g.scale - 1);
        // The pixel diagonally before the top-left corner lies on the grid crossing, which belongs
        // to this square.
        for (QPoint p : {cell.topLeft(), cell.bottomRight(), cell.center(), cell.topLeft() - QPoint(1, 1)})
            EXPECT_EQ(g.squareAt(p), square) << p.x() << "," << p.y();
        // Unflipped, the rank shown below is rank − 1; flipped, it is rank + 1. Square::at gives
        // nothing off the board, so the edge rank skips this check.
        const int down = GetParam().flipped ? 1 : -1;  // to the rank below it in the picture
        if (const auto below = Square::at(square.file(), square.rank() + down)) {
            EXPECT_EQ(g.cellArea(*below).top(), cell.bottom() + 1 + g.lineWidth()) << "one grid line apart";
        }
    }
    const int first = g.gridLine(0), last = g.gridLine(8) + g.lineWidth() - 1;
    // One pixel beyond the outer grid lines, and the frame's corner, hit no square.
    for (QPoint p : {QPoint(first - 1, first), QPoint(first, first - 1), QPoint(last + 1, last), QPoint(0, 0),
                     QPoint(last, last + 1)})
        EXPECT_EQ(g.squareAt(p), std::nullopt) << p.x() << "," << p.y();
    // The square drawn bottom-right swaps with flipping, and the last grid line's final pixel
    // still falls to it.
    const Square bottomRight = GetParam().flipped ? Square(1, 8) : Square(8, 1);
    EXPECT_EQ(g.squareAt({last, last}), bottomRight) << "the last grid line belongs to the last square";
}

// The fractional scales are where rounding of line widths and cells could leave gaps.
INSTANTIATE_TEST_SUITE_P(Scales, Geometry,
                         ::testing::Values(Layout{1, false}, Layout{1.25, false}, Layout{1.5, false}, Layout{2, false},
                                           Layout{2.5, false}, Layout{3, false}, Layout{1, true}, Layout{2, true}));

// Shows a real MainWindow and waits until it is exposed, so the board has painted before any pixel
// is read.
class WindowFixture : public ::testing::Test {
protected:
    void SetUp() override {
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    // Cell rectangle in board-widget coordinates for an algebraic square name.
    QRect area(const char* square) const { return window.board()->geometry().cellArea(test::sq(square)); }
    QRgb pixel(const QImage& image, const char* square, int x, int y) const {
        const QRect a = area(square);
        return image.pixel(a.x() + x, a.y() + y);
    }
    // Where neither a piece nor the counts cover the square: its right edge, half way down.
    QRgb background(const QImage& image, const char* square) const {
        const QRect a = area(square);
        return image.pixel(a.right(), a.center().y());
    }
    // Counts the pixels of exactly this colour inside the square's cell on the shown picture.
    int colourCount(const char* square, QRgb colour) const {
        const QRect a = area(square);
        int n = 0;
        for (int y = a.top(); y <= a.bottom(); ++y)
            for (int x = a.left(); x <= a.right(); ++x) n += window.board()->picture().pixel(x, y) == colour;
        return n;
    }
    void click(const char* square) {
        QTest::mouseClick(window.board(), Qt::LeftButton, {},
                          window.board()->geometry().cellArea(test::sq(square)).center());
    }
    // The title the window shows after a message, so tests compare whole titles.
    QString title(const char* message) const {
        return QStringLiteral("「%1」 Ｐｅｌｍｏ Ver.1.21").arg(QString::fromUtf8(message));
    }

    // Declared before window, so the temporary folder exists when the window's settings are built
    // and outlives the window.
    QTemporaryDir settingsDir;
    MainWindow window{SettingsFile(settingsDir.filePath(QStringLiteral("pelmo.ini")).toStdString())};
};

class Zoom : public WindowFixture, public ::testing::WithParamInterface<int> {
protected:
    // The parameter must be one of Zooms; its index picks the matching menu action. The short wait
    // lets the resize and redraw events run.
    void SetUp() override {
        WindowFixture::SetUp();
        const auto at = std::find(Zooms.begin(), Zooms.end(), GetParam());
        ASSERT_NE(at, Zooms.end());
        window.m_zoom[std::size_t(at - Zooms.begin())]->trigger();
        QTest::qWait(10);
    }
    // Rounds to the nearest pixel, with halves going up: 49 at 150 % is 73.5, which becomes 74.
    int scaled(int length) const { return int(std::lround(length * GetParam() / 100.0)); }
};

TEST_P(Zoom, EverythingScales) {
    EXPECT_EQ(window.zoom(), GetParam());
    // The window is exactly the menu bar plus a square board, and is fixed in size.
    EXPECT_EQ(window.size(), QSize(scaled(288), window.menuBar()->height() + scaled(288)));
    EXPECT_EQ(window.minimumSize(), window.maximumSize()) << "not resizable";
    EXPECT_EQ(window.board()->picture().size(), QSize(scaled(288), scaled(288)));
    // a8's cell starts after the frame and one grid line, and is a square of one cell less a line.
    // At 200 %: 32 + 2 = 34, so the cell is (34, 34, 62, 62).
    EXPECT_EQ(area("a8"), QRect(scaled(16) + scaled(32) / 32, scaled(16) + scaled(32) / 32,
                                scaled(32) - scaled(32) / 32, scaled(32) - scaled(32) / 32));

    // Showing the piece box widens the window by scaled(49) and places the list at x =
    // scaled(289).
    window.m_komabako->trigger();
    QTest::qWait(10);
    EXPECT_EQ(window.width(), scaled(288) + scaled(49));
    EXPECT_EQ(window.pieceBox()->geometry(), QRect(scaled(289), 0, scaled(49), scaled(280)));
    // A fresh PieceBoxList gives the unscaled font, and the shown list's font must be that font
    // times the zoom.
    const QFont base = PieceBoxList().font();
    EXPECT_DOUBLE_EQ(window.pieceBox()->font().pointSizeF(), base.pointSizeF() * GetParam() / 100) << "the list's font";
}

TEST_P(Zoom, ColoursCountsAndClicksLandOnTheirSquares) {
    const QImage& picture = window.board()->picture();
    EXPECT_EQ(background(picture, "e4"), qRgb(64, 0, 64));
    EXPECT_EQ(background(picture, "e3"), qRgb(64, 0, 160));
    EXPECT_EQ(background(picture, "e6"), qRgb(160, 0, 64));
    EXPECT_EQ(background(picture, "d2"), qRgb(64, 0, 192));
    // Counts on e3 are cyan only, and those on e6 magenta.
    EXPECT_GT(colourCount("e3", Cyan), 0);
    EXPECT_EQ(colourCount("e3", Magenta), 0);
    EXPECT_GT(colourCount("e6", Magenta), 0);
    // Glyphs drawn without smoothing: every pixel of the count's line is either its colour or the square's.
    const QRect e3 = area("e3");
    // The top third of e3, where the count line is drawn.
    for (int y = e3.top(); y < e3.top() + e3.height() / 3; ++y)
        for (int x = e3.left(); x <= e3.right(); ++x) {
            const QRgb c = picture.pixel(x, y);
            ASSERT_TRUE(c == Cyan || c == qRgb(64, 0, 160)) << x << "," << y;
        }

    // Clicking lifts the piece, so the title names the square. The second click drops it again,
    // leaving the position as it started for the next square.
    for (const char* square : {"a1", "e2", "h8", "b7"}) {
        click(square);
        EXPECT_TRUE(window.windowTitle().startsWith(QStringLiteral("「(%1)").arg(QString::fromUtf8(square))))
            << square << ": " << window.windowTitle().toStdString();
        click(square);  // put it back
    }

    click("e2");
    // The hand frame fills px(30) from the cell's corner, with a border as thick as a grid line.
    // So x = w−1 is yellow, while x = w, the point just past the frame and a pixel inside it are
    // not.
    const int side = window.board()->geometry().px(30), w = window.board()->geometry().lineWidth();
    for (QPoint p : {QPoint(0, 0), QPoint(side - 1, 0), QPoint(0, side - 1), QPoint(side - 1, side - 1)})
        EXPECT_EQ(pixel(picture, "e2", p.x(), p.y()), Yellow) << p.x() << "," << p.y();
    EXPECT_EQ(pixel(picture, "e2", w - 1, side / 2), Yellow) << "as thick as a grid line";
    EXPECT_NE(pixel(picture, "e2", w, side / 2), Yellow);
    EXPECT_NE(pixel(picture, "e2", side, side), Yellow);
    EXPECT_NE(pixel(picture, "e2", w + 1, w + 1), Yellow);
}

// The image on the clipboard is the board as shown, at the screen's pixels, but for the hand's frame.
TEST_P(Zoom, CopiedImageIsTheBoardAsShown) {
    click("e2");                                  // a piece in the hand: its square is framed on the screen only
    QTest::keyClick(window.board(), Qt::Key_Up);  // and the keyboard's cursor shows on it
    // Kept so the test can show that copying the image changes neither the position, nor undo, nor
    // the count of redraws.
    const Position before = window.state();
    const bool couldUndo = window.m_undo->isEnabled();
    const int redraws = window.board()->redrawCount();
    // Ctrl+Alt+C copies the board as an image.
    QTest::keyClick(&window, Qt::Key_C, Qt::ControlModifier | Qt::AltModifier);

    EXPECT_EQ(window.windowTitle(), title("画像をコピーした"));
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->hasImage());
    // Converted to RGB32 so the clipboard's format does not affect the pixel comparison.
    const QImage copied = QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
    const QImage& shown = window.board()->picture();
    ASSERT_EQ(copied.size(), shown.size());
    // Frame, labels, side to move, squares, pieces and counts: all as shown but the framed cell.
    const QRect framed = area("e2");
    // Counts mismatching pixels everywhere but e2's cell, where the frame and cursor appear only
    // on screen.
    int differing = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            if (!framed.contains(x, y)) differing += copied.pixel(x, y) != shown.pixel(x, y);
    EXPECT_EQ(differing, 0);
    EXPECT_EQ(pixel(shown, "e2", 0, 0), Yellow);
    EXPECT_EQ(pixel(copied, "e2", 0, 0), background(copied, "e2")) << "no hand frame in the image";
    // The cursor is looked for one grid-line width into the cell, half way down.
    const int w = window.board()->geometry().lineWidth(), middle = area("e2").height() / 2;
    EXPECT_EQ(pixel(shown, "e2", w, middle), CursorLight);
    EXPECT_EQ(pixel(copied, "e2", w, middle), background(copied, "e2")) << "no cursor in the image";

    EXPECT_EQ(window.state(), before);
    EXPECT_EQ(window.m_undo->isEnabled(), couldUndo);
    EXPECT_EQ(window.board()->redrawCount(), redraws);
}

// Each instance is named by its zoom percent.
INSTANTIATE_TEST_SUITE_P(Zooms, Zoom, ::testing::ValuesIn(Zooms),
                         [](const ::testing::TestParamInfo<int>& info) { return std::to_string(info.param); });

using ZoomKeys = WindowFixture;

// Ctrl+= works as Ctrl++, Ctrl+0 returns to 100, and steps beyond either end leave the zoom where
// it is.
TEST_F(ZoomKeys, StepThroughTheZoomsAndBack) {
    struct Step {
        QKeyCombination key;
        int zoom;
    } steps[] = {
        {Qt::CTRL | Qt::Key_Plus, 150},  {Qt::CTRL | Qt::Key_Equal, 200}, {Qt::CTRL | Qt::Key_Plus, 300},
        {Qt::CTRL | Qt::Key_Plus, 300},  {Qt::CTRL | Qt::Key_Minus, 200}, {Qt::CTRL | Qt::Key_0, 100},
        {Qt::CTRL | Qt::Key_Minus, 100},
    };
    for (const Step& s : steps) {
        QTest::keyClick(&window, s.key.key(), s.key.keyboardModifiers());
        EXPECT_EQ(window.zoom(), s.zoom) << QKeySequence(s.key).toString().toStdString();
        for (std::size_t i = 0; i < Zooms.size(); ++i)
            EXPECT_EQ(window.m_zoom[i]->isChecked(), Zooms[i] == s.zoom) << "one check mark";
        // The board's width follows the zoom without rounding: 288 × 150 / 100 = 432.
        EXPECT_EQ(window.board()->width(), 288 * s.zoom / 100);
    }
}

TEST_F(ZoomKeys, ThePositionSurvivesAZoom) {
    // e2 to e4, so that e4's pawn reaches d5 and f5, which the backgrounds below check.
    click("e2");
    click("e4");
    const Position before = window.state();
    // Drawn again at each zoom: the pawn on e4 reaches d5 and f5.
    for (QAction* zoom : {window.m_zoom[2], window.m_zoom[0]}) {
        zoom->trigger();
        EXPECT_EQ(window.state(), before);
        EXPECT_EQ(background(window.board()->picture(), "d5"), qRgb(64, 0, 96));
        EXPECT_EQ(background(window.board()->picture(), "f5"), qRgb(64, 0, 96));
        EXPECT_EQ(background(window.board()->picture(), "e5"), qRgb(64, 0, 64));
    }
}

TEST(ZoomKept, TheNextStartShowsTheZoomOfTheLastClose) {
    QTemporaryDir dir;
    // A temporary folder, so the saved zoom does not leak into other tests.
    const SettingsFile settings(dir.filePath(QStringLiteral("pelmo.ini")).toStdString());
    {
        MainWindow first(settings);
        first.show();
        first.m_zoom[2]->trigger();
        // The file read is pelmo.conf in the settings folder, checked while the window is still
        // open.
        QFile conf(dir.filePath(QStringLiteral("pelmo.conf")));
        ASSERT_TRUE(conf.open(QIODevice::ReadOnly));
        EXPECT_TRUE(conf.readAll().contains("\nzoom=200\n")) << "written as it changes";
        first.close();
    }
    MainWindow second(settings);
    EXPECT_EQ(second.zoom(), 200);
    EXPECT_TRUE(second.m_zoom[2]->isChecked());
    EXPECT_FALSE(second.m_zoom[0]->isChecked());
    // The board is already 576 = 288 × 2 before it is shown, so no 100 % layout comes first.
    EXPECT_EQ(second.board()->size(), QSize(576, 576));
    EXPECT_EQ(second.board()->picture().size(), QSize(576, 576));
    second.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&second));
    EXPECT_EQ(second.board()->paintersMade(), 1) << "no painter for 100 % on the way to 200 %";
}

// Zoom steps and flips reuse the painter of each zoom: four at most, and the board drawn by a
// reused painter is the board drawn by a new one.
TEST_F(WindowFixture, ZoomsAndFlipsReuseOnePainterPerZoom) {
    // Three rounds over four zooms, with each pair of flips cancelling, must end with four
    // painters and the same picture as at the start.
    click("e2");
    click("e4");
    const QImage start = window.board()->picture().copy();
    for (int round = 0; round < 3; ++round)
        for (QAction* zoom : {window.m_zoom[3], window.m_zoom[1], window.m_zoom[2], window.m_zoom[0]}) {
            zoom->trigger();
            window.m_flip->trigger();
            window.m_flip->trigger();
        }
    EXPECT_EQ(window.board()->paintersMade(), 4);
    EXPECT_EQ(window.board()->picture(), start);
    // Leaves the board flipped. A second window with its own settings is flipped to match, plays
    // the same move, and its picture must equal this one's.
    window.m_flip->trigger();
    MainWindow fresh{SettingsFile(settingsDir.filePath(QStringLiteral("other.ini")).toStdString())};
    fresh.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fresh));
    fresh.m_flip->trigger();
    if (fresh.options().flipped != window.options().flipped) fresh.m_flip->trigger();
    QTest::mouseClick(fresh.board(), Qt::LeftButton, {}, fresh.board()->geometry().cellArea(test::sq("e2")).center());
    QTest::mouseClick(fresh.board(), Qt::LeftButton, {}, fresh.board()->geometry().cellArea(test::sq("e4")).center());
    EXPECT_EQ(window.board()->picture(), fresh.board()->picture()) << "turned by a reused painter as by a new one";
}

using test::whenFileDialog;
using test::whenModal;

TEST_F(WindowFixture, SaveProposesPelmoPngInThePicturesFolderAndWritesTheImage) {
    // A pictures folder of the test's own, named where the desktop names it.
    QTemporaryDir home;
    // A private XDG config whose user-dirs.dirs names a pictures folder. XDG_CONFIG_HOME points at
    // it so QStandardPaths reports that folder.
    ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral("config")) && QDir(home.path()).mkpath(QStringLiteral("pics")));
    QFile userDirs(home.filePath(QStringLiteral("config/user-dirs.dirs")));
    ASSERT_TRUE(userDirs.open(QIODevice::WriteOnly));
    userDirs.write("XDG_PICTURES_DIR=\"" + home.filePath(QStringLiteral("pics")).toUtf8() + "\"\n");
    userDirs.close();
    const QByteArray configHome = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toUtf8());
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    EXPECT_EQ(pictures, home.filePath(QStringLiteral("pics")));

    QTemporaryDir out;
    const QString path = out.filePath(QStringLiteral("board.png"));
    QString proposed;
    // Records the folder and file name the dialog proposes, then saves to a temporary path
    // instead.
    whenFileDialog([&](QFileDialog* dialog) {
        proposed = QDir(dialog->directory().absolutePath()).filePath(dialog->findChild<QLineEdit*>()->text());
        dialog->selectFile(path);
        static_cast<QDialog*>(dialog)->accept();
    });
    QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
    // Puts the environment back right after the save, unsetting it if it was empty, so later tests
    // see the original variable.
    if (configHome.isEmpty())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", configHome);
    EXPECT_EQ(QFileInfo(proposed).fileName(), QStringLiteral("pelmo.png"));
    EXPECT_EQ(QFileInfo(proposed).absolutePath(), QFileInfo(pictures).absoluteFilePath());

    QImage saved(path, "PNG");
    ASSERT_FALSE(saved.isNull());
    // The file holds board()->image(), the picture as copied and not as shown.
    EXPECT_EQ(saved.convertToFormat(QImage::Format_RGB32), window.board()->image());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Ｐｅｌｍｏ Ver.1.21")) << "nothing else changes";
}

TEST_F(WindowFixture, AnUnwritableFileGetsAMessageBox) {
    QTemporaryDir out;
    // The parent folder does not exist, so the write must fail.
    const QString path = out.filePath(QStringLiteral("no such folder/board.png"));
    QString message;
    whenFileDialog([&](QFileDialog* dialog) {
        // Registered before Return is pressed, so the message box that follows is caught and its
        // text kept.
        whenModal([&](QWidget* box) {
            auto* messageBox = qobject_cast<QMessageBox*>(box);
            ASSERT_NE(messageBox, nullptr);
            message = messageBox->text();
            messageBox->accept();
        });
        // Typed, since the dialog refuses to select a file in a folder that does not exist.
        dialog->findChild<QLineEdit*>()->setText(path);
        QTest::keyClick(dialog->findChild<QLineEdit*>(), Qt::Key_Return);
    });
    const Position before = window.state();
    window.m_saveImage->trigger();
    // The warning names the path in the platform's separators.
    EXPECT_TRUE(message.contains(QDir::toNativeSeparators(path))) << message.toStdString();
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_EQ(window.state(), before);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Ｐｅｌｍｏ Ver.1.21"));
    // Called directly, the save also reports failure.
    EXPECT_FALSE(window.saveImage(path));
}

// Opening a pipe for writing waits for a reader; the save never opens one.
TEST_F(WindowFixture, APipeWhereThePictureGoesIsRefusedAtOnce) {
    QTemporaryDir out;
    const QString path = out.filePath(QStringLiteral("pelmo.png"));
    // Creates a named pipe where the picture would go.
    ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    EXPECT_FALSE(window.saveImage(path));
    // The save returns false, leaves the pipe as it is, and writes no other file next to it.
    EXPECT_FALSE(QFileInfo(path).isFile());
    EXPECT_EQ(QDir(out.path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("pelmo.png")});
}

}  // namespace
