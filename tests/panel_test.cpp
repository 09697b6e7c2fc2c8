// The side panel on its own: what it shows of a position, what it asks the window to do, and the
// engine's view through a fake engine that answers as each test tells it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>

#include <QTemporaryDir>

#include "app/engineprocess.h"
#include "app/mainwindow.h"
#include "app/sidepanel.h"
#include "diagram/fen.h"
#include "testing.h"
#include "view/boardview.h"

namespace pelmo {
namespace {

using namespace test;

// What the FEN field shows for initialWith({}).
constexpr const char32_t* StartFen = U"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";
using R = CastlingRights;

class Panel : public ::testing::Test {
protected:
    // The fake engine in `mode` unless a test names another program.
    std::unique_ptr<SidePanel> panel(const char* mode, EngineConfig config = {std::string(FAKE_ENGINE), {}, {}, {}}) {
        qputenv("FAKE_ENGINE", mode);
        auto p = std::make_unique<SidePanel>(config);
        // Every panel starts out showing the initial position.
        p->showPosition(initialWith({}));
        return p;
    }
    static bool shows(const SidePanel& p, const QString& evaluation) {
        // Engine answers arrive asynchronously, so this waits up to ten seconds for the evaluation
        // text and returns false on timeout.
        return QTest::qWaitFor([&] { return p.evaluation() == evaluation; }, 10000);
    }
};

TEST_F(Panel, FenFieldFollowsThePositionAndReadsWhatIsEntered) {
    auto p = panel("normal");
    EXPECT_EQ(p->fenField()->text(), QString::fromStdU32String(StartFen));
    p->showPosition(initialWith({{"e2", U""}, {"e4", U"△兵"}}));
    EXPECT_EQ(p->fenField()->text(), QStringLiteral("rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR w KQkq - 0 1"));

    // Return only reports the parsed position through positionEntered. The panel does not apply it
    // itself.
    QSignalSpy entered(p.get(), &SidePanel::positionEntered);
    p->fenField()->setText(QStringLiteral("8/8/8/4k3/8/8/8/4K2R b K - 0 1"));
    QTest::keyClick(p->fenField(), Qt::Key_Return);
    ASSERT_EQ(entered.size(), 1);
    const Position read = entered[0][0].value<Position>();
    EXPECT_EQ(read.toMove, Side::Black);
    // The R on h1 reads as the code of △塔.
    EXPECT_EQ(read.ban[sq("h1")], code(U"△塔"));
    EXPECT_EQ(p->fenError(), QString());

    const QColor base = p->fenField()->palette().color(QPalette::Base);
    p->fenField()->setText(QStringLiteral("not a position"));
    QTest::keyClick(p->fenField(), Qt::Key_Return);
    // An unreadable text emits nothing. It sets an error text and changes the field's base colour
    // instead.
    EXPECT_EQ(entered.size(), 1) << "nothing set";
    EXPECT_FALSE(p->fenError().isEmpty()) << "and it says why";
    EXPECT_NE(p->fenField()->palette().color(QPalette::Base), base) << "the field is marked";
    QTest::keyClick(p->fenField(), Qt::Key_Backspace);
    // Any edit clears both the error and the colour.
    EXPECT_EQ(p->fenError(), QString()) << "typing takes the mark away";
    EXPECT_EQ(p->fenField()->palette().color(QPalette::Base), base);
}

TEST_F(Panel, SideButtonsAskForTheOtherSide) {
    auto p = panel("normal");
    QSignalSpy switched(p.get(), &SidePanel::sideSwitched);
    auto buttons = p->findChildren<QRadioButton*>();
    ASSERT_EQ(buttons.size(), 2);
    EXPECT_EQ(buttons[0]->text(), QStringLiteral("白番"));
    EXPECT_TRUE(buttons[0]->isChecked());
    buttons[0]->click();
    // Clicking the button that is already checked emits nothing.
    EXPECT_EQ(switched.size(), 0) << "White moves already";
    buttons[1]->click();
    EXPECT_EQ(switched.size(), 1);
    // The buttons show the position's side, not the click, until showPosition brings the new side.
    EXPECT_TRUE(buttons[0]->isChecked()) << "until the window has switched the side";
    Position black = initialWith({});
    black.toMove = Side::Black;
    p->showPosition(black);
    EXPECT_TRUE(buttons[1]->isChecked());
}

TEST_F(Panel, CastlingBoxesWhereKingAndRookStand) {
    auto p = panel("normal");
    Position position = initialWith({{"h1", U""}, {"a8", U""}});
    // h1 and a8 are emptied. The rights are White queen side plus both of Black's.
    position.castling = R::fromBits(R::WhiteQueenSide | R::BlackKingSide | R::BlackQueenSide);
    p->showPosition(position);
    struct Case {
        R::Right right;
        bool enabled, checked;
    };
    // A box is enabled only where king and rook stand, and checked only if the right is also held.
    // Black's queen side holds the right but has no rook on a8, so it is disabled and unchecked.
    for (const Case c : {Case{R::WhiteKingSide, false, false}, Case{R::WhiteQueenSide, true, true},
                         Case{R::BlackKingSide, true, true}, Case{R::BlackQueenSide, false, false}}) {
        EXPECT_EQ(p->castlingBox(c.right)->isEnabled(), c.enabled) << int(c.right);
        EXPECT_EQ(p->castlingBox(c.right)->isChecked(), c.checked) << int(c.right);
    }
    QSignalSpy chosen(p.get(), &SidePanel::castlingChosen);
    // Clicking the checked box asks for (BlackKingSide, false) and leaves the box as the position
    // has it.
    p->castlingBox(R::BlackKingSide)->click();
    ASSERT_EQ(chosen.size(), 1);
    EXPECT_EQ(chosen[0][0].value<R::Right>(), R::BlackKingSide);
    EXPECT_FALSE(chosen[0][1].toBool());
    EXPECT_TRUE(p->castlingBox(R::BlackKingSide)->isChecked()) << "as the position has it, until the window acts";
}

TEST_F(Panel, MessageInFullAndFailuresInTheirColour) {
    auto p = panel("normal");
    p->showMessage(QStringLiteral("(d5)▼兵をとって、(e4)△兵をおいた"), false);
    EXPECT_EQ(p->message(), QStringLiteral("(d5)▼兵をとって、(e4)△兵をおいた"));
    // The first QLabel found is taken as the message label.
    const QColor plain = p->findChildren<QLabel*>()[0]->palette().color(QPalette::WindowText);
    p->showMessage(QStringLiteral("クリップボードから転送失敗"), true);
    EXPECT_NE(p->findChildren<QLabel*>()[0]->palette().color(QPalette::WindowText), plain);
    p->showMessage(QStringLiteral("クリップボードから転送完了"), false);
    EXPECT_EQ(p->findChildren<QLabel*>()[0]->palette().color(QPalette::WindowText), plain);
}

TEST_F(Panel, ScalesWithTheZoom) {
    auto p = panel("normal");
    // At zoom 1 the panel is Width wide and 288 high. Zoom 2 doubles both sizes and the font.
    EXPECT_EQ(p->size(), QSize(SidePanel::Width, 288));
    const qreal font = p->font().pointSizeF();
    p->setZoom(2);
    EXPECT_EQ(p->size(), QSize(2 * SidePanel::Width, 576));
    EXPECT_DOUBLE_EQ(p->font().pointSizeF(), 2 * font);
}

TEST_F(Panel, EngineViewWhileShown) {
    auto p = panel("normal");
    // No engine runs while the panel is hidden. Showing it starts one, and the normal mode answers
    // +0.35 at depth 2.
    EXPECT_EQ(p->engine().report().status, EngineStatus::Off) << "not started while hidden";
    p->show();
    ASSERT_TRUE(shows(*p, QStringLiteral("評価 +0.35　深さ 2")));
    EXPECT_EQ(p->bestLine(), QStringLiteral("最善 e4 e5 Nf3"));

    Position black = initialWith({});
    black.toMove = Side::Black;
    p->showPosition(black);
    // With Black to move the shown score turns negative, written with U+2212 rather than a hyphen.
    ASSERT_TRUE(shows(*p, QStringLiteral("評価 \u22120.35　深さ 2"))) << p->evaluation().toStdString();

    // The button stops analysis. While stopped, a new position shows the stopped message with no
    // best line, and a second click starts it again.
    p->engineButton()->click();
    EXPECT_EQ(p->engineButton()->text(), QStringLiteral("開始"));
    p->showPosition(initialWith({{"e2", U""}}));
    EXPECT_EQ(p->evaluation(), QStringLiteral("解析は止めてあります。"));
    EXPECT_EQ(p->bestLine(), QString());
    p->engineButton()->click();
    EXPECT_TRUE(shows(*p, QStringLiteral("評価 +0.35　深さ 2")));
    p->hide();
    // Hiding the panel ends the engine, which isFinal of its status shows.
    EXPECT_TRUE(QTest::qWaitFor([&] { return isFinal(p->engine().report().status); }, 5000));
}

TEST_F(Panel, ImpossiblePositionsAreNotHandedToTheEngine) {
    auto p = panel("normal");
    p->show();
    ASSERT_TRUE(shows(*p, QStringLiteral("評価 +0.35　深さ 2")));
    // The positions are: no White king, a pawn on the first rank, a second White king, and 象 on
    // d1.
    for (const Position& impossible : {initialWith({{"e1", U""}}), initialWith({{"a2", U""}, {"a1", U"△兵"}}),
                                       initialWith({{"d1", U"△王"}}), initialWith({{"d1", U"△象"}})}) {
        p->showPosition(impossible);
        EXPECT_EQ(p->evaluation(), QStringLiteral("この局面は解析できません。"));
        EXPECT_EQ(p->bestLine(), QString());
        const std::u32string asked = writeFen(impossible).text;
        // The engine's last analysed FEN must differ from each impossible one, so none of them was
        // sent. The FEN is ASCII, so narrowing each char32_t keeps it intact.
        EXPECT_NE(p->engine().report().analysis.fen, std::string(asked.begin(), asked.end()));
    }
}

TEST_F(Panel, EngineFaultsAreSaid) {
    struct Case {
        const char* mode;
        EngineConfig config;
        QString says;
    };
    // A missing program is named with the path from its config. A crashing engine is reported as
    // restarting on the next position.
    const Case cases[] = {
        {"normal",
         {"/nonexistent/engine", {}, {}, {}},
         QStringLiteral("pelmo.conf の engine（/nonexistent/engine）が見つかりません。")},
        {"crash",
         {std::string(FAKE_ENGINE), {}, {}, {}},
         QStringLiteral("エンジンが止まりました。次の局面でまた起動します。")},
    };
    for (const Case& c : cases) {
        auto p = panel(c.mode, c.config);
        p->show();
        EXPECT_TRUE(shows(*p, c.says)) << p->evaluation().toStdString();
    }
}

// -- The panel in the window --------------------------------------------------------------------

class PanelInWindow : public ::testing::Test {
protected:
    QTemporaryDir dir;
    std::unique_ptr<MainWindow> window;

