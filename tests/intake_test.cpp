// Positions from files and drops, through the real window: 開く… with its dialog, a file given to
// the window to open, and files, texts and links dropped onto it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDropEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include "app/mainwindow.h"
#include "app/settingsfile.h"
#include "modal.h"
#include "pelmoprocess.h"
#include "readers/read.h"
#include "testing.h"
#include "view/boardview.h"

using namespace pelmo;

namespace {

// GameFen is the board after 3. d4, with Black to move and d3 as the en passant square. The braced
// comment and the * result are not moves.
const QByteArray Game = "[Event \"Club\"]\n\n1. e4 c5 2. Nf3 d6 {and now?} 3. d4 *\n";
const QString GameFen = QStringLiteral("rnbqkbnr/pp2pppp/3p4/2p5/3PP3/5N2/PPP2PPP/RNBQKB1R b KQkq d3 0 1");

// The title that shows a message: the message in corner brackets, then the program's name and
// version.
QString framed(const char16_t* message) {
    return QStringLiteral("「%1」 Ｐｅｌｍｏ Ver.1.21").arg(QString::fromUtf16(message));
}

// Each test gets its own shown window, with settings kept in a temporary folder so that tests do
// not read each other's settings.
class Intake : public ::testing::Test {
protected:
    void SetUp() override {
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        // `start` is taken once the window is exposed; expectUnchanged compares against it.
        start = window.state();
    }

    // The board as a FEN, for comparing with what was read.
    QString fen() const { return QString::fromStdU32String(writeFen(window.state()).text); }

    // Drags `data` onto the middle of the board; whether the window took it.
    bool drop(QMimeData& data) {
        // The events go to the window rather than the board, so the board's centre is mapped into
        // window coordinates.
        const QPointF at = window.board()->mapTo(&window, window.board()->rect().center());
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&window, &enter);
        // A refused drag-enter ends the drag, as a real one would: no drop event follows and the
        // result is false.
        if (!enter.isAccepted()) return false;
        QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&window, &dropped);
        return dropped.isAccepted();
    }

    // The warning that is showing, closed; empty when none shows.
    static QString closeWarning() {
        // Only a message box counts. Any other modal widget, or none at all, gives an empty string
        // and is left open.
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return {};
        const QString text = box->text();
        box->accept();
        // The short wait lets the event loop finish closing the box before the caller looks at the
        // window.
        QTest::qWait(1);
        return text;
    }

    // Nothing changed since the start: the board, the title, the undo history.
    void expectUnchanged() const {
        EXPECT_EQ(window.state(), start);
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Ｐｅｌｍｏ Ver.1.21"));
        // A disabled undo means nothing was pushed onto the history.
        EXPECT_FALSE(window.m_undo->isEnabled());
    }

    QTemporaryDir dir;
    // settingsDir is declared before `window`, so its folder exists when the window's initializer
    // asks it for a path.
    QTemporaryDir settingsDir;
    MainWindow window{SettingsFile(settingsDir.filePath(QStringLiteral("pelmo.ini")).toStdString())};
    Position start;
};

TEST_F(Intake, OpenIsTheLastItemOfTheMenuBehindASeparator) {
    // The first menu of the bar must end with 開く…, with a separator just before it.
    QMenu* menu = window.menuBar()->actions().front()->menu();
    const QList<QAction*> items = menu->actions();
    ASSERT_GE(items.size(), 2);
    EXPECT_EQ(items.back(), window.m_open);
    EXPECT_TRUE(items[items.size() - 2]->isSeparator());
    EXPECT_EQ(window.m_open->text(), QStringLiteral("開く…"));
    EXPECT_EQ(window.m_open->shortcut(), QKeySequence(QKeySequence::Open));
}

TEST_F(Intake, OpenReadsTheChosenFileAsOneStep) {
    const QString file = test::inFile(dir, Game, QStringLiteral("game.pgn"));
    QStringList filters;
    // The dialog is answered from a timer while the key click blocks inside it, and the name
    // filters are kept for checking after it closes.
    test::whenFileDialog([&](QFileDialog* dialog) {
        filters = dialog->nameFilters();
        dialog->selectFile(file);
        static_cast<QDialog*>(dialog)->accept();
    });
    QTest::keyClick(&window, Qt::Key_O, Qt::ControlModifier);
    // There are exactly two filters: one listing the position formats, and a catch-all (*).
    ASSERT_EQ(filters.size(), 2);
    for (const char* pattern : {"*.txt", "*.fen", "*.epd", "*.pgn"}) EXPECT_TRUE(filters[0].contains(pattern));
    EXPECT_TRUE(filters[1].endsWith(QStringLiteral("(*)"))) << "any other file too";

    EXPECT_EQ(fen(), GameFen);
    EXPECT_EQ(window.windowTitle(), framed(u"ファイルから転送完了"));
    // One undo restores the starting board and leaves nothing more to undo, so reading the whole
    // game counts as a single step rather than one step per move.
    window.m_undo->trigger();
    EXPECT_EQ(window.state().ban, start.ban) << "one step";
    EXPECT_FALSE(window.m_undo->isEnabled());
    window.m_redo->trigger();
    EXPECT_EQ(fen(), GameFen);

    // The next time, the dialog opens where the last file was.
    QString folder;
    // The second dialog is cancelled. Its folder must be the one the first file came from, and the
    // board keeps the game.
    test::whenFileDialog([&](QFileDialog* dialog) {
        folder = dialog->directory().absolutePath();
        static_cast<QDialog*>(dialog)->reject();
    });
    window.m_open->trigger();
    EXPECT_EQ(folder, QFileInfo(file).absolutePath());
    EXPECT_EQ(fen(), GameFen) << "cancelled: nothing changes";
}

