/*
 * Drives the main window as a user would and checks what it shows. The tests click board squares
 * and piece-box rows, send keys to the focused widget, trigger menu actions directly and use the
 * clipboard. They then check the title, the position, the box entries and exact pixels of the
 * board's picture. Each test builds a fresh MainWindow in the Window fixture, with settings in its
 * own temporary directory, and waits until the window is exposed. The Keyboard fixture also makes
 * the window active so keys reach the focus widget. The view's redraw and analysis counters tell
 * whether an act passed through the window and whether the position was analysed again.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>

#include <functional>

#include "app/mainwindow.h"
#include "app/pieceboxlist.h"
#include "diagram/html.h"
#include "diagram/writer.h"
#include "testing.h"
#include "view/boardview.h"

using namespace pelmo;

namespace {

// Pure colours that the picture uses. Yellow frames the square clicked last while a piece is held.
// Cyan and magenta draw counts where White or Black leads. White draws equal counts and the danger
// mark's edge.
constexpr QRgb Yellow = qRgb(255, 255, 0);
constexpr QRgb Magenta = qRgb(255, 0, 255);
constexpr QRgb Cyan = qRgb(0, 255, 255);
constexpr QRgb White = qRgb(255, 255, 255);

// The drawing area of a named square at the default geometry: unflipped, at 100%. Tests that zoom
// or flip build their own BoardGeometry instead.
QRect area(const char* name) { return BoardGeometry().cellArea(test::sq(name)); }

class Window : public ::testing::Test {
protected:
    // The ASSERT stops the test if the window is never exposed, since every later pixel read needs
    // a painted picture.
    void SetUp() override {
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    // A pixel of a square's drawing area, (0, 0) at its top left.
    QRgb pixel(const char* square, int x, int y) const {
        const QRect a = area(square);
        // Reads the view's own picture rather than the screen, so it reflects the latest redraw
        // without any grab.
        return window.board()->picture().pixel(a.x() + x, a.y() + y);
    }
    // A place that neither the piece nor the counts cover.
    QRgb background(const char* square) const { return pixel(square, 30, 16); }

    void click(const char* square, Qt::MouseButton button = Qt::LeftButton) {
        // Clicks at the centre of the square in the board widget's own coordinates.
        QTest::mouseClick(window.board(), button, {}, area(square).center());
    }
    void clickBoxRow(int row, Qt::MouseButton button = Qt::LeftButton) {
        PieceBoxList* list = window.pieceBox();
        // A negative row clicks at x 10, three pixels above the viewport's bottom, which is below
        // the entries while the list is short. Otherwise it clicks the centre of that row's item
        // rectangle.
        const QPoint at =
            row < 0 ? QPoint(10, list->viewport()->height() - 3) : list->visualItemRect(list->item(row)).center();
        QTest::mouseClick(list->viewport(), button, {}, at);
    }
    // Counts pixels of exactly that colour over an inclusive rectangle. The default QRect(0, 0,
    // 31, 31) spans offsets 0 to 30 on each axis, the whole 31 by 31 cell.
    int colourCount(const char* square, QRgb colour, QRect within = {0, 0, 31, 31}) const {
        int n = 0;
        for (int y = within.top(); y <= within.bottom(); ++y)
            for (int x = within.left(); x <= within.right(); ++x) n += pixel(square, x, y) == colour;
        return n;
    }
    // Entries in list order, top row first, as the box shows them.
    QStringList boxTexts() const {
        QStringList out;
        for (int i = 0; i < window.pieceBox()->count(); ++i) out << window.pieceBox()->item(i)->text();
        return out;
    }

    // Declared before the window so the directory exists when the window's SettingsFile is built,
    // and outlives the window's destruction. Each test gets its own directory, so stored options
    // never carry over between tests.
    QTemporaryDir settingsDir;
    MainWindow window{SettingsFile(settingsDir.filePath(QStringLiteral("pelmo.ini")).toStdString())};
};

// Collects captions depth first: each top menu, its actions, then one level of submenu actions.
// Separators have empty captions, which gives the "||" runs in the expected string.
TEST_F(Window, StartsWithThePlainTitleAndTheMenusInOrder) {
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Ｐｅｌｍｏ Ver.1.21"));
    QStringList captions;
    for (QAction* top : window.menuBar()->actions()) {
        captions << top->text();
        for (QAction* a : top->menu()->actions()) {
            captions << a->text();
            if (a->menu())
                for (QAction* sub : a->menu()->actions()) captions << sub->text();
        }
    }
    EXPECT_EQ(captions.join(u'|').toStdU32String(),
              U"メニュー|盤面初期配置|盤面をコピー|盤面をペースト|全駒駒入れへ||元に戻す|やり直す||手番を入れ替える|"
              U"左右反転|白黒反転||"
              U"FENをコピー|画像としてコピー|画像を保存…||開く…|"
              U"設定|符号|TEXT|HTML|全角|"
              U"最後に動かした駒を星にする|"
              U"テンプレートを挿入|取った駒|地合|色|数字|危ない駒|画像に地合を描く|駒入れ||手番を書く|盤面反転|"
              U"表示倍率|100%|150%|"
              U"200%|300%||パネル|解析を書く|言語|自動|日本語|English");
    // Default options: colour map and counts on, piece box and danger marks off.
    EXPECT_TRUE(window.m_jicol->isChecked());
    EXPECT_TRUE(window.m_jinum->isChecked());
    EXPECT_FALSE(window.m_komabako->isChecked());
    EXPECT_FALSE(window.m_danger->isChecked());
}

// The client area is exactly the 288 by 288 board, placed directly under the menu bar. The window
// is fixed in size because its minimum equals its maximum. Showing the box widens it to 337, and
// hiding the box narrows it back.
TEST_F(Window, ClientAreaIsTheBoardBelowTheMenuAndWidensByTheBox) {
    const int menuHeight = window.menuBar()->height();
    EXPECT_EQ(window.size(), QSize(288, menuHeight + 288));
    EXPECT_EQ(window.board()->mapTo(&window, QPoint(0, 0)), QPoint(0, menuHeight));
    EXPECT_EQ(window.minimumSize(), window.maximumSize()) << "not resizable";

    const int before = window.board()->redrawCount();
    window.m_komabako->trigger();
    // The wait lets the resize and the layout run before any size is read.
    QTest::qWait(10);
    EXPECT_EQ(window.width(), 337);
    EXPECT_GT(window.board()->redrawCount(), before) << "a resize redraws";
    EXPECT_TRUE(window.pieceBox()->isVisible());
    EXPECT_EQ(window.pieceBox()->geometry(), QRect(289, 0, 49, 280));
    window.m_komabako->trigger();
    QTest::qWait(10);
    EXPECT_EQ(window.width(), 288);
}

// The map's colour carries both sides' reach. Blue starts at 64 and rises by 32 for each white
// piece reaching the square; red does the same for black pieces. For example, e3 has three white
// pieces, giving blue 64 + 3 × 32 = 160. On e6 red rises the same way for three black pieces. d2
// has four white pieces, giving blue 192.
TEST_F(Window, ColourModeShowsTheControlMap) {
    EXPECT_EQ(background("e4"), qRgb(64, 0, 64)) << "nobody reaches e4";
    EXPECT_EQ(background("e3"), qRgb(64, 0, 160)) << "three white pieces reach e3";
    EXPECT_EQ(background("e6"), qRgb(160, 0, 64));
    EXPECT_EQ(background("d2"), qRgb(64, 0, 64 + 4 * 32)) << "queen, bishop, knight, king";
}

// With the map off, light squares are grey 192 and dark squares grey 128, in the checkerboard
// pattern the lists give.
TEST_F(Window, PlainModeIsAGreyCheckerboard) {
    window.m_jicol->trigger();
    EXPECT_FALSE(window.m_jicol->isChecked());
    for (const char* light : {"a1", "c1", "e1", "g1", "b2", "h8", "d4"})
        EXPECT_EQ(background(light), qRgb(192, 192, 192)) << light;
    for (const char* dark : {"b1", "d1", "f1", "h1", "a2", "a8", "e4"})
        EXPECT_EQ(background(dark), qRgb(128, 128, 128)) << dark;
}

// Counts sit in the top band of the square, rows 0 to 9, in the leading side's colour only.
// Turning numbers off removes them and leaves the background colour.
TEST_F(Window, CountsInTheirColoursAndOnlyWithNumbersOn) {
    const QRect top(0, 0, 31, 10);
    EXPECT_GT(colourCount("e3", Cyan, top), 0) << "▲3: white leads";
    EXPECT_EQ(colourCount("e3", Magenta), 0);
    EXPECT_GT(colourCount("e6", Magenta, top), 0) << "▼3: black leads";
    EXPECT_EQ(colourCount("e6", Cyan), 0);
    EXPECT_EQ(colourCount("e4", Cyan) + colourCount("e4", Magenta) + colourCount("e4", White), 0) << "nothing to count";

    window.m_jinum->trigger();
    EXPECT_EQ(colourCount("e3", Cyan), 0);
    EXPECT_EQ(colourCount("e6", Magenta), 0);
}

// The sweep empties the board into the box. A white rook is then put on d1 and a black rook on d8,
// so each reaches d4 once along the open file. Background 96,0,96 is one each side. Equal counts
// are drawn in white: ▽1 in the top band and △1 in the band below it.
TEST_F(Window, EqualCountsAreBothWhiteLines) {
    window.m_allcls->trigger();
    // Put a white and a black rook so each reaches d4 once.
    window.m_komabako->trigger();
    QTest::qWait(10);
    const QStringList box = boxTexts();
    // indexOf returns qsizetype, so it is cast to the helper's int row.
    clickBoxRow(static_cast<int>(box.indexOf(QStringLiteral("△塔"))));
    click("d1");
    // The index is looked up again because taking the first rook shifted the entries below it.
    clickBoxRow(static_cast<int>(boxTexts().indexOf(QStringLiteral("▼塔"))));
    click("d8");
    EXPECT_EQ(background("d4"), qRgb(96, 0, 96));
    EXPECT_EQ(colourCount("d4", Cyan) + colourCount("d4", Magenta), 0);
    EXPECT_GT(colourCount("d4", White, QRect(0, 0, 31, 10)), 0) << "▽1 above";
    EXPECT_GT(colourCount("d4", White, QRect(0, 10, 31, 10)), 0) << "△1 below";
}

// The sheet holds each piece's 31 by 31 art, with its mask 64 pixels lower. The expected pixel is
// the background ANDed with the mask, then XORed with the art, forced opaque. Where the mask is
// white and the art black, the background shows through unchanged. Each case names the sheet
// column and row of that square's piece. More than 100 changed pixels shows that a piece was
// really drawn.
TEST_F(Window, PieceIsMaskedThenXoredOverTheSquare) {
    window.m_jinum->trigger();  // counts off: the cell is background and piece only
    const QImage sheet = QImage(QStringLiteral(":/pieces.png")).convertToFormat(QImage::Format_RGB32);
    struct Case {
        const char* square;
        int column;
        int row;
    } cases[] = {{"e1", 32, 0}, {"d8", 0, 32}, {"g1", 96, 0}, {"a7", 160, 32}};
    for (const Case& c : cases) {
        const QRgb bg = background(c.square);
        int differing = 0;
        for (int y = 0; y < 31; ++y) {
            for (int x = 0; x < 31; ++x) {
                // Alpha is masked off before combining; it is set opaque again on the result.
                const QRgb mask = sheet.pixel(c.column + x, 64 + c.row + y) & 0xffffff;
                const QRgb art = sheet.pixel(c.column + x, c.row + y) & 0xffffff;
                const QRgb expected = ((bg & mask) ^ art) | 0xff000000;
                ASSERT_EQ(pixel(c.square, x, y), expected) << c.square << " at " << x << "," << y;
                differing += expected != bg;
            }
        }
        EXPECT_GT(differing, 100) << c.square << ": a piece is drawn";
    }
}

TEST_F(Window, LiftedPieceFramesTheSquareClickedLastAndCutsItsCounts) {
    // Lifting frames the square: yellow along rows and columns 0 and 29, while offset 30 and the
    // centre stay unframed. The counts move so that none falls inside the frame, in the 1 to 28
    // interior.
    click("e2");
    EXPECT_EQ(window.windowTitle(), QStringLiteral("「(e2)△兵をとりあげた」 Ｐｅｌｍｏ Ver.1.21"));
    for (QPoint p : {QPoint(0, 0), QPoint(29, 0), QPoint(0, 29), QPoint(29, 29), QPoint(15, 0)})
        EXPECT_EQ(pixel("e2", p.x(), p.y()), Yellow) << p.x() << "," << p.y();
    EXPECT_NE(pixel("e2", 30, 30), Yellow);
    EXPECT_NE(pixel("e2", 15, 15), Yellow);
    EXPECT_EQ(colourCount("e2", Cyan, QRect(1, 1, 28, 28)), 0) << "counts start at the frame's far corner";

    // Putting the pawn down ends the hold, and with it every yellow frame.
    click("e4");
    EXPECT_EQ(window.windowTitle(), QStringLiteral("「(e4)△兵をおいた」 Ｐｅｌｍｏ Ver.1.21"));
    EXPECT_EQ(colourCount("e4", Yellow), 0);
    EXPECT_EQ(colourCount("e2", Yellow), 0);
}

// Each step must change the redraw counter by exactly one or not at all. Box clicks and
// output-only options change nothing in the picture, so they must not redraw. Colour, numbers,
// promotion, sweep, reset and a press on the frame do redraw. The steps run in order on one
// window, so each relies on what earlier steps left. For example, the box take needs the pawn put
// into the box just before it.
TEST_F(Window, RedrawsExactlyWhereTheEditorSays) {
    struct Step {
        const char* what;
        std::function<void()> act;
        bool redraws;
    };
    const Step steps[] = {
        {"right click on an empty square", [&] { click("e4", Qt::RightButton); }, false},
        {"right click on a queen", [&] { click("d1", Qt::RightButton); }, false},
        {"left click on an empty square", [&] { click("e4"); }, true},
        {"lift", [&] { click("e2"); }, true},
        {"put into the box", [&] { clickBoxRow(-1); }, false},
        {"take from the box", [&] { clickBoxRow(0); }, false},
        {"press on the frame", [&] { QTest::mouseClick(window.board(), Qt::RightButton, {}, QPoint(5, 5)); }, true},
        {"star option", [&] { window.m_star->trigger(); }, false},
        {"template option", [&] { window.m_temp->trigger(); }, false},
        {"captured option", [&] { window.m_getkoma->trigger(); }, false},
        {"coordinates option", [&] { window.m_num[0]->trigger(); }, false},
        {"colour option", [&] { window.m_jicol->trigger(); }, true},
        {"numbers option", [&] { window.m_jinum->trigger(); }, true},
        {"promotion", [&] { click("a7", Qt::RightButton); }, true},
        {"sweep", [&] { window.m_allcls->trigger(); }, true},
        {"initial position", [&] { window.m_defo->trigger(); }, true},
    };
    for (const Step& s : steps) {
        const int before = window.board()->redrawCount();
        s.act();
        EXPECT_EQ(window.board()->redrawCount() - before, s.redraws ? 1 : 0) << s.what;
    }
}

// d1 lifts the white queen. Clicking d8 then takes the black queen, puts the white one there and
// sends the black one to the box. Next, the black queen is taken from the box and put on a6. The
// a7 pawn promotes and is lifted as ◆女, taking the h1 rook. The b2 pawn goes into the box below
// the rook, and its entry becomes current. The initial position then clears the title and the box.
TEST_F(Window, EditingThroughTheBoxReportsInTheTitle) {
    window.m_komabako->trigger();
    QTest::qWait(10);
    click("d1");
    click("d8");
    EXPECT_EQ(window.windowTitle(), QStringLiteral("「(d8)▼女をとって、△女をおいた」 Ｐｅｌｍｏ Ver.1.21"));
    EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("▼女")});

    const QString title = window.windowTitle();
    clickBoxRow(0, Qt::RightButton);
    EXPECT_EQ(window.windowTitle(), title) << "only the left button acts on the box";
    clickBoxRow(0);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("「(駒箱)▼女をとりあげた」 Ｐｅｌｍｏ Ver.1.21"));
    EXPECT_TRUE(boxTexts().isEmpty());
    click("a6");
    EXPECT_EQ(window.windowTitle(), QStringLiteral("「(a6)▼女をおいた」 Ｐｅｌｍｏ Ver.1.21"));

    // A right click on a pawn promotes it in place; the next left click lifts the promoted piece.
    click("a7", Qt::RightButton);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("「(a7)プロモーション」 Ｐｅｌｍｏ Ver.1.21"));
    click("a7");
    click("h1");
    EXPECT_EQ(window.windowTitle(), QStringLiteral("「(h1)△塔をとって、◆女をおいた」 Ｐｅｌｍｏ Ver.1.21"));
    click("b2");
    clickBoxRow(-1);  // below the entries
    EXPECT_EQ(window.windowTitle(), QStringLiteral("「(駒箱)△兵をおいた」 Ｐｅｌｍｏ Ver.1.21"));
    EXPECT_EQ(boxTexts(), (QStringList{QStringLiteral("△塔"), QStringLiteral("△兵")}));
    EXPECT_EQ(window.pieceBox()->currentRow(), 1) << "the entry just put back is selected";

    window.m_defo->trigger();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Ｐｅｌｍｏ Ver.1.21"));
    EXPECT_TRUE(boxTexts().isEmpty());
    clickBoxRow(-1);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Ｐｅｌｍｏ Ver.1.21")) << "an empty box does nothing";
}

// The sweep moves all 32 pieces into the box. With no piece left, e3 falls to the same base colour
// as e4. Checking a second coordinate item unchecks the first. Triggering the checked item again
// unchecks it, leaving none checked.
TEST_F(Window, SweepAndThePairRuleOfCoordinates) {
    window.m_allcls->trigger();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("「全部駒箱にいれた。」 Ｐｅｌｍｏ Ver.1.21"));
    EXPECT_EQ(window.pieceBox()->count(), 32);
    EXPECT_EQ(background("e4"), qRgb(64, 0, 64));
    EXPECT_EQ(background("e3"), qRgb(64, 0, 64));

    window.m_num[0]->trigger();
    EXPECT_TRUE(window.m_num[0]->isChecked());
    window.m_num[1]->trigger();
    EXPECT_TRUE(window.m_num[1]->isChecked());
    EXPECT_FALSE(window.m_num[0]->isChecked());
    window.m_num[1]->trigger();
    EXPECT_FALSE(window.m_num[0]->isChecked());
    EXPECT_FALSE(window.m_num[1]->isChecked());
}

// Each step triggers one item and expects the checked pattern, read as TEXT, HTML, 全角. Triggering
// 全角 twice in a row turns it off, giving 000, and a third time turns it back on. The options' Wide
// flag must follow the third item at every step.
TEST_F(Window, AtMostOneCoordinateStyleIsChecked) {
    const struct {
        std::size_t clicked;
        const char* checked;  // TEXT, HTML, 全角
    } steps[] = {{2, "001"}, {0, "100"}, {2, "001"}, {1, "010"}, {2, "001"}, {2, "000"}, {2, "001"}};
    for (const auto& step : steps) {
        window.m_num[step.clicked]->trigger();
        QString checked;
        for (QAction* a : window.m_num) checked += a->isChecked() ? u'1' : u'0';
        EXPECT_EQ(checked, QString::fromLatin1(step.checked)) << "after item " << step.clicked;
        EXPECT_EQ(has(window.options().coordinates, CoordinateStyle::Wide), step.checked[2] == '1');
    }
}

// Beside the plain text, which stays as it is, the copy offers text/html for rich-text editors.
TEST_F(Window, CopyOffersTheEscapedDiagramAsHtml) {
    // A cell pasted with a character that markup would read; the copy writes it back.
    QGuiApplication::clipboard()->setText(QStringLiteral("│▼<│△&│"));
    // The pasted row changes only a8 and b8, to ▼< and △&; c8 keeps its black bishop.
    window.m_pest->trigger();
    // Checks 全角, which puts the fullwidth file letters above the diagram.
    window.m_num[2]->trigger();
    window.m_copy->trigger();
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    // The copy must carry both formats; the HTML checks below need the HTML part.
    ASSERT_TRUE(data->hasText() && data->hasHtml());
    const std::u32string text = data->text().toStdU32String();
    EXPECT_EQ(text, Banout(window.state(), window.options()));
    EXPECT_TRUE(text.starts_with(U"　　a　　b　　　c　　d　　　e　　f　　　g　　h\r\n┌──┬")) << "the fullwidth letters";
    EXPECT_TRUE(text.find(U"\r\n│▼<│△&│▼聖│") != std::u32string::npos);
    const std::u32string html = data->html().toStdU32String();
    // The HTML is diagramHtml of the same text: wrapped in a pre marked as Japanese, with < and &
    // escaped inside it.
    EXPECT_EQ(html, diagramHtml(text));
    EXPECT_TRUE(html.starts_with(U"<pre lang=\"ja\""));
    EXPECT_TRUE(html.find(U"\r\n│▼&lt;│△&amp;│▼聖│") != std::u32string::npos);
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdU32String(), text) << "what plain-text readers get";

    // Unchecking 全角 again drops the letter line, so the copy starts at the top frame.
    window.m_num[2]->trigger();
    window.m_copy->trigger();
    EXPECT_TRUE(QGuiApplication::clipboard()->text().startsWith(QStringLiteral("┌──┬"))) << "no letters when unchecked";
}

// The box is shown, swept and refilled, then the e2 pawn moves to e4 so the star option has a last
// move to mark. With the captured-piece lines on, the copy starts and ends with them, and the
// moved pawn appears as ☆兵 on the rank-4 line. Ctrl+C must reach the menu's copy even while the
// piece box has the focus.
TEST_F(Window, CtrlCCopiesTheDiagramEvenFromThePieceBox) {
    window.m_komabako->trigger();
    window.m_allcls->trigger();
    window.m_defo->trigger();
    click("e2");
    click("e4");  // a move, so the star has a place
    window.m_star->trigger();
    window.m_getkoma->trigger();
    // Stale clipboard text, so that a copy that did not happen cannot pass.
    QGuiApplication::clipboard()->setText(QStringLiteral("old"));
    window.pieceBox()->setFocus();
    QTest::keyClick(window.pieceBox(), Qt::Key_C, Qt::ControlModifier);
    const QString text = QGuiApplication::clipboard()->text();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("「クリップボードに転送完了」 Ｐｅｌｍｏ Ver.1.21"));
    EXPECT_TRUE(text.startsWith(QStringLiteral("黒▼　取った駒：\r\n┌──┬")));
    EXPECT_TRUE(text.contains(QStringLiteral("│＿＿│＿＿│＿＿│＿＿│☆兵│＿＿│")));
    EXPECT_TRUE(text.endsWith(QStringLiteral("┘\r\n白△　取った駒：")));
}

// Pasted rows may use the fullwidth bar and may be shorter than the board. Here the first row
// fills rank 8, and the second row's three cells fill a7 to c7. Every square past the last cell
// keeps its piece. The pasted ▲王 and ☆卒 come out as ▼王 and △兵. The box is rebuilt as the set that
// is not on the board: the black queen, rooks, bishops and knights, and three pawns, ten entries
// in all.
TEST_F(Window, CtrlVPastesAHandTypedDiagramAndRebuildsTheBox) {
    window.m_komabako->trigger();
    // Two kings and a pawn, typed with the fullwidth bar; the rest of the board keeps its pieces.
    QGuiApplication::clipboard()->setText(
        QStringLiteral("｜▲王｜＿＿｜＿＿｜＿＿｜＿＿｜＿＿｜＿＿｜＿＿｜\n"
                       "｜＿＿｜☆卒｜＿＿｜"));
    QTest::keyClick(&window, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("「クリップボードから転送完了」 Ｐｅｌｍｏ Ver.1.21"));
    EXPECT_EQ(window.state().ban[test::sq("a8")], (Cell{U'▼', U'王'}));
    EXPECT_TRUE(window.state().ban[test::sq("e8")].empty());
    EXPECT_EQ(window.state().ban[test::sq("b7")], (Cell{U'△', U'兵'}));
    EXPECT_EQ(window.state().ban[test::sq("d7")], (Cell{U'▼', U'兵'})) << "past the last cell: kept";
    // The black king moved to a8 from e8; the box holds what the board lacks.
    // The extra white pawn takes nothing out of the box.
    EXPECT_EQ(boxTexts().join(QString()), QStringLiteral("▼女▼塔▼塔▼聖▼聖▼騎▼騎▼兵▼兵▼兵"));
    // The d7 pawn is now the only black piece reaching c6: red 96 means one black piece and blue
    // 64 means no white piece.
    EXPECT_EQ(background("c6"), qRgb(96, 0, 64)) << "redrawn: only the d7 pawn still reaches c6";

    const int redraws = window.board()->redrawCount();
    // A text with no diagram fails without a redraw and leaves the box's ten entries alone.
    QGuiApplication::clipboard()->setText(QStringLiteral("no table here"));
    window.m_pest->trigger();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("「クリップボードから転送失敗」 Ｐｅｌｍｏ Ver.1.21"));
    EXPECT_EQ(window.board()->redrawCount(), redraws);
    EXPECT_EQ(window.pieceBox()->count(), 10);

    // A game score is refused whole at a move that cannot be played, and the title names it.
    const Position before = window.state();
    // The second Nf3 is Black's second move and cannot be played. The whole score is refused, and
    // the position stays exactly as before.
    QGuiApplication::clipboard()->setText(QStringLiteral("1. e4 e5 2. Nf3 Nf3 3. Bc4"));
    window.m_pest->trigger();
    EXPECT_EQ(window.windowTitle(),
              QStringLiteral("「クリップボードから転送失敗（2... Nf3 が指せない）」 Ｐｅｌｍｏ Ver.1.21"));
    EXPECT_EQ(window.state(), before);
    // A playable score is taken: the white bishop stands on c4 with Black to move.
    QGuiApplication::clipboard()->setText(QStringLiteral("1. e4 e5 2. Nf3 Nc6 3. Bc4"));
    window.m_pest->trigger();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("「クリップボードから転送完了」 Ｐｅｌｍｏ Ver.1.21"));
    EXPECT_EQ(window.state().ban[test::sq("c4")], (Cell{U'△', U'聖'}));
    EXPECT_EQ(window.state().toMove, Side::Black);
}

}  // namespace

namespace {

// d8 becomes the square clicked last. Taking ▼女 from the box does not redraw, so no frame shows at
// first. A press on the board's frame at (5, 5) forces a redraw, and the frame then appears on d8.
TEST_F(Window, PieceFromTheBoxFramesTheSquareClickedLast) {
    window.m_komabako->trigger();
    QTest::qWait(10);
    click("d1");
    click("d8");  // ▼女 into the box; d8 is now the square clicked last
    clickBoxRow(0);
    EXPECT_EQ(colourCount("d8", Yellow), 0) << "taking from the box does not redraw";
    QTest::mouseClick(window.board(), Qt::LeftButton, {}, QPoint(5, 5));  // a redraw from the frame
    EXPECT_EQ(pixel("d8", 0, 0), Yellow);
    EXPECT_EQ(pixel("d8", 29, 29), Yellow);
}

// What X delivers for a double click: press, release, double-click, release.
void doubleClick(QWidget* w, QPoint at) {
    // Press and double-click carry the left button as held, while releases carry none. Each event
    // is sent synchronously, so every handler has run when the loop ends.
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                              QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, at, w->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w, &event);
    }
}

// On the board the four events lift the e2 pawn and put it straight back. On the box, with the
// pawn held, the first press puts it in as the first entry at (10, 5). The double-click press
// there then takes it back out.
TEST_F(Window, EveryPressOfADoubleClickActs) {
    window.m_komabako->trigger();
    QTest::qWait(10);
    doubleClick(window.board(), area("e2").center());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("「(e2)△兵をおいた」 Ｐｅｌｍｏ Ver.1.21"))
        << "lifted, then put back";
    click("e2");
    doubleClick(window.pieceBox()->viewport(), QPoint(10, 5));  // where the first entry will stand
    EXPECT_EQ(window.windowTitle(), QStringLiteral("「(駒箱)△兵をとりあげた」 Ｐｅｌｍｏ Ver.1.21"))
        << "put into the box, then taken back out";
}

// x 0 of the list widget is its frame, outside the viewport. A press there still puts the held
// pawn into the box and does not redraw the board.
TEST_F(Window, PressOnThePieceBoxFrameIsAPressOnTheBox) {
    window.m_komabako->trigger();
    QTest::qWait(10);
    click("e2");
    const int redraws = window.board()->redrawCount();
    QTest::mouseClick(window.pieceBox(), Qt::LeftButton, {}, QPoint(0, 100));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("「(駒箱)△兵をおいた」 Ｐｅｌｍｏ Ver.1.21"));
    EXPECT_EQ(window.board()->redrawCount(), redraws);
}

// Restoring a minimised window must repaint the board.
TEST_F(Window, ComingBackFromMinimisedRedraws) {
    const int before = window.board()->redrawCount();
    window.showMinimized();
    window.showNormal();
    EXPECT_GT(window.board()->redrawCount(), before);
}

// Showing the box, sweeping, resetting and sweeping again leaves 32 entries, more than the list
// can show. The wait lets the layout give the scroll bar its range. Board clicks must not scroll
// the list back.
TEST_F(Window, BoardClicksLeaveTheScrolledBoxAlone) {
    window.m_komabako->trigger();
    window.m_allcls->trigger();
    window.m_defo->trigger();
    window.m_allcls->trigger();  // 32 entries: more than the list shows
    QTest::qWait(50);
    QScrollBar* bar = window.pieceBox()->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    bar->setValue(bar->maximum());
    click("e4");
    click("e4", Qt::RightButton);
    EXPECT_EQ(bar->value(), bar->maximum());
}

}  // namespace

namespace {

// The copied diagram's rank lines, 8 to 1, without the frame lines between them.
QStringList rankLines(const QString& diagram) {
    // Splits on CRLF and keeps only lines that start with the vertical bar, the rank rows. Frame
    // lines, letters and other lines are dropped.
    QStringList ranks;
    for (const QString& line : diagram.split(QStringLiteral("\r\n")))
        if (line.startsWith(u'│')) ranks << line;
    return ranks;
}

}  // namespace

// The capture is two steps, lift then put; the paste is one more step. Undo works with the focus
// in the box as well as on the board. Three undos return to the initial position, and undo is then
// disabled. Ctrl+Shift+Z and Ctrl+Y both redo. The box entries are restored together with the
// board at every step.
TEST_F(Window, UndoAndRedoFromTheKeyboardWhereverTheFocusIs) {
    window.m_komabako->trigger();
    QTest::qWait(10);
    EXPECT_FALSE(window.m_undo->isEnabled()) << "nothing to undo at start-up";
    EXPECT_FALSE(window.m_redo->isEnabled());
    // Copies the diagram and keeps only its rank rows, so positions can be compared through the
    // clipboard.
    auto copy = [&] {
        window.m_copy->trigger();
        return rankLines(QGuiApplication::clipboard()->text());
    };
    const QStringList initial = copy();

    click("d1");
    click("d7");  // the queen takes a pawn
    const QStringList afterCapture = copy();
    EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("▼兵")});
    EXPECT_TRUE(window.m_undo->isEnabled());

    QGuiApplication::clipboard()->setText(QStringLiteral("│▼王│＿＿│△王│"));
    QTest::keyClick(&window, Qt::Key_V, Qt::ControlModifier);
    const QStringList afterPaste = copy();
    ASSERT_NE(afterPaste, afterCapture);

    window.pieceBox()->setFocus();
    QTest::keyClick(window.pieceBox(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("「元に戻した」 Ｐｅｌｍｏ Ver.1.21"));
    EXPECT_EQ(copy(), afterCapture);
    EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("▼兵")}) << "the box comes back with the board";
    EXPECT_TRUE(window.m_redo->isEnabled());

    window.board()->setFocus();
    QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier);  // the put with its capture
    QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier);  // the lift
    EXPECT_EQ(copy(), initial);
    EXPECT_TRUE(boxTexts().isEmpty());
    EXPECT_FALSE(window.m_undo->isEnabled());

    // Two redos, one with each shortcut, bring back the lift and the put with its capture.
    QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(window.pieceBox(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("「やり直した」 Ｐｅｌｍｏ Ver.1.21"));
    EXPECT_EQ(copy(), afterCapture);
    // The third redo restores the paste, after which nothing is left to redo.
    QTest::keyClick(&window, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(copy(), afterPaste);
    EXPECT_FALSE(window.m_redo->isEnabled());

    // A new act after an undo drops what could have been redone.
    QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier);
    click("e2");
    EXPECT_FALSE(window.m_redo->isEnabled());
}

// None of these acts changes the position, so none adds an undo step. They are a click on an empty
// square with an empty hand, a right click on a queen, a copy and a failed paste.
TEST_F(Window, ActsThatChangeNothingLeaveNothingToUndo) {
    click("e4");                   // empty square, empty hand
    click("d1", Qt::RightButton);  // a queen does not promote
    window.m_copy->trigger();
    QGuiApplication::clipboard()->setText(QStringLiteral("no diagram here"));
    window.m_pest->trigger();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("「クリップボードから転送失敗」 Ｐｅｌｍｏ Ver.1.21"));
    EXPECT_FALSE(window.m_undo->isEnabled());
}

// The copy with captured-piece lines sets the box's current row to its last entry, row 31 of 32.
// Without those lines the chosen row is left as it was.
TEST_F(Window, CopyWithTheCapturedLinesChoosesTheLastBoxEntry) {
    window.m_komabako->trigger();
    window.m_allcls->trigger();
    window.pieceBox()->setCurrentRow(3);
    window.m_copy->trigger();
    EXPECT_EQ(window.pieceBox()->currentRow(), 3) << "without the captured lines the choice stays";
    window.m_getkoma->trigger();
    window.m_copy->trigger();
    EXPECT_EQ(window.pieceBox()->currentRow(), 31);
}

namespace {

// The centre of the side-to-move mark, in the right frame band level with rank 1 or rank 8.
QRgb sideMark(const MainWindow& window, Side side) {
    // x 279 lies in the right frame band. y 256 is level with rank 1 and y 32 with rank 8, at the
    // default geometry. The mark is white or black for the side to move, and band grey on the
    // other side.
    return window.board()->picture().pixel(279, side == Side::White ? 256 : 32);
}

// Ctrl+T and the menu item both swap the side to move, and each swap is one undo step. Undoing the
// second swap brings Black back. The initial position resets the side to White.
TEST_F(Window, SideToMoveCommandFlipsTheMarkAndIsOneStep) {
    constexpr QRgb Band = qRgb(128, 128, 128);
    EXPECT_EQ(sideMark(window, Side::White), White) << "White to move after start-up";
    EXPECT_EQ(sideMark(window, Side::Black), Band);

    QTest::keyClick(&window, Qt::Key_T, Qt::ControlModifier);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("「黒番にした」 Ｐｅｌｍｏ Ver.1.21"));
    EXPECT_EQ(window.state().toMove, Side::Black);
    EXPECT_EQ(sideMark(window, Side::Black), qRgb(0, 0, 0));
    EXPECT_EQ(sideMark(window, Side::White), Band);

    window.m_side->trigger();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("「白番にした」 Ｐｅｌｍｏ Ver.1.21"));
    window.m_undo->trigger();
    EXPECT_EQ(window.state().toMove, Side::Black);
    window.m_defo->trigger();
    EXPECT_EQ(window.state().toMove, Side::White);
    EXPECT_EQ(sideMark(window, Side::White), White);
}

// Ctrl+Shift+C copies the initial position as FEN, and no undo step is made. A FEN paste, here
// inside a PGN tag, keeps the lifted e2 pawn in the hand. It sets Black to move and rebuilds the
// box from the pieces the board lacks.
TEST_F(Window, FenGoesOutWithCtrlShiftCAndComesInWithCtrlV) {
    window.m_komabako->trigger();
    QTest::keyClick(&window, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              QStringLiteral("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1"));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("「FENをコピーした」 Ｐｅｌｍｏ Ver.1.21"));
    EXPECT_FALSE(window.m_undo->isEnabled()) << "a copy is no step";

    click("e2");  // a piece in the hand stays there through the paste
    QGuiApplication::clipboard()->setText(QStringLiteral("[FEN \"4k3/8/8/8/8/8/8/4K2R b K - 0 1\"]"));
    window.pieceBox()->setFocus();
    QTest::keyClick(window.pieceBox(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("「クリップボードから転送完了」 Ｐｅｌｍｏ Ver.1.21"));
    EXPECT_EQ(window.state().toMove, Side::Black);
    EXPECT_EQ(window.state().ban[test::sq("h1")], test::code(U"△塔"));
    EXPECT_EQ(window.state().ban[test::sq("a1")], Cell{});
    EXPECT_EQ(window.state().hold->piece, test::code(U"△兵"));
    EXPECT_EQ(window.pieceBox()->count(), 29) << "the box holds what the board does not";

    // The last rank adds up to more than eight squares, so the paste fails and leaves the side to
    // move as it was.
    QGuiApplication::clipboard()->setText(QStringLiteral("4k3/8/8/8/8/8/8/4K2R9 b"));
    window.m_pest->trigger();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("「クリップボードから転送失敗」 Ｐｅｌｍｏ Ver.1.21"));
    EXPECT_EQ(window.state().toMove, Side::Black);

    // Pieces FEN has no letter for are left out, and the title counts them.
    QGuiApplication::clipboard()->setText(QStringLiteral("│＿兵│△王│▼x│"));
    window.m_pest->trigger();
    window.m_fencopy->trigger();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("「FENをコピーした（2個の駒を省いた）」 Ｐｅｌｍｏ Ver.1.21"));
    EXPECT_TRUE(QGuiApplication::clipboard()->text().startsWith(QStringLiteral("1K2k3/8/")));
}

// The swap makes Black to move. Without the side line the copy ends at the bottom frame; checking
// it appends 黒番 after that frame.
TEST_F(Window, SideToMoveLineInTheCopyWhenChecked) {
    window.m_side->trigger();
    window.m_copy->trigger();
    EXPECT_TRUE(QGuiApplication::clipboard()->text().endsWith(QStringLiteral("┘\r\n")));
    window.m_sideline->trigger();
    EXPECT_TRUE(window.options().sideToMove);
    window.m_copy->trigger();
    EXPECT_TRUE(QGuiApplication::clipboard()->text().endsWith(QStringLiteral("┘\r\n黒番\r\n")));
}

// Hiding a tooltip waits a moment before the tip goes; this waits for it.
void hideTip() {
    // qWaitFor polls for up to two seconds until the tip is gone.
    QToolTip::hideText();
    EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 2000));
}
// Empty when no tip is visible, so "no tip" compares as an empty string.
std::string shownTip() { return QToolTip::isVisible() ? QToolTip::text().toStdString() : std::string(); }

// The tooltip that the pointer resting at a point of the board brings; empty when none shows.
std::string tipAt(BoardView* board, QPoint at) {
    // Hides any earlier tip first, so a stale tip cannot pass for the new one. Then it sends the
    // ToolTip help event that a resting pointer would.
    hideTip();
    QHelpEvent event(QEvent::ToolTip, at, board->mapToGlobal(at));
    QApplication::sendEvent(board, &event);
    return shownTip();
}
std::string tipOver(BoardView* board, const char* square) { return tipAt(board, area(square).center()); }

// A tip names the square, then after a fullwidth space the side, its count and each reaching piece
// by square and kind. It reads なし when nobody reaches the square. A tip shows while 色 or 数字 is on,
// and none shows while a piece is in the hand. After the g1 knight takes the e2 pawn, f4 is
// reached by that knight alone.
TEST_F(Window, TooltipNamesWhoReachesTheSquareWhileTheMapIsShown) {
    EXPECT_EQ(tipOver(window.board(), "e3"), std::string("e3　白3: c1聖 d2兵 f2兵"));
    EXPECT_EQ(tipOver(window.board(), "e6"), std::string("e6　黒3: c8聖 d7兵 f7兵"));
    EXPECT_EQ(tipOver(window.board(), "d2"), std::string("d2　白4: e1王 d1女 c1聖 b1騎"));
    EXPECT_EQ(tipOver(window.board(), "e4"), std::string("e4　なし"));

    window.m_jicol->trigger();
    EXPECT_EQ(tipOver(window.board(), "e4"), std::string("e4　なし")) << "数字 alone";
    window.m_jinum->trigger();
    EXPECT_EQ(tipOver(window.board(), "e4"), std::string()) << "neither 色 nor 数字";
    window.m_jicol->trigger();
    EXPECT_EQ(tipOver(window.board(), "e3"), std::string("e3　白3: c1聖 d2兵 f2兵")) << "色 alone";

    click("g1");
    EXPECT_EQ(tipOver(window.board(), "e3"), std::string()) << "a piece in the hand";
    click("e2");  // the knight lands on the pawn's square
    EXPECT_EQ(tipOver(window.board(), "f4"), std::string("f4　白1: e2騎"));
}

// The mark is a red triangle in the cell's bottom-right corner, and its long edge is white. The
// edge lies where x + y = 52: (22, 30) and (30, 22) are white, while (26, 28) and (30, 30) are red
// beyond it. Every pixel with x + y below 52 must match the picture taken before the mark was
// turned on.
TEST_F(Window, DangerMarkOnAPieceAttackedMoreThanDefended) {
    constexpr QRgb Red = qRgb(255, 0, 0);
    // A knight attacked by a pawn and defended by nothing; the pawn attacked by nothing.
    QGuiApplication::clipboard()->setText(QStringLiteral("8/8/8/3p4/4N3/8/8/8 w - - 0 1"));
    window.m_pest->trigger();
    const QImage unmarked = window.board()->picture();
    EXPECT_NE(pixel("e4", 30, 30), Red) << "unchecked by default";

    window.m_danger->trigger();
    EXPECT_TRUE(window.options().dangerMarks);
    EXPECT_EQ(pixel("e4", 30, 30), Red);
    EXPECT_EQ(pixel("e4", 26, 28), Red);
    EXPECT_EQ(pixel("e4", 22, 30), White) << "the long edge, seen on any control colour";
    EXPECT_EQ(pixel("e4", 30, 22), White);
    EXPECT_EQ(colourCount("e4", Red, {0, 0, 31, 21}), 0) << "nothing above the corner";
    EXPECT_EQ(colourCount("d5", Red), 0) << "the pawn is in no danger";
    // Everything but the corner, the counts included, is drawn as before.
    const QRect e4 = area("e4");
    const QImage marked = window.board()->picture();
    for (int y = 0; y < 31; ++y)
        for (int x = 0; x < 31; ++x)
            if (x + y < 52) {
                ASSERT_EQ(marked.pixel(e4.x() + x, e4.y() + y), unmarked.pixel(e4.x() + x, e4.y() + y))
                    << x << ", " << y;
            }

    // A defender makes it one against one: no longer in danger.
    QGuiApplication::clipboard()->setText(QStringLiteral("8/8/8/3p4/4N3/3P4/8/8 w - - 0 1"));
    window.m_pest->trigger();
    EXPECT_EQ(colourCount("e4", Red), 0);
    EXPECT_EQ(colourCount("d3", Red), 0);

    // A second attacker, and the mark follows the redraw; off again, it is gone.
    QGuiApplication::clipboard()->setText(QStringLiteral("8/8/5n2/3p4/4N3/3P4/8/8 w - - 0 1"));
    window.m_pest->trigger();
    EXPECT_EQ(pixel("e4", 30, 30), Red);
    window.m_danger->trigger();
    EXPECT_EQ(colourCount("e4", Red), 0);
}

// At 200% the geometry doubles, and tooltips map the pointer through it, zoomed and flipped alike.
// The danger mark scales too. At 100% the edge lies 8 pixels left of the corner; here red still
// shows 15 pixels left. The edge covers 16 and 17 pixels left, and 18 is past the mark.
TEST_F(Window, TooltipAndDangerMarkFollowTheZoomAndTheFlip) {
    window.m_zoom[2]->trigger();
    ASSERT_EQ(window.options().zoom, 200);
    const BoardGeometry twice{2};
    EXPECT_EQ(tipAt(window.board(), twice.cellArea(test::sq("e3")).center()), std::string("e3　白3: c1聖 d2兵 f2兵"));
    EXPECT_EQ(tipAt(window.board(), twice.cellArea(test::sq("e4")).topLeft()), std::string("e4　なし"));
    window.m_flip->trigger();
    const BoardGeometry flipped{2, true};
    EXPECT_EQ(tipAt(window.board(), flipped.cellArea(test::sq("e3")).center()), std::string("e3　白3: c1聖 d2兵 f2兵"));
    window.m_flip->trigger();

    QGuiApplication::clipboard()->setText(QStringLiteral("8/8/8/3p4/4N3/8/8/8 w - - 0 1"));
    window.m_pest->trigger();
    window.m_danger->trigger();
    const QPoint corner = twice.cellArea(test::sq("e4")).bottomRight();
    const QImage& picture = window.board()->picture();
    EXPECT_EQ(picture.pixel(corner), qRgb(255, 0, 0));
    EXPECT_EQ(picture.pixel(corner - QPoint(15, 0)), qRgb(255, 0, 0));
    EXPECT_EQ(picture.pixel(corner - QPoint(17, 0)), White) << "twice the legs, twice the edge";
    EXPECT_EQ(picture.pixel(corner - QPoint(16, 0)), White);
    EXPECT_NE(picture.pixel(corner - QPoint(18, 0)), qRgb(255, 0, 0));
}

// Unchecked, 画像に地合を描く leaves the control map out of copied and saved pictures, whatever
// the screen shows: they are the board as drawn with 色, 数字 and 危ない駒 off.
TEST_F(Window, PicturesWithoutTheMapShowThePlainBoard) {
    // The action is found by its object name. image() gives the picture used for copies and saves,
    // while picture() is what the screen shows.
    QAction* mapInPictures = window.findChild<QAction*>(QStringLiteral("m_jipic"));
    ASSERT_TRUE(mapInPictures && mapInPictures->isChecked()) << "checked by default";
    window.m_danger->trigger();
    click("d1");
    // The queen takes the d7 pawn; there it is attacked and undefended, so a danger mark is drawn.
    click("d7");  // the queen taken into Black's camp, attacked and undefended: a danger mark
    const QRgb shown = background("e3");
    const QImage mapped = window.board()->image();

    mapInPictures->trigger();
    const QImage plain = window.board()->image();
    EXPECT_NE(plain, mapped);
    EXPECT_EQ(background("e3"), shown) << "the screen keeps its map";
    window.m_copyImage->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->image().convertToFormat(plain.format()), plain);
    const QString saved = settingsDir.filePath(QStringLiteral("plain.png"));
    ASSERT_TRUE(window.saveImage(saved));
    EXPECT_EQ(QImage(saved).convertToFormat(plain.format()), plain);

    // With 色, 数字 and 危ない駒 all off, the image with the map turned back on must equal the plain one.
    for (QAction* off : {window.m_jicol, window.m_jinum, window.m_danger}) off->trigger();
    mapInPictures->trigger();
    EXPECT_EQ(window.board()->image(), plain) << "as drawn with the map off";
}

// Closing the window writes the settings, whose file must end with the unchecked option. A new
// window built on the same directory starts with it unchecked.
TEST_F(Window, TheMapInPicturesIsKeptBetweenRuns) {
    window.findChild<QAction*>(QStringLiteral("m_jipic"))->trigger();
    window.close();
    QFile conf(settingsDir.filePath(QStringLiteral("pelmo.conf")));
    ASSERT_TRUE(conf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(conf.readAll().endsWith("\nmapInPictures=false\n"));
    MainWindow again(SettingsFile(settingsDir.filePath(QStringLiteral("pelmo.ini")).toStdString()));
    EXPECT_FALSE(again.findChild<QAction*>(QStringLiteral("m_jipic"))->isChecked());
    EXPECT_FALSE(again.options().mapInPictures);
}

// The danger option is stored at close and read back by a second window built on the same
// directory.
TEST_F(Window, DangerMarksAreKeptBetweenRuns) {
    window.m_danger->trigger();
    window.close();
    MainWindow again{SettingsFile(settingsDir.filePath(QStringLiteral("pelmo.ini")).toStdString())};
    EXPECT_TRUE(again.m_danger->isChecked());
    EXPECT_TRUE(again.options().dangerMarks);
}

}  // namespace

namespace {

// The cursor frame's two lines: a light green one and a dark one just inside it.
constexpr QRgb CursorLight = qRgb(0, 255, 0);
constexpr QRgb CursorDark = qRgb(0, 0, 0);

// Builds a title as the window writes it: the message in 「」 before the program name.
QString titled(const char* message) {
    return QStringLiteral("「%1」 Ｐｅｌｍｏ Ver.1.21").arg(QString::fromUtf8(message));
}

// The window driven from the keyboard: every key goes where the focus is, as a user's does.
class Keyboard : public Window {
protected:
    void SetUp() override {
        Window::SetUp();
        // Making the window active lets QApplication::focusWidget name a widget inside it.
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // Sends the key to whatever widget has the focus, so the tests follow focus moves such as
        // Tab.
        QTest::keyClick(QApplication::focusWidget(), k, modifiers);
    }
    void keys(std::initializer_list<Qt::Key> ks) {
        for (Qt::Key k : ks) key(k);
    }
    // Whether the cursor's two lines frame `square`: away from its piece and its counts.
    bool framed(const char* square) const {
        // The light line runs at offset 1 from the edge and the dark line at offset 2. The check
        // reads both near the two bottom corners, away from the piece in the middle and the counts
        // at the top.
        return pixel(square, 1, 28) == CursorLight && pixel(square, 2, 27) == CursorDark &&
               pixel(square, 28, 28) == CursorLight && pixel(square, 27, 27) == CursorDark;
    }
    // How many squares show the cursor's frame.
    int framedSquares() const {
        int n = 0;
        for (const Square s : allSquares) n += framed(nameOf(s).c_str());
        return n;
    }
    // Square::name gives UTF-32, converted through QString to a narrow name for sq and the
    // messages.
    static std::string nameOf(Square s) { return QString::fromStdU32String(s.name()).toStdString(); }
    std::u32string cell(const char* square) const { return window.state().ban[test::sq(square)].text(); }
};

// At start-up the board has the focus and the cursor rests hidden on e2.
TEST_F(Keyboard, TheBoardHasTheFocusAndTheCursorIsHiddenOnE2) {
    EXPECT_EQ(QApplication::focusWidget(), window.board());
    EXPECT_EQ(window.board()->cursor(), test::sq("e2"));
    EXPECT_FALSE(window.board()->cursorShown());
    EXPECT_EQ(framedSquares(), 0);
}

// The first key only shows the cursor where it stands. Arrows then move one square. Home and End
// go to the a and h files; PageUp and PageDown go to ranks 8 and 1. At an edge a key leaves the
// cursor where it is, with no wrapping. Exactly one square is framed after every step.
TEST_F(Keyboard, CursorWalksOneSquareAtATimeAndStopsAtTheEdges) {
    struct Step {
        Qt::Key key;
        const char* square;
    };
    const Step walk[] = {
        {Qt::Key_Up, "e2"},  // the first key only shows the cursor
        {Qt::Key_Up, "e3"},   {Qt::Key_Left, "d3"},   {Qt::Key_Down, "d2"},     {Qt::Key_Right, "e2"},
        {Qt::Key_Home, "a2"}, {Qt::Key_Left, "a2"},   {Qt::Key_PageUp, "a8"},   {Qt::Key_Up, "a8"},
        {Qt::Key_End, "h8"},  {Qt::Key_Right, "h8"},  {Qt::Key_PageDown, "h1"}, {Qt::Key_Down, "h1"},
        {Qt::Key_Left, "g1"}, {Qt::Key_PageUp, "g8"}, {Qt::Key_Home, "a8"},     {Qt::Key_PageDown, "a1"},
        {Qt::Key_Down, "a1"}, {Qt::Key_Left, "a1"},   {Qt::Key_End, "h1"},
    };
    for (const Step& s : walk) {
        key(s.key);
        EXPECT_EQ(window.board()->cursor(), test::sq(s.square)) << "to " << s.square;
        EXPECT_TRUE(window.board()->cursorShown());
        EXPECT_TRUE(framed(s.square)) << s.square;
        EXPECT_EQ(framedSquares(), 1) << "one frame, at " << s.square;
    }
    // Cursor moves change neither the title nor the undo history.
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Ｐｅｌｍｏ Ver.1.21")) << "moving acts on nothing";
    EXPECT_FALSE(window.m_undo->isEnabled());
}

// Each row lists keys, then the expected title, the cell under the cursor and the held piece.
// Space, Return and Enter act like a left click. P promotes, as the right click does: the e7 pawn
// becomes ◆女. Delete and Backspace send the square's or the hand's piece to the box. Escape puts
// the held piece back where it came from. A repeated Delete or Escape with nothing to act on
// leaves the title as it was.
TEST_F(Keyboard, EachKeyActsOnTheCursorsSquareLikeTheMouse) {
    window.m_komabako->trigger();
    QTest::qWait(10);
    struct Step {
        std::vector<Qt::Key> keys;
        QString title;
        const char* square;
        std::u32string onSquare;
        std::u32string inHand;
    };
    const Step steps[] = {
        // Space on the hidden cursor acts where it is and shows it.
        {{Qt::Key_Space}, titled("(e2)△兵をとりあげた"), "e2", U"", U"△兵"},
        {{Qt::Key_Up, Qt::Key_Up, Qt::Key_Return}, titled("(e4)△兵をおいた"), "e4", U"△兵", U""},
        {{Qt::Key_PageUp, Qt::Key_Down, Qt::Key_P}, titled("(e7)プロモーション"), "e7", U"◆女", U""},
        {{Qt::Key_Delete}, titled("(e7)◆女を駒箱にいれた"), "e7", U"", U""},
        {{Qt::Key_Delete}, titled("(e7)◆女を駒箱にいれた"), "e7", U"", U""},  // an empty square: nothing
        {{Qt::Key_Up, Qt::Key_Enter}, titled("(e8)▼王をとりあげた"), "e8", U"", U"▼王"},
        {{Qt::Key_Escape}, titled("(e8)▼王をもどした"), "e8", U"▼王", U""},
        {{Qt::Key_Escape}, titled("(e8)▼王をもどした"), "e8", U"▼王", U""},  // an empty hand: nothing
        {{Qt::Key_Left, Qt::Key_Space, Qt::Key_Backspace}, titled("(駒箱)▼女をおいた"), "d8", U"", U""},
        {{Qt::Key_Home, Qt::Key_Space, Qt::Key_PageDown, Qt::Key_Space},
         titled("(a1)△塔をとって、▼塔をおいた"),
         "a1",
         U"▼塔",
         U""},
        {{Qt::Key_Right, Qt::Key_Space, Qt::Key_Right, Qt::Key_Space},
         titled("(c1)△聖をとって、△騎をおいた"),
         "c1",
         U"△騎",
         U""},
        {{Qt::Key_Space, Qt::Key_PageUp, Qt::Key_Space}, titled("(c8)▼聖をとって、△騎をおいた"), "c8", U"△騎", U""},
        {{Qt::Key_Space, Qt::Key_Escape}, titled("(c8)△騎をもどした"), "c8", U"△騎", U""},
    };
    for (const Step& s : steps) {
        for (Qt::Key k : s.keys) key(k);
        EXPECT_EQ(window.windowTitle(), s.title);
        EXPECT_EQ(cell(s.square), s.onSquare) << s.title.toStdString();
        EXPECT_EQ(window.state().hold ? window.state().hold->piece.text() : U"", s.inHand) << s.title.toStdString();
    }
    EXPECT_EQ(boxTexts(), (QStringList{QStringLiteral("△塔"), QStringLiteral("△聖"), QStringLiteral("▼女"),
                                       QStringLiteral("▼聖"), QStringLiteral("▼兵")}));

    // Each act is one step: undo walks them back one by one.
    int undone = 0;
    // The cap of 100 keeps the loop from hanging if undo never becomes disabled.
    while (window.m_undo->isEnabled() && undone < 100) {
        key(Qt::Key_Z, Qt::ControlModifier);
        ++undone;
    }
    EXPECT_EQ(undone, 16) << "lift, put, promotion, delete, lift, put back, lift, delete, "
                             "three times lift and put, lift, put back";
    // Sixteen undos must bring the board back to the initial position and empty the box.
    Position initial;
    Init(initial);
    EXPECT_EQ(window.state().ban, initial.ban);
    EXPECT_TRUE(boxTexts().isEmpty());
}

// A mouse click moves the cursor to the clicked square and hides it, even when the click changes
// nothing. The next moving key only shows it there. Clicking g1 lifts the knight. P on the now
// empty g1 then does nothing, and the knight stays in the hand.
TEST_F(Keyboard, AMouseClickTakesTheCursorAlongAndHidesIt) {
    keys({Qt::Key_Up, Qt::Key_Up});
    ASSERT_TRUE(framed("e3"));
    click("c5", Qt::RightButton);  // acts on nothing, yet the frame goes
    EXPECT_FALSE(window.board()->cursorShown());
    EXPECT_EQ(window.board()->cursor(), test::sq("c5"));
    EXPECT_EQ(framedSquares(), 0);
    key(Qt::Key_Right);
    EXPECT_TRUE(framed("c5")) << "shown again where the mouse left it";
    key(Qt::Key_Right);
    EXPECT_TRUE(framed("d5"));

    click("g1");
    EXPECT_EQ(framedSquares(), 0);
    key(Qt::Key_End);
    EXPECT_EQ(window.board()->cursor(), test::sq("g1")) << "any moving key first only shows the cursor";
    key(Qt::Key_P);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Ｐｅｌｍｏ Ver.1.21")) << "a right click on an empty square";
    EXPECT_EQ(window.state().hold->piece, test::code(U"△騎"));
}

// The cursor is the view's own: a move redraws the picture from the analysis the view holds, with
// no redraw from the window and no analysis made again. A change of the board makes one.
TEST_F(Keyboard, CursorMovesRepaintWithoutTheWindowAndWithoutAnalysing) {
    // The first Up only shows the cursor, and the counters are read after it.
    key(Qt::Key_Up);
    const int redraws = window.board()->redrawCount();
    const int analyses = window.board()->shown().analyses();
    // Cursor moves and the tooltip key repaint from the analysis the view already holds. Neither
    // the redraw counter nor the analysis counter moves.
    keys({Qt::Key_Up, Qt::Key_Left, Qt::Key_PageUp, Qt::Key_End, Qt::Key_Question});
    EXPECT_TRUE(framed("h8"));
    EXPECT_EQ(framedSquares(), 1);
    EXPECT_EQ(window.board()->redrawCount(), redraws) << "no trip through the window";
    EXPECT_EQ(window.board()->shown().analyses(), analyses);
    QTest::mouseClick(window.board(), Qt::RightButton, {}, area("a1").center());  // hides the cursor, changes nothing
    EXPECT_EQ(framedSquares(), 0);
    EXPECT_EQ(window.board()->shown().analyses(), analyses);

    // Toggling numbers redraws once through the window. The board is unchanged, so no new analysis
    // is made.
    window.m_jinum->trigger();
    EXPECT_EQ(window.board()->redrawCount(), redraws + 1);
    EXPECT_EQ(window.board()->shown().analyses(), analyses) << "the same board: nothing to analyse";
    keys({Qt::Key_Up, Qt::Key_Space});  // shows the cursor on a1, then lifts its rook
    EXPECT_EQ(window.board()->shown().analyses(), analyses + 1);
    // Lifting the a1 rook changes the board and makes one analysis. The rook was the only white
    // piece reaching a2, so the count falls to zero.
    EXPECT_EQ(window.board()->shown().analysis().map().count(test::sq("a2"), Side::White), 0);
}

// While the e2 pawn is lifted, both frames stand on e2. The yellow frame keeps the outer edge at 0
// and 29, with the light line at 1 and 28 and the dark line at 2 and 27 inside it.
TEST_F(Keyboard, CursorFrameStandsInsideTheYellowFrameAndOverEveryColour) {
    key(Qt::Key_Space);  // lift the e2 pawn: both frames on e2
    for (QPoint p : {QPoint(0, 0), QPoint(29, 0), QPoint(0, 29), QPoint(29, 29), QPoint(15, 0), QPoint(0, 15)})
        EXPECT_EQ(pixel("e2", p.x(), p.y()), Yellow) << p.x() << "," << p.y();
    for (QPoint p : {QPoint(1, 28), QPoint(28, 28), QPoint(28, 1), QPoint(1, 15)})
        EXPECT_EQ(pixel("e2", p.x(), p.y()), CursorLight) << p.x() << "," << p.y();
    for (QPoint p : {QPoint(2, 27), QPoint(27, 27), QPoint(27, 2), QPoint(2, 15)})
        EXPECT_EQ(pixel("e2", p.x(), p.y()), CursorDark) << p.x() << "," << p.y();
    EXPECT_NE(CursorLight, Yellow);
    EXPECT_NE(CursorDark, Yellow);

    // One of the two lines stands well apart from every square's own colour, in both colourings.
    auto apart = [](QRgb a, QRgb b) {
        // Two colours count as apart when their channel differences add up to at least 192.
        return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b)) >= 192;
    };
    // Escape puts the pawn back. The sweep and the initial position give an ordinary board for the
    // colour checks.
    key(Qt::Key_Escape);
    window.m_allcls->trigger();
    window.m_defo->trigger();
    for (bool colours : {true, false}) {
        if (window.m_jicol->isChecked() != colours) window.m_jicol->trigger();
        // The walk starts at a8 and covers every square rank by rank. Right steps along the rank.
        // Home and Down go to the a file of the next rank down.
        keys({Qt::Key_PageUp, Qt::Key_Home});
        for (int rank = 8; rank >= 1; --rank) {
            for (int file = 1; file <= 8; ++file) {
                const std::string name = nameOf(Square(file, rank));
                ASSERT_TRUE(framed(name.c_str())) << name;
                const QRgb bg = background(name.c_str());
                EXPECT_TRUE(apart(CursorLight, bg) || apart(CursorDark, bg)) << name << " colours " << colours;
                key(Qt::Key_Right);
            }
            keys({Qt::Key_Home, Qt::Key_Down});
        }
    }
}

// ? and Shift+F1 show the tip of the cursor's square, showing the cursor first if it is hidden. f2
// is reached only by the white king. With a piece in the hand, or with both 色 and 数字 off, no tip
// shows.
TEST_F(Keyboard, QuestionMarkAndShiftF1ShowTheTooltipOfTheCursorsSquare) {
    hideTip();
    key(Qt::Key_Question);
    EXPECT_TRUE(framed("e2")) << "the square the tip speaks of";
    EXPECT_EQ(shownTip(), std::string("e2　白4: e1王 d1女 f1聖 g1騎"));
    key(Qt::Key_Right);
    hideTip();
    key(Qt::Key_F1, Qt::ShiftModifier);
    EXPECT_EQ(shownTip(), std::string("f2　白1: e1王"));
    hideTip();
    key(Qt::Key_Space);  // the f2 pawn into the hand
    key(Qt::Key_Question);
    EXPECT_EQ(shownTip(), std::string()) << "a piece in the hand";
    key(Qt::Key_Space);
    window.m_jicol->trigger();
    window.m_jinum->trigger();
    key(Qt::Key_Question);
    EXPECT_EQ(shownTip(), std::string()) << "neither 色 nor 数字";
}

// Tab does nothing while the box is hidden. Once the box is shown, Tab and Backtab move the focus
// between the board and the box. In the box, Up and Down choose an entry and stop at either end.
// Return, Enter and Space take the chosen entry, or put the held piece in. Escape returns the held
// piece, and menu shortcuts still work. Board keys such as Left and Delete do nothing there.
// Hiding the box sends its focus back to the board.
TEST_F(Keyboard, TabGoesBetweenBoardAndBoxWhereUpDownAndEnterChooseAndTake) {
    key(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), window.board()) << "no box to go to";

    window.m_komabako->trigger();
    QTest::qWait(10);
    // Up shows the cursor on e2 and PageUp moves it to e8. Delete sends the king to the box, Right
    // moves to f8, and Delete sends the bishop.
    keys({Qt::Key_Up, Qt::Key_PageUp, Qt::Key_Delete, Qt::Key_Right, Qt::Key_Delete});  // e8 and f8 into the box
    ASSERT_EQ(boxTexts(), (QStringList{QStringLiteral("▼王"), QStringLiteral("▼聖")}));
    const int redraws = window.board()->redrawCount();
    key(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), window.pieceBox());
    EXPECT_EQ(window.pieceBox()->currentRow(), -1) << "no entry looks chosen before Up or Down";
    const QString title = window.windowTitle();
    key(Qt::Key_Return);
    EXPECT_EQ(window.windowTitle(), title) << "nothing chosen, nothing taken";
    key(Qt::Key_Down);
    key(Qt::Key_Down);
    key(Qt::Key_Down);  // stops at the last entry
    // chosenRow is the entry the keys have chosen; after three Downs over two entries it stops at
    // row 1.
    EXPECT_EQ(window.pieceBox()->chosenRow(), 1);
    key(Qt::Key_Up);
    EXPECT_EQ(window.pieceBox()->chosenRow(), 0);
    key(Qt::Key_Left);  // the box has no use for it, nor for the board's keys
    key(Qt::Key_Delete);
    EXPECT_EQ(window.board()->redrawCount(), redraws) << "keys in the box leave the cursor alone";
    key(Qt::Key_Return);
    EXPECT_EQ(window.windowTitle(), titled("(駒箱)▼王をとりあげた"));
    EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("▼聖")});
    key(Qt::Key_Space);
    EXPECT_EQ(window.windowTitle(), titled("(駒箱)▼王をおいた")) << "with a piece in the hand: into the box";
    EXPECT_EQ(window.pieceBox()->chosenRow(), 0) << "the entry just put back is chosen";
    key(Qt::Key_Down);
    key(Qt::Key_Space);
    EXPECT_EQ(window.windowTitle(), titled("(駒箱)▼聖をとりあげた"));
    key(Qt::Key_Escape);
    EXPECT_EQ(window.windowTitle(), titled("(駒箱)▼聖をもどした")) << "Escape works from the box too";

    key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(window.windowTitle(), titled("クリップボードに転送完了")) << "menu shortcuts work from the box";
    key(Qt::Key_Up);
    key(Qt::Key_Enter);
    EXPECT_EQ(window.windowTitle(), titled("(駒箱)▼王をとりあげた"));
    key(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), window.board());
    key(Qt::Key_Space);
    // The cursor stayed on f8 while the box had the focus, so Space puts the king there.
    EXPECT_EQ(window.windowTitle(), titled("(f8)▼王をおいた"));
    key(Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), window.pieceBox());

    window.m_komabako->trigger();  // the box goes with its focus
    EXPECT_EQ(QApplication::focusWidget(), window.board());
}

}  // namespace

namespace {

// The frame's label beside column (row) k of the picture: a file letter below, a rank digit to the left.
QImage fileLabel(const MainWindow& window, int k) {
    // Copies the label strip between grid lines k and k + 1, from y px(273) with height px(13). px
    // scales frame offsets by the zoom.
    const BoardGeometry& g = window.board()->geometry();
    return window.board()->picture().copy(g.gridLine(k), g.px(273), g.gridLine(k + 1) - g.gridLine(k), g.px(13));
}
QImage rankLabel(const MainWindow& window, int k) {
    const BoardGeometry& g = window.board()->geometry();
    // Same strip taken from the left band, at x px(2) with width px(13).
    return window.board()->picture().copy(g.px(2), g.gridLine(k), g.px(13), g.gridLine(k + 1) - g.gridLine(k));
}

// F flips the view with one redraw and no undo step. After the flip, every file and rank label
// stands in its mirrored column or row. The top-left cell is now h1, and a click there lifts its
// rook and frames that cell. The keys follow the board as it is shown. Right from h1 is g1, Up at
// rank 1 meets the top edge, and PageDown goes to rank 8 at the bottom. F works from the piece box
// too.
TEST_F(Window, FlippedBoardShowsBlacksSideAndClicksFollow) {
    std::vector<QImage> files, ranks;
    for (int k = 0; k < 8; ++k) {
        files.push_back(fileLabel(window, k));
        ranks.push_back(rankLabel(window, k));
    }
    const int before = window.board()->redrawCount();
    QTest::keyClick(window.board(), Qt::Key_F);
    EXPECT_TRUE(window.options().flipped);
    EXPECT_EQ(window.board()->redrawCount(), before + 1);
    EXPECT_FALSE(window.m_undo->isEnabled()) << "the view turns, the position stays";
    for (int k = 0; k < 8; ++k) {
        EXPECT_EQ(fileLabel(window, k), files[static_cast<std::size_t>(7 - k)]) << "h first: column " << k;
        EXPECT_EQ(rankLabel(window, k), ranks[static_cast<std::size_t>(7 - k)]) << "rank 1 on top: row " << k;
    }
    EXPECT_NE(fileLabel(window, 0), files[0]);

    // The top-left square is h1 now; a click there lifts its rook, and its cell shows the frame.
    const BoardGeometry& g = window.board()->geometry();
    const QRect topLeft(g.gridLine(0) + 1, g.gridLine(0) + 1, 31, 31);
    QTest::mouseClick(window.board(), Qt::LeftButton, {}, topLeft.center());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("「(h1)△塔をとりあげた」 Ｐｅｌｍｏ Ver.1.21"));
    EXPECT_EQ(window.board()->picture().pixel(topLeft.topLeft()), Yellow);
    // The counts follow their squares: h3, reached by the g1 knight and the g2 pawn, is now top left but two rows down.
    EXPECT_EQ(g.cellArea(test::sq("h3")).topLeft(), QPoint(g.gridLine(0) + 1, g.gridLine(2) + 1));

    // Keys move the cursor as the board is shown: right from h1 is g1, up is rank 1's edge.
    QTest::keyClick(window.board(), Qt::Key_Right);  // shows the cursor where the click left it
    QTest::keyClick(window.board(), Qt::Key_Right);
    EXPECT_EQ(window.board()->cursor(), test::sq("g1"));
    QTest::keyClick(window.board(), Qt::Key_Up);
    EXPECT_EQ(window.board()->cursor(), test::sq("g1"));
    QTest::keyClick(window.board(), Qt::Key_PageDown);
    EXPECT_EQ(window.board()->cursor(), test::sq("g8"));

    window.m_komabako->trigger();
    window.pieceBox()->setFocus();
    QTest::keyClick(window.pieceBox(), Qt::Key_F);
    EXPECT_FALSE(window.options().flipped) << "F works from the piece box too";
    EXPECT_EQ(fileLabel(window, 0), files[0]);
}

}  // namespace
