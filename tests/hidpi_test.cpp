// The window on a screen of two device pixels per logical pixel (QT_SCALE_FACTOR=2): the board
// keeps its logical size and is drawn at the screen's real pixels.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>

#include "app/mainwindow.h"
#include "app/settingsfile.h"
#include "testing.h"
#include "view/boardview.h"

using namespace pelmo;

namespace {

class HighDensity : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(window.devicePixelRatioF(), 2.0);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    // The picture a painter draws for the window's position at a scale, from scratch.
    QImage drawnAt(double scale) const {
        BoardPainter painter(BoardGeometry{scale});
        painter.draw(window.state(), analyse(window.state()), window.options());
        return painter.picture();
    }

    QTemporaryDir settingsDir;
    MainWindow window{SettingsFile(settingsDir.filePath(QStringLiteral("pelmo.ini")).toStdString())};
};

TEST_F(HighDensity, TheBoardIsDrawnAtTheScreensPixels) {
    for (int zoom : {100, 150}) {
        window.m_zoom[zoom == 100 ? 0 : 1]->trigger();
        const double scale = 2 * zoom / 100.0;
        EXPECT_EQ(window.board()->size(), QSize(288, 288) * zoom / 100) << "logical pixels";
        EXPECT_EQ(window.board()->picture().size(), QSize(576, 576) * zoom / 100) << "device pixels";
        EXPECT_EQ(window.board()->picture(), drawnAt(scale)) << "drawn at that scale, not enlarged";

        // A click in logical pixels lands on the square drawn under it.
        const QRect e2 = window.board()->geometry().cellArea(test::sq("e2"));
        const QPoint logicalCentre = e2.center() / 2;
        QTest::mouseClick(window.board(), Qt::LeftButton, {}, logicalCentre);
        EXPECT_EQ(window.windowTitle(), QStringLiteral("「(e2)△兵をとりあげた」 Ｐｅｌｍｏ Ver.1.21"));
        QTest::mouseClick(window.board(), Qt::LeftButton, {}, logicalCentre);

        window.m_copyImage->trigger();
        EXPECT_EQ(QGuiApplication::clipboard()->image().size(), window.board()->picture().size());
    }
}

}  // namespace