    // pelmo.conf names the fake engine before the window is built, so the window's panel starts
    // that engine.
    void SetUp() override {
        qputenv("FAKE_ENGINE", "normal");
        QFile conf(dir.filePath(QStringLiteral("pelmo.conf")));
        ASSERT_TRUE(conf.open(QIODevice::WriteOnly));
        conf.write(QByteArray("[General]\nengine=") + FAKE_ENGINE + "\n");
        conf.close();
        window = std::make_unique<MainWindow>(SettingsFile(dir.filePath(QStringLiteral("pelmo.ini")).toStdString()));
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    SidePanel& panel() { return *window->panel(); }
};

TEST_F(PanelInWindow, HiddenByDefaultAndTheWindowAsBefore) {
    const QSize before = window->size();
    EXPECT_FALSE(window->m_panel->isChecked());
    EXPECT_FALSE(panel().isVisible());
    EXPECT_EQ(window->m_panel->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_E));
    window->m_panel->trigger();
    EXPECT_TRUE(panel().isVisible());
    // Showing the panel widens the window by the panel's width alone and places the panel right of
    // the 288-pixel board.
    EXPECT_EQ(window->size(), before + QSize(SidePanel::Width, 0));
    EXPECT_EQ(panel().geometry(), QRect(288, 0, SidePanel::Width, 288)) << "right of the board";
    window->m_komabako->trigger();
    // The piece box adds 49 pixels, and zoom 3 scales the whole layout: x = 3 × (288 + 49) = 1011.
    EXPECT_EQ(panel().geometry(), QRect(288 + 49, 0, SidePanel::Width, 288)) << "and right of the piece box";
    window->m_zoom[3]->trigger();
    EXPECT_EQ(panel().geometry(), QRect(3 * (288 + 49), 0, 3 * SidePanel::Width, 3 * 288)) << "scaled with the zoom";
    // Putting the zoom, the box and the panel back restores the window's first size.
    window->m_zoom[0]->trigger();
    window->m_komabako->trigger();
    window->m_panel->trigger();
    EXPECT_FALSE(panel().isVisible());
    EXPECT_EQ(window->size(), before);
}

TEST_F(PanelInWindow, FenFieldSetsThePositionAsOneStep) {
    window->m_panel->trigger();
    const Position start = window->state();
    panel().fenField()->setFocus();
    panel().fenField()->setText(QStringLiteral("4k3/8/8/8/8/8/8/4K2R b K - 0 1"));
    // The entered FEN becomes the position as a single undo step, with the same message in the
    // title and in the panel.
    QTest::keyClick(panel().fenField(), Qt::Key_Return);
    EXPECT_EQ(window->state().ban[sq("h1")], code(U"△塔"));
    EXPECT_EQ(window->state().toMove, Side::Black);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("「FENの局面にした」 Ｐｅｌｍｏ Ver.1.21"));
    EXPECT_EQ(panel().message(), QStringLiteral("FENの局面にした"));
    window->m_undo->trigger();
    EXPECT_EQ(window->state().ban, start.ban);
    // After undo the field shows the initial FEN again, because it follows the position.
    EXPECT_EQ(panel().fenField()->text(), QStringLiteral("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1"));

