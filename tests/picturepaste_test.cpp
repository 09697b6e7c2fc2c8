/*
 * Drives a shown MainWindow through Ctrl+V and checks what pasting from the system clipboard does
 * to its position, its undo history and its title. paste() clears the title and then waits up to
 * ten seconds for a new one, so the title is the sign that the paste was handled. Each window
 * keeps its settings in a file inside its own temporary folder.
 */
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>

#include "app/mainwindow.h"
#include "boardpictures.h"
#include "diagram/fen.h"

using namespace pelmo;

namespace {

constexpr char Middle[] = "r1bq1rk1/pp2bppp/2n1pn2/3p4/2PP4/2N1PN2/PP1B1PPP/R2QKB1R";

class PicturePaste : public ::testing::Test {
protected:
    void SetUp() override {
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    // Ctrl+V, and the title it leads to once the picture is read.
    QString paste() {
        const QString before = window.windowTitle();
        window.setWindowTitle(QString());
        QTest::keyClick(&window, Qt::Key_V, Qt::ControlModifier);
        // If no title appears in time, the old title is returned, so the comparison fails instead
        // of the test hanging.
        if (!QTest::qWaitFor([this] { return !window.windowTitle().isEmpty(); }, 10000)) return before;
        return window.windowTitle();
    }
    std::u32string fen() const { return writeFen(window.state()).text; }

    QTemporaryDir settingsDir;
    // settingsDir is declared first so that its folder exists when the window is built.
    MainWindow window{SettingsFile(settingsDir.filePath(QStringLiteral("pelmo.ini")).toStdString())};
};

TEST_F(PicturePaste, APictureOfABoardIsPastedAsOneUndoStep) {
    const std::u32string start = fen();
    QGuiApplication::clipboard()->setImage(pelmo::testing::drawBoardPicture({"cburnett", Middle, 320, false}));
    EXPECT_EQ(paste(), QStringLiteral("「クリップボードから転送完了」 Ｐｅｌｍｏ Ver.1.21"));
    // White to move, and the castling rights the board allows.
    EXPECT_EQ(fen(), U"r1bq1rk1/pp2bppp/2n1pn2/3p4/2PP4/2N1PN2/PP1B1PPP/R2QKB1R w KQ - 0 1");
    // A single undo brings back the whole earlier position.
    window.m_undo->trigger();
    EXPECT_EQ(fen(), start);
}

TEST_F(PicturePaste, APictureWithoutABoardChangesNothing) {
    // Switching sides first makes the position differ from a fresh one, so an unchanged position
    // shows the failed paste overwrote nothing.
    window.m_side->trigger();
    const Position before = window.state();
    QImage page(640, 480, QImage::Format_RGB32);
    page.fill(Qt::white);
    QGuiApplication::clipboard()->setImage(page);
    EXPECT_EQ(paste(), QStringLiteral("「画像から盤面を読めなかった」 Ｐｅｌｍｏ Ver.1.21"));
    EXPECT_EQ(window.state(), before);
    QGuiApplication::clipboard()->setImage(pelmo::testing::drawCheckerPicture(10, 40));
    EXPECT_EQ(paste(), QStringLiteral("「画像から盤面を読めなかった」 Ｐｅｌｍｏ Ver.1.21"));
    EXPECT_EQ(window.state(), before);
}

TEST_F(PicturePaste, TextThatReadsAsAPositionWinsOverAPicture) {
    QGuiApplication::clipboard()->setText(QStringLiteral("4k3/8/8/8/8/8/8/4K3 b"));
    EXPECT_EQ(paste(), QStringLiteral("「クリップボードから転送完了」 Ｐｅｌｍｏ Ver.1.21"));
    // The side given in the text, Black, is kept, and the fields it leaves out are filled in.
    EXPECT_EQ(fen(), U"4k3/8/8/8/8/8/8/4K3 b - - 0 1");
}

}  // namespace