TEST_F(Intake, AFileWithoutAPositionSaysWhyAndChangesNothing) {
    const struct {
        QString file;
        QString said;
    } cases[] = {
        {dir.filePath(QStringLiteral("missing.pgn")),
         // Qt's own words come in the interface's language too.
         QStringLiteral("を読めませんでした（そのようなファイルやディレクトリはありません）")},
        {dir.path(), QStringLiteral("を読めませんでした")},
        {test::inFile(dir, "Nothing but words.", QStringLiteral("prose.txt")),
         QStringLiteral("に局面が見つかりませんでした")},
        {test::inFile(dir, "\x89PNG\r\n\x1a\n\xff\xff", QStringLiteral("picture.png")),
         QStringLiteral("は UTF-8 のテキストではありません")},
        {test::inFile(dir, "1. e4 e5 2. Ke3 *", QStringLiteral("bad.pgn")), QStringLiteral("の 2. Ke3 が指せません")},
    };
    // `open` is called directly, without a dialog. The warning begins with the path and the
    // reason, and after every case the board, the title and the history are as they were at the
    // start.
    for (const auto& c : cases) {
        window.open(c.file);
        const QString said = closeWarning();
        // Text may follow the reason, as the missing-file case shows, so only the beginning of the
        // warning is compared.
        EXPECT_TRUE(said.startsWith(c.file + u' ' + c.said)) << said.toStdString();
        expectUnchanged();
    }
}

TEST_F(Intake, ADroppedTextOrLinkReadsLikeAPaste) {
    QMimeData text;
    // Text dropped on the window is read as a paste would be, with a title that names the drop.
    text.setText(QString::fromUtf8(Game));
    EXPECT_TRUE(drop(text));
    EXPECT_EQ(fen(), GameFen);
    EXPECT_EQ(window.windowTitle(), framed(u"ドロップから転送完了"));
    window.m_undo->trigger();
    EXPECT_EQ(window.state().ban, start.ban) << "one step";

    // From a browser: a web board's editor link, with no text beside it.
    QMimeData link;
    // The position is carried in the URL's path, with underscores where a FEN has spaces. The drop
    // is accepted with no text at all.
    link.setUrls(
        {QUrl(QStringLiteral("https://lichess.org/editor/"
                             "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR_b_KQkq_-_0_1"))});
    EXPECT_TRUE(drop(link));
    EXPECT_EQ(fen(), QStringLiteral("rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1"));
}

TEST_F(Intake, ADroppedTextWithoutAPositionFailsAsAPasteDoes) {
    for (const auto& [dropped, title] : {std::pair{"just words", u"ドロップから転送失敗"},
                                         std::pair{"1. e4 e5 2. Ke3", u"ドロップから転送失敗（2. Ke3 が指せない）"}}) {
        QMimeData text;
        text.setText(QString::fromUtf8(dropped));
        EXPECT_TRUE(drop(text));
        EXPECT_EQ(window.state(), start);
        EXPECT_EQ(window.windowTitle(), framed(title));
        EXPECT_FALSE(window.m_undo->isEnabled());
    }
}

TEST_F(Intake, ADroppedFileReadsLikeOpen) {
    QMimeData files;
    // The second file does not exist, yet the position and the success title match the first file
    // alone.
    files.setUrls({QUrl::fromLocalFile(test::inFile(dir, Game, QStringLiteral("game.pgn"))),
                   QUrl::fromLocalFile(dir.filePath(QStringLiteral("second.pgn")))});
    EXPECT_TRUE(drop(files));
    EXPECT_EQ(fen(), GameFen);
    EXPECT_EQ(window.windowTitle(), framed(u"ファイルから転送完了"));
    window.m_undo->trigger();
    EXPECT_EQ(window.state().ban, start.ban) << "one step";
    EXPECT_FALSE(window.m_undo->isEnabled());

    QMimeData missing;
    missing.setUrls({QUrl::fromLocalFile(dir.filePath(QStringLiteral("missing.pgn")))});
    // A missing file is still accepted at drop time. The failure shows up as a warning that starts
    // with its path.
    EXPECT_TRUE(drop(missing));
    EXPECT_TRUE(closeWarning().startsWith(dir.filePath(QStringLiteral("missing.pgn"))));
    EXPECT_EQ(window.state(), start);
}

TEST_F(Intake, ADragOfNeitherTextNorFilesIsRefused) {
    QMimeData picture;
    // Data that is neither text nor URLs is refused at drag-enter, and nothing changes.
    picture.setData(QStringLiteral("application/x-unknown"), "\x01\x02");
    EXPECT_FALSE(drop(picture));
    expectUnchanged();
}

}  // namespace
