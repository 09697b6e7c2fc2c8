#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include "app/mainwindow.h"
#include "app/pieceboxlist.h"
#include "diagram/html.h"
#include "diagram/writer.h"
#include "testing.h"
#include "view/boardview.h"

using namespace pelmo;

namespace {

constexpr QRgb Yellow = qRgb(255, 255, 0);
constexpr QRgb Magenta = qRgb(255, 0, 255);
constexpr QRgb Cyan = qRgb(0, 255, 255);
constexpr QRgb White = qRgb(255, 255, 255);

QRect area(const char* name) { return BoardPainter::cellArea(test::sq(name)); }

class Window : public ::testing::Test {
protected:
    void SetUp() override {
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    // A pixel of a square's drawing area, (0, 0) at its top left.
    QRgb pixel(const char* square, int x, int y) const {
        const QRect a = area(square);
        return window.board()->picture().pixel(a.x() + x, a.y() + y);
    }
    // A place that neither the piece nor the counts cover.
    QRgb background(const char* square) const { return pixel(square, 30, 16); }

    void click(const char* square, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mouseClick(window.board(), button, {}, area(square).center());
    }
    void clickBoxRow(int row, Qt::MouseButton button = Qt::LeftButton) {
        PieceBoxList* list = window.pieceBox();
        const QPoint at =
            row < 0 ? QPoint(10, list->viewport()->height() - 3) : list->visualItemRect(list->item(row)).center();
        QTest::mouseClick(list->viewport(), button, {}, at);
    }
    int colourCount(const char* square, QRgb colour, QRect within = {0, 0, 31, 31}) const {
        int n = 0;
        for (int y = within.top(); y <= within.bottom(); ++y)
            for (int x = within.left(); x <= within.right(); ++x) n += pixel(square, x, y) == colour;
        return n;
    }
    QStringList boxTexts() const {
        QStringList out;
        for (int i = 0; i < window.pieceBox()->count(); ++i) out << window.pieceBox()->item(i)->text();
        return out;
    }

    QTemporaryDir settingsDir;
    MainWindow window{settingsDir.filePath(QStringLiteral("pelmo.ini"))};
};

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
              U"FENをコピー|"
              U"設定|符号|TEXT|HTML|全角|"
              U"最後に動かした駒を星にする|"
              U"テンプレートを挿入|取った駒|地合|色|数字|駒入れ||手番を書く");
    EXPECT_TRUE(window.m_jicol->isChecked());
    EXPECT_TRUE(window.m_jinum->isChecked());
    EXPECT_FALSE(window.m_komabako->isChecked());
}

TEST_F(Window, ClientAreaIsTheBoardBelowTheMenuAndWidensByTheBox) {
    const int menuHeight = window.menuBar()->height();
    EXPECT_EQ(window.size(), QSize(288, menuHeight + 288));
    EXPECT_EQ(window.board()->mapTo(&window, QPoint(0, 0)), QPoint(0, menuHeight));
    EXPECT_EQ(window.minimumSize(), window.maximumSize()) << "not resizable";

    const int before = window.board()->redrawCount();
    window.m_komabako->trigger();
    QTest::qWait(10);
    EXPECT_EQ(window.width(), 337);
    EXPECT_GT(window.board()->redrawCount(), before) << "a resize redraws";
    EXPECT_TRUE(window.pieceBox()->isVisible());
    EXPECT_EQ(window.pieceBox()->geometry(), QRect(289, 0, 49, 280));
    window.m_komabako->trigger();
    QTest::qWait(10);
    EXPECT_EQ(window.width(), 288);
}

TEST_F(Window, ColourModeShowsTheControlMap) {
    EXPECT_EQ(background("e4"), qRgb(64, 0, 64)) << "nobody reaches e4";
    EXPECT_EQ(background("e3"), qRgb(64, 0, 160)) << "three white pieces reach e3";
    EXPECT_EQ(background("e6"), qRgb(160, 0, 64));
    EXPECT_EQ(background("d2"), qRgb(64, 0, 64 + 4 * 32)) << "queen, bishop, knight, king";
}