    // Neither text reads as a FEN. The board is left alone and the field shows an error.
    for (const QString& unreadable : {QStringLiteral("rubbish"), QStringLiteral("名前 │ 棋力")}) {
        panel().fenField()->setText(unreadable);
        QTest::keyClick(panel().fenField(), Qt::Key_Return);
        EXPECT_EQ(window->state().ban, start.ban) << "nothing changed";
        EXPECT_FALSE(panel().fenError().isEmpty()) << unreadable.toStdString();
    }
}

TEST_F(PanelInWindow, SideAndCastlingThroughTheWindow) {
    window->m_panel->trigger();
    // The second radio button is Black. The window switches the side and the panel follows. m_side
    // then switches back, and the panel follows that too.
    panel().findChildren<QRadioButton*>()[1]->click();
    EXPECT_EQ(window->state().toMove, Side::Black);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("「黒番にした」 Ｐｅｌｍｏ Ver.1.21"));
    EXPECT_TRUE(panel().findChildren<QRadioButton*>()[1]->isChecked());
    window->m_side->trigger();
    EXPECT_TRUE(panel().findChildren<QRadioButton*>()[0]->isChecked()) << "Ctrl+T shows in the panel";

    panel().castlingBox(CastlingRights::WhiteKingSide)->click();
    EXPECT_FALSE(castlingInForce(window->state()).has(CastlingRights::WhiteKingSide));
    // Unchecking White king side removes the right, and the FEN's castling field becomes Qkq.
    EXPECT_TRUE(panel().fenField()->text().contains(QStringLiteral(" w Qkq ")));
    window->m_undo->trigger();
    EXPECT_TRUE(castlingInForce(window->state()).has(CastlingRights::WhiteKingSide));
    EXPECT_TRUE(panel().castlingBox(CastlingRights::WhiteKingSide)->isChecked());

