#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <variant>

#include "options/options.h"

namespace pelmo {

// What a check mark of the menu stands for in Options.
struct Flag {  // a check mark of its own
    bool Options::*field;
};
struct Style {  // one coordinate style among those of "符号"
    CoordinateStyle style;
};
struct Choice {  // one value of a number chosen from a few; unchecking it changes nothing
    int Options::*field;
    int value;
};
using OptionValue = std::variant<Flag, Style, Choice>;

// Where an option is kept between runs. pelmo.ini holds the eight check items it has always
// held, by their place among them (TEXT, HTML, star, template, then 数字, 取った駒, 駒入れ, 色);
// every later option is a key of pelmo.conf, whose keys are written in the order of `place`.
// A flag or a style is written "true" or "false"; the items of a choice share one key, which
// holds the number chosen.
struct IniItem {
    int place;
};
struct ConfKey {
    std::string_view key;
    int place;
    // Written only when it differs from the default, so that the file of the options before it
    // keeps its bytes; a reader takes a missing key for the default.
    bool onlyWhenChanged = false;
};
using OptionFile = std::variant<IniItem, ConfKey>;

// Where the item sits in the menus, and how it is shown there.
struct MenuItem {
    std::string_view path;           // the menu and its submenus, "設定/地合"
    std::string_view caption;        // as the menu shows it, UTF-8
    std::string_view name;           // the action's name in the window, "m_jicol"
    std::string_view shortcut = {};  // as Qt's portable text, "Ctrl+0"
    // Checking an item of a group unchecks the others of the group.
    std::string_view group = {};
    // Starts a section of its menu; the first item of a submenu starts it before the submenu.
    bool separatorBefore = false;
};

// One check item of the menus: what it stands for, where it is kept, where it is shown.
struct OptionItem {
    OptionValue value;
    OptionFile file;
    MenuItem menu;
};

// Every option once, in menu order. A new option is one row here, and the code that uses it.
inline constexpr std::array OptionTable = {
    OptionItem{Style{CoordinateStyle::Text}, IniItem{0}, {"設定/符号", "TEXT", "m_num", {}, "符号"}},
    OptionItem{Style{CoordinateStyle::Html}, IniItem{1}, {"設定/符号", "HTML", "m_num", {}, "符号"}},
    OptionItem{
        Style{CoordinateStyle::Wide}, ConfKey{"fullwidthCoordinates", 1}, {"設定/符号", "全角", "m_num", {}, "符号"}},
    OptionItem{Flag{&Options::star}, IniItem{2}, {"設定", "最後に動かした駒を星にする", "m_star"}},
    OptionItem{Flag{&Options::legendTemplate}, IniItem{3}, {"設定", "テンプレートを挿入", "m_temp"}},
    OptionItem{Flag{&Options::captured}, IniItem{5}, {"設定", "取った駒", "m_getkoma"}},
    OptionItem{Flag{&Options::colours}, IniItem{7}, {"設定/地合", "色", "m_jicol"}},
    OptionItem{Flag{&Options::numbers}, IniItem{4}, {"設定/地合", "数字", "m_jinum"}},
    OptionItem{Flag{&Options::dangerMarks}, ConfKey{"dangerMarks", 3}, {"設定/地合", "危ない駒", "m_danger"}},
    OptionItem{
        Flag{&Options::mapInPictures}, ConfKey{"mapInPictures", 5, true}, {"設定/地合", "画像に地合を描く", "m_jipic"}},
    OptionItem{Flag{&Options::pieceBox}, IniItem{6}, {"設定", "駒入れ", "m_komabako"}},
    OptionItem{
        Flag{&Options::sideToMove}, ConfKey{"sideToMove", 0}, {"設定", "手番を書く", "m_sideline", {}, {}, true}},
    OptionItem{Flag{&Options::flipped}, ConfKey{"flipped", 2}, {"設定", "盤面反転", "m_flip", "F"}},
    OptionItem{
        Choice{&Options::zoom, 100}, ConfKey{"zoom", 4}, {"設定/表示倍率", "100%", "m_zoom", "Ctrl+0", "表示倍率"}},
    OptionItem{Choice{&Options::zoom, 150}, ConfKey{"zoom", 4}, {"設定/表示倍率", "150%", "m_zoom", {}, "表示倍率"}},
    OptionItem{Choice{&Options::zoom, 200}, ConfKey{"zoom", 4}, {"設定/表示倍率", "200%", "m_zoom", {}, "表示倍率"}},
    OptionItem{Choice{&Options::zoom, 300}, ConfKey{"zoom", 4}, {"設定/表示倍率", "300%", "m_zoom", {}, "表示倍率"}},
    OptionItem{Flag{&Options::panel}, ConfKey{"panel", 7, true}, {"設定", "パネル", "m_panel", "Ctrl+E", {}, true}},
    OptionItem{
        Flag{&Options::analysisLine}, ConfKey{"analysisLine", 8, true}, {"設定", "解析を書く", "m_analysisline"}},
    OptionItem{Choice{&Options::language, LanguageChoice::Auto},
               ConfKey{"language", 6, true},
               {"設定/言語", "自動", "m_lang", {}, "言語"}},
    OptionItem{Choice{&Options::language, LanguageChoice::Japanese},
               ConfKey{"language", 6, true},
               {"設定/言語", "日本語", "m_lang", {}, "言語"}},
    OptionItem{Choice{&Options::language, LanguageChoice::English},
               ConfKey{"language", 6, true},
               {"設定/言語", "English", "m_lang", {}, "言語"}},
};

// Whether the item's check mark shows in `options`.
bool isChecked(const Options& options, const OptionItem& item);

// `options` with the item's check mark set or cleared, and nothing else changed.
Options setChecked(Options options, const OptionItem& item, bool checked);

// `options` after a click in the menu left the item `checked`: an item checked in a group
// unchecks the others of its group; an item unchecked leaves them as they are.
Options choose(Options options, const OptionItem& item, bool checked);

// Whether another item of the item's group is checked.
bool groupTaken(const Options& options, const OptionItem& item);

// The item kept at `place` of pelmo.ini.
const OptionItem& iniItem(int place);

}  // namespace pelmo