TEST_F(Window, PlainModeIsAGreyCheckerboard) {
    window.m_jicol->trigger();
    EXPECT_FALSE(window.m_jicol->isChecked());
    for (const char* light : {"a1", "c1", "e1", "g1", "b2", "h8", "d4"})
        EXPECT_EQ(background(light), qRgb(192, 192, 192)) << light;
    for (const char* dark : {"b1", "d1", "f1", "h1", "a2", "a8", "e4"})
        EXPECT_EQ(background(dark), qRgb(128, 128, 128)) << dark;
}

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

TEST_F(Window, EqualCountsAreBothWhiteLines) {
    window.m_allcls->trigger();
    // Put a white and a black rook so each reaches d4 once.
    window.m_komabako->trigger();
    QTest::qWait(10);
    const QStringList box = boxTexts();
    clickBoxRow(static_cast<int>(box.indexOf(QStringLiteral("△塔"))));
    click("d1");
    clickBoxRow(static_cast<int>(boxTexts().indexOf(QStringLiteral("▼塔"))));
    click("d8");
    EXPECT_EQ(background("d4"), qRgb(96, 0, 96));
    EXPECT_EQ(colourCount("d4", Cyan) + colourCount("d4", Magenta), 0);
    EXPECT_GT(colourCount("d4", White, QRect(0, 0, 31, 10)), 0) << "▽1 above";
    EXPECT_GT(colourCount("d4", White, QRect(0, 10, 31, 10)), 0) << "△1 below";
}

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
    click("e2");
    EXPECT_EQ(window.windowTitle(), QStringLiteral("「(e2)△兵をとりあげた」 Ｐｅｌｍｏ Ver.1.21"));
    for (QPoint p : {QPoint(0, 0), QPoint(29, 0), QPoint(0, 29), QPoint(29, 29), QPoint(15, 0)})
        EXPECT_EQ(pixel("e2", p.x(), p.y()), Yellow) << p.x() << "," << p.y();
    EXPECT_NE(pixel("e2", 30, 30), Yellow);
    EXPECT_NE(pixel("e2", 15, 15), Yellow);
    EXPECT_EQ(colourCount("e2", Cyan, QRect(1, 1, 28, 28)), 0) << "counts start at the frame's far corner";

    click("e4");
    EXPECT_EQ(window.windowTitle(), QStringLiteral("「(e4)△兵をおいた」 Ｐｅｌｍｏ Ver.1.21"));
    EXPECT_EQ(colourCount("e4", Yellow), 0);
    EXPECT_EQ(colourCount("e2", Yellow), 0);
}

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
        EXPECT_EQ(window.options().wideCoordinates, step.checked[2] == '1');
    }
}

// Beside the plain text, which stays as it is, the copy offers text/html for rich-text editors.
TEST_F(Window, CopyOffersTheEscapedDiagramAsHtml) {
    // A cell pasted with a character that markup would read; the copy writes it back.
    QGuiApplication::clipboard()->setText(QStringLiteral("│▼<│△&│"));
    window.m_pest->trigger();
    window.m_num[2]->trigger();
    window.m_copy->trigger();
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_TRUE(data->hasText() && data->hasHtml());
    const std::u32string text = data->text().toStdU32String();
    EXPECT_EQ(text, Banout(window.state(), window.options()));
    EXPECT_TRUE(text.starts_with(U"　　a　　b　　　c　　d　　　e　　f　　　g　　h\r\n┌──┬")) << "the fullwidth letters";
    EXPECT_TRUE(text.find(U"\r\n│▼<│△&│▼聖│") != std::u32string::npos);
    const std::u32string html = data->html().toStdU32String();
    EXPECT_EQ(html, diagramHtml(text));
    EXPECT_TRUE(html.starts_with(U"<pre lang=\"ja\""));
    EXPECT_TRUE(html.find(U"\r\n│▼&lt;│△&amp;│▼聖│") != std::u32string::npos);
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdU32String(), text) << "what plain-text readers get";

    window.m_num[2]->trigger();
    window.m_copy->trigger();
    EXPECT_TRUE(QGuiApplication::clipboard()->text().startsWith(QStringLiteral("┌──┬"))) << "no letters when unchecked";
}