    // Lifting the king off e1 takes both of White's boxes out of reach.
    QTest::mouseClick(window->board(), Qt::LeftButton, {}, QPoint(16 + 32 * 4 + 16, 16 + 32 * 7 + 16));
    EXPECT_FALSE(panel().castlingBox(CastlingRights::WhiteKingSide)->isEnabled());
    EXPECT_FALSE(panel().castlingBox(CastlingRights::WhiteQueenSide)->isEnabled());
    EXPECT_TRUE(panel().castlingBox(CastlingRights::BlackKingSide)->isEnabled());
}

// 解析を書く: the copy ends with the panel's evaluation of the position, when it has one.
TEST_F(PanelInWindow, TheCopyCarriesTheEvaluationWhenAsked) {
    window->m_copy->trigger();
    // The plain copy is taken before the panel exists, for comparison later.
    const QString plain = QGuiApplication::clipboard()->text();
    window->m_panel->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return panel().evaluation() == QStringLiteral("評価 +0.35　深さ 2"); }, 10000));
    window->m_copy->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), plain) << "off by default: the copy as before";
    window->m_analysisline->trigger();
    window->m_copy->trigger();
    // With 解析を書く on, the copy gains one CRLF-ended line with the score, the best line and the
    // depth.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), plain + QStringLiteral("評価 +0.35　最善 e4 e5 Nf3（深さ 2）\r\n"));
    window->m_allcls->trigger();
    window->m_copy->trigger();
    // With every piece in the box the position cannot be analysed, so no line is added.
    EXPECT_FALSE(QGuiApplication::clipboard()->text().contains(QStringLiteral("評価"))) << "none for this position";
}

