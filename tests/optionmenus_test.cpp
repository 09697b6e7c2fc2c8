/*
 * Checks the main window's 設定 menu against a fixed list, item by item: submenu path, caption,
 * shortcut and separators in shown order. It then checks that checking an item unchecks only the
 * other items of its group. `walk` flattens the menu into pairs of Entry and QAction with `group`
 * left empty. Group membership is taken from Expected by index, so both tests depend on the shown
 * order matching the list.
 */
#include <gtest/gtest.h>

#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>

#include <map>
#include <vector>

#include "app/mainwindow.h"

using namespace pelmo;

namespace {

// walk fills every field except `group`; only Expected sets it.
struct Entry {
    QString path;      // the menus it sits in
    QString caption;   // "──" for a separator
    QString shortcut;  // as Qt's portable text
    QString group;     // the items of a group uncheck each other
};

// The menu 設定 as a user sees it.
const Entry Expected[] = {
    {"設定/符号", "TEXT", "", "符号"},
    {"設定/符号", "HTML", "", "符号"},
    {"設定/符号", "全角", "", "符号"},
    {"設定", "最後に動かした駒を星にする", "", ""},
    {"設定", "テンプレートを挿入", "", ""},
    {"設定", "取った駒", "", ""},
    {"設定/地合", "色", "", ""},
    {"設定/地合", "数字", "", ""},
    {"設定/地合", "危ない駒", "", ""},
    {"設定/地合", "画像に地合を描く", "", ""},
    {"設定", "駒入れ", "", ""},
    {"設定", "──", "", ""},
    {"設定", "手番を書く", "", ""},
    {"設定", "盤面反転", "F", ""},
    {"設定/表示倍率", "100%", "Ctrl+0", "表示倍率"},
    {"設定/表示倍率", "150%", "", "表示倍率"},
    {"設定/表示倍率", "200%", "", "表示倍率"},
    {"設定/表示倍率", "300%", "", "表示倍率"},
    {"設定", "──", "", ""},
    {"設定", "パネル", "Ctrl+E", ""},
    {"設定", "解析を書く", "", ""},
    {"設定/言語", "自動", "", "言語"},
    {"設定/言語", "日本語", "", "言語"},
    {"設定/言語", "English", "", "言語"},
};

// Every item of `menu` and its submenus, in the order they are shown.
void walk(const QMenu* menu, const QString& path, std::vector<std::pair<Entry, QAction*>>& items) {
    for (QAction* action : menu->actions()) {
        // A submenu's own item is not recorded. Its caption becomes part of the path of its items.
        if (action->menu()) {
            walk(action->menu(), path + u'/' + action->text(), items);
            continue;
        }
        const QString caption = action->isSeparator() ? QStringLiteral("──") : action->text();
        // The portable text keeps shortcuts such as "Ctrl+0" the same on every platform.
        items.push_back({{path, caption, action->shortcut().toString(QKeySequence::PortableText), {}}, action});
    }
}

class OptionMenu : public ::testing::Test {
protected:
    // Only the top-level menu captioned 設定 is walked, which assumes the window starts in Japanese.
    std::vector<std::pair<Entry, QAction*>> items() const {
        std::vector<std::pair<Entry, QAction*>> found;
        for (const QAction* top : window.menuBar()->actions())
            if (top->text() == QStringLiteral("設定")) walk(top->menu(), top->text(), found);
        return found;
    }

    QTemporaryDir dir;
    MainWindow window{SettingsFile(dir.filePath(QStringLiteral("pelmo.ini")).toStdString())};
};

TEST_F(OptionMenu, ShowsEveryItemWithItsCaptionAndShortcut) {
    const auto shown = items();
    ASSERT_EQ(shown.size(), std::size(Expected));
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const auto& [entry, action] = shown[i];
        EXPECT_EQ(entry.path, Expected[i].path) << i;
        EXPECT_EQ(entry.caption, Expected[i].caption) << i;
        EXPECT_EQ(entry.shortcut, Expected[i].shortcut) << entry.caption.toStdString();
        // Every item except a separator is checkable.
        EXPECT_EQ(action->isCheckable(), !action->isSeparator()) << entry.caption.toStdString();
    }
}

// Each item clicked until it is checked, in menu order: the others of its group lose their
// check mark, and every other item keeps what it had.
TEST_F(OptionMenu, CheckingAnItemUnchecksTheOthersOfItsGroupOnly) {
    const auto shown = items();
    ASSERT_EQ(shown.size(), std::size(Expected));
    const auto marks = [&shown] {
        std::vector<bool> checked;
        for (const auto& [entry, action] : shown) checked.push_back(action->isChecked());
        return checked;
    };
    for (std::size_t i = 0; i < shown.size(); ++i) {
        QAction* clicked = shown[i].second;
        if (clicked->isSeparator()) continue;
        // An item that is already checked is first triggered to clear it. The snapshot taken next
        // then isolates the effect of the checking click. If the first trigger cannot clear the
        // item, the item simply stays checked.
        if (clicked->isChecked()) clicked->trigger();
        std::vector<bool> expected = marks();
        if (!clicked->isChecked()) clicked->trigger();
        ASSERT_TRUE(clicked->isChecked()) << i;
        // i becomes checked, others of its group become unchecked, and every other item keeps its
        // snapshot mark.
        for (std::size_t j = 0; j < shown.size(); ++j)
            if (j == i)
                expected[j] = true;
            else if (!Expected[i].group.isEmpty() && Expected[j].group == Expected[i].group)
                expected[j] = false;
        EXPECT_EQ(marks(), expected) << "after " << Expected[i].caption.toStdString();
    }
}

}  // namespace