TEST_F(Window, CtrlCCopiesTheDiagramEvenFromThePieceBox) {
    window.m_komabako->trigger();
    window.m_allcls->trigger();
    window.m_defo->trigger();
    click("e2");
    click("e4");  // a move, so the star has a place
    window.m_star->trigger();
    window.m_getkoma->trigger();
    QGuiApplication::clipboard()->setText(QStringLiteral("old"));
    window.pieceBox()->setFocus();
    QTest::keyClick(window.pieceBox(), Qt::Key_C, Qt::ControlModifier);
    const QString text = QGuiApplication::clipboard()->text();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("「クリップボードに転送完了」 Ｐｅｌｍｏ Ver.1.21"));
    EXPECT_TRUE(text.startsWith(QStringLiteral("黒▼　取った駒：\r\n┌──┬")));
    EXPECT_TRUE(text.contains(QStringLiteral("│＿＿│＿＿│＿＿│＿＿│☆兵│＿＿│")));
    EXPECT_TRUE(text.endsWith(QStringLiteral("┘\r\n白△　取った駒：")));
}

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
    EXPECT_EQ(background("c6"), qRgb(96, 0, 64)) << "redrawn: only the d7 pawn still reaches c6";

    const int redraws = window.board()->redrawCount();
    QGuiApplication::clipboard()->setText(QStringLiteral("no table here"));
    window.m_pest->trigger();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("「クリップボードから転送失敗」 Ｐｅｌｍｏ Ver.1.21"));
    EXPECT_EQ(window.board()->redrawCount(), redraws);
    EXPECT_EQ(window.pieceBox()->count(), 10);
}

}  // namespace

namespace {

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
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                              QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, at, w->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w, &event);
    }
}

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

TEST_F(Window, PressOnThePieceBoxFrameIsAPressOnTheBox) {
    window.m_komabako->trigger();
    QTest::qWait(10);
    click("e2");
    const int redraws = window.board()->redrawCount();
    QTest::mouseClick(window.pieceBox(), Qt::LeftButton, {}, QPoint(0, 100));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("「(駒箱)△兵をおいた」 Ｐｅｌｍｏ Ver.1.21"));
    EXPECT_EQ(window.board()->redrawCount(), redraws);
}

TEST_F(Window, ComingBackFromMinimisedRedraws) {
    const int before = window.board()->redrawCount();
    window.showMinimized();
    window.showNormal();
    EXPECT_GT(window.board()->redrawCount(), before);
}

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
    QStringList ranks;
    for (const QString& line : diagram.split(QStringLiteral("\r\n")))
        if (line.startsWith(u'│')) ranks << line;
    return ranks;
}

}  // namespace

TEST_F(Window, UndoAndRedoFromTheKeyboardWhereverTheFocusIs) {
    window.m_komabako->trigger();
    QTest::qWait(10);
    EXPECT_FALSE(window.m_undo->isEnabled()) << "nothing to undo at start-up";
    EXPECT_FALSE(window.m_redo->isEnabled());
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

    QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(window.pieceBox(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("「やり直した」 Ｐｅｌｍｏ Ver.1.21"));
    EXPECT_EQ(copy(), afterCapture);
    QTest::keyClick(&window, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(copy(), afterPaste);
    EXPECT_FALSE(window.m_redo->isEnabled());

    // A new act after an undo drops what could have been redone.
    QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier);
    click("e2");
    EXPECT_FALSE(window.m_redo->isEnabled());
}

TEST_F(Window, ActsThatChangeNothingLeaveNothingToUndo) {
    click("e4");                   // empty square, empty hand
    click("d1", Qt::RightButton);  // a queen does not promote
    window.m_copy->trigger();
    QGuiApplication::clipboard()->setText(QStringLiteral("no diagram here"));
    window.m_pest->trigger();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("「クリップボードから転送失敗」 Ｐｅｌｍｏ Ver.1.21"));
    EXPECT_FALSE(window.m_undo->isEnabled());
}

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
    return window.board()->picture().pixel(279, side == Side::White ? 256 : 32);
}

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

TEST_F(Window, SideToMoveLineInTheCopyWhenChecked) {
    window.m_side->trigger();
    window.m_copy->trigger();
    EXPECT_TRUE(QGuiApplication::clipboard()->text().endsWith(QStringLiteral("┘\r\n")));
    window.m_sideline->trigger();
    EXPECT_TRUE(window.options().sideToMove);
    window.m_copy->trigger();
    EXPECT_TRUE(QGuiApplication::clipboard()->text().endsWith(QStringLiteral("┘\r\n黒番\r\n")));
}

}  // namespace
