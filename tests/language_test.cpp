/*
 * Tests how the interface language is chosen from the locale variables, and how switching between
 * Japanese and English through the 言語 items retranslates every shown text, including the buttons
 * of Qt's own dialogs. The Languages fixture builds a window over a temporary settings folder and
 * can rebuild it, so a test can check that the stored choice in pelmo.conf is read back and
 * overrides the system. Helpers answer a file dialog by polling for it and collect menu captions
 * by walking the bar. Switching must leave the position, the held piece, the undo history, the
 * other options, the copied diagram, the FEN and pelmo.ini unchanged.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

#include "app/mainwindow.h"
#include "app/optionwords.h"
#include "app/translations.h"
#include "app/words.h"
#include "diagram/writer.h"
#include "options/table.h"
#include "testing.h"
#include "view/boardgeometry.h"
#include "view/boardview.h"

using namespace pelmo;

namespace {

// One row of cases: the values handed to systemLanguage for LANGUAGE, LC_ALL, LC_MESSAGES and
// LANG, and the language expected from them.
struct Environment {
    const char* language;
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    Language expected;
};

TEST(SystemLanguage, FollowsTheLocaleOfMessagesAsGettextReadsIt) {
    const Environment cases[] = {
        {"", "", "", "", Language::Japanese},
        {"", "", "", "C", Language::Japanese},
        {"", "", "", "C.UTF-8", Language::Japanese},
        {"", "", "", "POSIX", Language::Japanese},
        {"", "", "", "ja_JP.UTF-8", Language::Japanese},
        {"", "", "", "ja", Language::Japanese},
        {"", "", "", "en_GB.UTF-8", Language::English},
        {"", "", "", "de_DE@euro", Language::English},
        {"", "", "", "fr", Language::English},
        // LC_ALL over LC_MESSAGES over LANG.
        {"", "C", "de_DE.UTF-8", "de_DE.UTF-8", Language::Japanese},
        {"", "", "ja_JP.UTF-8", "en_US.UTF-8", Language::Japanese},
        {"", "en_US.UTF-8", "ja_JP.UTF-8", "ja_JP.UTF-8", Language::English},
        // LANGUAGE's list, read only with a locale that is not C.
        {"en", "", "", "C.UTF-8", Language::Japanese},
        {"en", "", "", "ja_JP.UTF-8", Language::English},
        {"ja:en", "", "", "de_DE.UTF-8", Language::Japanese},
        {"fr:de:en_GB:ja", "", "", "ja_JP.UTF-8", Language::English},
        {"fr:de", "", "", "ja_JP.UTF-8", Language::Japanese},
        {"fr:de", "", "", "fr_FR.UTF-8", Language::English},
    };
    // The C and POSIX locales and ja give Japanese, and any other locale gives English. A LANGUAGE
    // list decides only under a locale other than C, and its first entry that is ja or en wins.
    // For example, "fr:de:en_GB:ja" gives English because en_GB comes before ja. "fr:de" names
    // neither, so the locale decides: Japanese under ja_JP, English under fr_FR.
    for (const Environment& c : cases)
        EXPECT_EQ(systemLanguage(c.language, c.lcAll, c.lcMessages, c.lang), c.expected)
            << "LANGUAGE=" << c.language << " LC_ALL=" << c.lcAll << " LC_MESSAGES=" << c.lcMessages
            << " LANG=" << c.lang;
}

// The texts on the buttons of the dialog that `open` shows, which is then cancelled.
QStringList dialogButtons(const std::function<void()>& open) {
    QStringList texts;
    // The timer fires from the event loop that the modal dialog runs, so the poll runs while
    // open() is still blocked. It stops at the first file dialog and rejects it, which lets open()
    // return.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        poll.stop();
        for (const QAbstractButton* button : dialog->findChild<QDialogButtonBox*>()->buttons()) texts << button->text();
        dialog->reject();
    });
    poll.start(10);
    open();
    return texts;
}

// The captions of the bar's menus and of their items, submenus included, as "Menu/Item".
QStringList captions(const QMenuBar* bar) {
    QStringList found;
    // std::function lets the lambda call itself for submenus. A submenu's own item is listed,
    // followed by its items under the longer path.
    std::function<void(const QMenu*, const QString&)> walk = [&](const QMenu* menu, const QString& path) {
        for (const QAction* a : menu->actions()) {
            if (a->isSeparator()) continue;
            found << path + u'/' + a->text();
            if (a->menu()) walk(a->menu(), path + u'/' + a->text());
        }
    };
    for (const QAction* top : bar->actions()) {
        found << top->text();
        walk(top->menu(), top->text());
    }
    return found;
}

class Languages : public ::testing::Test {
protected:
    void SetUp() override { open(); }
    // LANG goes back to C.UTF-8 because TheChoiceIsKeptAndOverridesTheSystem changes it, and the
    // process environment outlasts a single test.
    void TearDown() override { qputenv("LANG", "C.UTF-8"); }

    // The window, anew, with the settings that the last one kept.
    void open() {
        // The old window is closed before the new one is built, so the new one reads the settings
        // the old one wrote on closing.
        if (window) window->close();
        window = std::make_unique<MainWindow>(SettingsFile(dir.filePath(QStringLiteral("pelmo.ini")).toStdString()));
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    // The item of 言語: 0 自動, 1 日本語, 2 English.
    QAction* language(int choice) const { return window->findChildren<QAction*>(QStringLiteral("m_lang")).at(choice); }
    void click(const char* square) {
        // Clicks the centre of the square's cell at the default geometry, which assumes a zoom of
        // 100%.
        QTest::mouseClick(window->board(), Qt::LeftButton, {}, BoardGeometry().cellArea(test::sq(square)).center());
    }
    QString conf() const {
        QFile file(dir.filePath(QStringLiteral("pelmo.conf")));
        // Empty while pelmo.conf does not exist yet. The language choice is kept there, not in
        // pelmo.ini.
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    QTemporaryDir dir;
    std::unique_ptr<MainWindow> window;
};

TEST_F(Languages, QtsOwnDialogsSpeakTheInterfacesLanguage) {
    // With no stored choice and a C locale, both the interface and the dialog's buttons are
    // Japanese.
    QStringList buttons = dialogButtons([&] { window->m_saveImage->trigger(); });
    EXPECT_TRUE(buttons.contains(QStringLiteral("保存(&S)"))) << buttons.join(u'|').toStdString();
    EXPECT_TRUE(buttons.contains(QStringLiteral("キャンセル"))) << buttons.join(u'|').toStdString();
    language(2)->trigger();
    buttons = dialogButtons([&] { window->m_saveImage->trigger(); });
    EXPECT_TRUE(buttons.contains(QStringLiteral("Save"))) << buttons.join(u'|').toStdString();
    EXPECT_TRUE(buttons.contains(QStringLiteral("Cancel"))) << buttons.join(u'|').toStdString();
}

TEST_F(Languages, EveryTextInEitherLanguageThroughTheWindow) {
    struct Text {
        std::function<QString()> shown;
        QString japanese, english;
    };
    // Each row reads its text live, through the window or through Words, so a switch must
    // retranslate existing widgets as well as texts made later.
    const Text texts[] = {
        {[&] { return window->windowTitle(); }, "「(e2)△兵をとりあげた」 Ｐｅｌｍｏ Ver.1.21",
         "(e2) △兵 lifted – Pelmo 1.21"},
        {[&] { return window->m_copy->text(); }, "盤面をコピー", "Copy Diagram"},
        {[&] { return window->m_saveImage->text(); }, "画像を保存…", "Save Picture…"},
        {[&] { return window->menuBar()->actions().at(0)->text(); }, "メニュー", "Board"},
        {[&] { return window->menuBar()->actions().at(1)->text(); }, "設定", "Options"},
        {[&] { return window->m_jicol->text(); }, "色", "Colours"},
        {[&] { return window->m_danger->toolTip(); },
         "相手の利きが味方の利きより多い駒に印を付ける：静かな局面では何も出ない",
         "Mark pieces attacked more often than defended: a quiet position shows none"},
        {[&] { return language(0)->text(); }, "自動", "Automatic"},
        {[] { return Words::cannotWrite(QStringLiteral("/x/y.png")); }, "/x/y.png に書き込めませんでした。",
         "Could not write /x/y.png."},
        {[] { return Words::saveImageTitle(); }, "画像を保存", "Save Picture"},
        {[] {
             return Words::reason({rules::Flaw::NoKing, Side::Black});
         },
         "黒の王がありません", "Black has no king"},
    };
    // Lifting e2 puts a message into the title first, and that message must also be retranslated
    // on each switch. The piece name stays as its glyphs in both languages.
    click("e2");
    // Switching back to Japanese at the end shows that retranslation works in both directions.
    for (const int choice : {1, 2, 1}) {
        language(choice)->trigger();
        for (const Text& t : texts) EXPECT_EQ(t.shown(), choice == 1 ? t.japanese : t.english);
    }
    language(2)->trigger();
    // Only the name of the language Japanese keeps its own characters.
    for (QString caption : captions(window->menuBar())) {
        caption.remove(QStringLiteral("日本語"));
        // The ranges cover CJK punctuation, kana, ideographs and fullwidth forms. Only the 日本語
        // item may contain them in English.
        EXPECT_FALSE(caption.contains(QRegularExpression(QStringLiteral("[\\x{3000}-\\x{9fff}\\x{ff00}-\\x{ffef}]"))))
            << caption.toStdString();
    }
    // Messages made after the switch come out in English, and the pawn keeps its glyph name.
    click("e4");
    EXPECT_EQ(window->windowTitle(), QStringLiteral("(e4) △兵 put down – Pelmo 1.21"));
    window->m_allcls->trigger();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("All pieces put in the box. – Pelmo 1.21"));
}

TEST_F(Languages, TheChoiceIsKeptAndOverridesTheSystem) {
    EXPECT_EQ(window->m_copy->text(), QStringLiteral("盤面をコピー")) << "C locale: Japanese";
    language(2)->trigger();
    // Choosing English writes language=2 as the last line of pelmo.conf, and the rebuilt window
    // reads it back with a bare title.
    EXPECT_TRUE(conf().endsWith(QStringLiteral("\nlanguage=2\n"))) << conf().toStdString();
    open();
    EXPECT_TRUE(language(2)->isChecked());
    EXPECT_EQ(window->m_copy->text(), QStringLiteral("Copy Diagram"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Pelmo 1.21"));

    // With an English system, the stored 日本語 still wins. Going back to 自動 follows the system at
    // once and removes the key, because the default is not written.
    qputenv("LANG", "en_GB.UTF-8");
    language(1)->trigger();
    open();
    EXPECT_EQ(window->m_copy->text(), QStringLiteral("盤面をコピー")) << "日本語 over an English system";
    language(0)->trigger();
    EXPECT_EQ(window->m_copy->text(), QStringLiteral("Copy Diagram")) << "自動 follows the system";
    EXPECT_FALSE(conf().contains(QStringLiteral("language"))) << "自動 is the default, not written";
}

TEST_F(Languages, SwitchingKeepsThePositionTheHandTheHistoryAndTheOptions) {
    // After e2-e4, d7 is lifted, so the hand holds a pawn across the switch. m_jicol is toggled so
    // the options differ from the defaults.
    click("e2");
    click("e4");
    click("d7");
    window->m_jicol->trigger();
    const Position before = window->state();
    Options options = window->options();
    language(2)->trigger();
    EXPECT_EQ(window->state(), before);
    EXPECT_TRUE(window->state().hold) << "the hand still holds the pawn";
    // Only the language field of the options may change.
    options.language = LanguageChoice::English;
    EXPECT_EQ(window->options(), options);
    EXPECT_TRUE(window->m_undo->isEnabled());
    // Undoing after the switch takes back the lift of d7, and its message comes out in English.
    window->m_undo->trigger();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Undone – Pelmo 1.21"));
    EXPECT_FALSE(window->state().hold) << "the lift of d7 undone";
    EXPECT_EQ(window->state().ban[test::sq("e4")].text(), U"△兵");
}

TEST_F(Languages, TheDiagramFenAndSettingsFilesAreTheSameInEitherLanguage) {
    click("g1");
    click("f3");
    // The knight move and m_jinum give the copied diagram some content beyond the initial
    // position.
    window->m_jinum->trigger();
    QStringList copies;
    QByteArray ini;
    for (const int choice : {2, 1}) {
        language(choice)->trigger();
        window->m_copy->trigger();
        copies << QGuiApplication::clipboard()->text();
        window->m_fencopy->trigger();
        copies << QGuiApplication::clipboard()->text();
        // Closing writes pelmo.ini. The first language's bytes are kept and the second's must
        // equal them.
        window->close();
        QFile file(dir.filePath(QStringLiteral("pelmo.ini")));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        if (!ini.isEmpty())
            EXPECT_EQ(file.readAll(), ini);
        else
            ini = file.readAll();
    }
    // copies holds the diagram and the FEN for English, then the same two for Japanese.
    EXPECT_EQ(copies[0], copies[2]);
    EXPECT_EQ(copies[1], copies[3]);
    // The copied diagram is exactly what Banout makes from the current state and options.
    EXPECT_EQ(copies[0].toStdU32String(), Banout(window->state(), window->options()));
}

TEST(OptionWords, EveryCaptionOfTheTableHasWordsAndATip) {
    for (const OptionItem& item : OptionTable) {
        // Every table caption needs its words and a tooltip.
        const OptionWords* words = optionWords(item.menu.caption);
        ASSERT_NE(words, nullptr) << item.menu.caption;
        EXPECT_NE(words->tip, nullptr) << item.menu.caption;
        std::string_view path = item.menu.path;
        // Each pass drops everything up to the next slash and checks the segment that follows. For
        // "設定/地合" the only check is "地合", so the first segment is never looked up here, which is
        // why 設定 is checked on its own below.
        for (std::size_t slash = path.find('/'); slash != std::string_view::npos; slash = path.find('/')) {
            path.remove_prefix(slash + 1);
            const std::string_view submenu = path.substr(0, path.find('/'));
            ASSERT_NE(optionWords(submenu), nullptr) << submenu;
            EXPECT_NE(optionWords(submenu)->tip, nullptr) << submenu;
        }
    }
    EXPECT_NE(optionWords(std::string_view("設定")), nullptr);
    // The lookup is exact: a prefix of a known caption finds nothing.
    EXPECT_EQ(optionWords(std::string_view("設")), nullptr);
}

TEST_F(Languages, EveryItemOfTheOptionsMenuHasATooltipInEitherLanguage) {
    for (const int choice : {1, 2}) {
        language(choice)->trigger();
        const QMenu* options = window->menuBar()->actions().at(1)->menu();
        // Tooltips must be set to show inside the menu, or hovering shows none.
        EXPECT_TRUE(options->toolTipsVisible());
        std::function<void(const QMenu*)> walk = [&](const QMenu* menu) {
            for (const QAction* a : menu->actions()) {
                if (a->isSeparator()) continue;
                EXPECT_FALSE(a->toolTip().isEmpty()) << a->text().toStdString();
                // A tooltip equal to the item's text counts as missing.
                EXPECT_NE(a->toolTip(), a->text()) << "a tooltip of its own";
                if (a->menu()) walk(a->menu());
            }
        };
        walk(options);
    }
}

}  // namespace