TEST_F(PanelInWindow, TheDiscOnTheBoardSwitchesTheSide) {
    // The disc stands in the right frame band, level with the mover's first rank.
    QTest::mouseClick(window->board(), Qt::LeftButton, {}, QPoint(279, 256));
    EXPECT_EQ(window->state().toMove, Side::Black);
    QTest::mouseClick(window->board(), Qt::LeftButton, {}, QPoint(279, 256));
    EXPECT_EQ(window->state().toMove, Side::Black) << "White's disc is gone from there";
    QTest::mouseClick(window->board(), Qt::LeftButton, {}, QPoint(279, 32));
    EXPECT_EQ(window->state().toMove, Side::White);
    QTest::mouseClick(window->board(), Qt::RightButton, {}, QPoint(279, 256));
    EXPECT_EQ(window->state().toMove, Side::White) << "the left button only";
    // The disc at 256 is White's while White moves. After m_side switches the side, the disc at 32
    // is Black's, and each disc's tooltip names its side.
    for (const auto& [at, says] : {std::pair{QPoint(279, 256), u"白番"}, std::pair{QPoint(279, 32), u"黒番"}}) {
        QHelpEvent tip(QEvent::ToolTip, at, window->board()->mapToGlobal(at));
        QApplication::sendEvent(window->board(), &tip);
        EXPECT_EQ(QToolTip::text(), QString::fromUtf16(says));
        window->m_side->trigger();
    }
}

TEST_F(PanelInWindow, MessagesAndTheEngine) {
    window->m_panel->trigger();
    EXPECT_TRUE(QTest::qWaitFor([&] { return panel().evaluation() == QStringLiteral("評価 +0.35　深さ 2"); }, 10000));
    EXPECT_EQ(panel().bestLine(), QStringLiteral("最善 e4 e5 Nf3"));
    // Boxing every piece shows its message and leaves a position that cannot be analysed.
    window->m_allcls->trigger();
    EXPECT_EQ(panel().message(), QStringLiteral("全部駒箱にいれた。"));
    EXPECT_EQ(panel().evaluation(), QStringLiteral("この局面は解析できません。"));
    window->m_panel->trigger();
    EXPECT_TRUE(QTest::qWaitFor([&] { return isFinal(panel().engine().report().status); }, 5000))
        << "hidden, the panel lets the engine rest";
}

}  // namespace
}  // namespace pelmo
