// The title shows only printable text, whatever a paste brought onto the board.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>

#include <string>

#include "app/mainwindow.h"
#include "app/printable.h"
#include "app/settingsfile.h"
#include "testing.h"
#include "view/boardgeometry.h"
#include "view/boardview.h"

using namespace pelmo;

namespace {

bool hasControl(const QString& text) {
    for (const char32_t c : text.toUcs4())
        if (QChar::category(c) == QChar::Other_Control) return true;
    return false;
}

// Each case pairs an input with what printable() must return. Control characters, DEL, the C1
// next-line character, the line and paragraph separators and a lone high surrogate each become one
// U+FFFD. Emoji, CJK, brackets, the fullwidth space and accented letters pass unchanged.
TEST(Printable, ControlsAndSeparatorsBecomeAVisibleReplacement) {
    const struct {
        QString in, out;
    } cases[] = {
        {QStringLiteral("(a8)▼王をとりあげた"), QStringLiteral("(a8)▼王をとりあげた")},
        {QStringLiteral("▼") + QChar(0) + QStringLiteral("x"), QStringLiteral("▼\uFFFDx")},
        {QStringLiteral("a\tb\nc\rd\x1b[0m\x7f"), QStringLiteral("a\uFFFDb\uFFFDc\uFFFDd\uFFFD[0m\uFFFD")},
        {QString(QChar(0x85)) + QChar(0x2028) + QChar(0x2029), QStringLiteral("\uFFFD\uFFFD\uFFFD")},
        {QStringLiteral("😀 漢「」　é"), QStringLiteral("😀 漢「」　é")},
        {QString(QChar(0xD800)) + QStringLiteral("a"), QStringLiteral("\uFFFDa")},
    };
    for (const auto& c : cases) EXPECT_EQ(printable(c.in), c.out) << c.in.toStdString();
}

// The paste puts a marker with a NUL kind on a8. Lifting that cell makes the title quote it, and
// the NUL must show there as U+FFFD. Otherwise the title would carry a raw control character.
TEST(Title, APastedControlCharacterIsShownAsAReplacement) {
    QTemporaryDir settingsDir;
    MainWindow window{SettingsFile(settingsDir.filePath(QStringLiteral("pelmo.ini")).toStdString())};
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // A one-cell diagram row whose kind character is U+0000, framed by the box-drawing bars that a
    // paste reads as cell edges.
    QGuiApplication::clipboard()->setText(QStringLiteral("│▼") + QChar(0) + QStringLiteral("│"));
    window.m_pest->trigger();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("「クリップボードから転送完了」 Ｐｅｌｍｏ Ver.1.21"));
    EXPECT_EQ(window.state().ban[test::sq("a8")], (Cell{U'▼', U'\0'}));
    QTest::mouseClick(window.board(), Qt::LeftButton, {}, BoardGeometry().cellArea(test::sq("a8")).center());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("「(a8)▼\uFFFDをとりあげた」 Ｐｅｌｍｏ Ver.1.21"));
    EXPECT_FALSE(hasControl(window.windowTitle()));
}

}  // namespace
