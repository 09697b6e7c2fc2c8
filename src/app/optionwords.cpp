/*
 * Holds a fixed list of caption and tooltip pairs, each marked with QT_TRANSLATE_NOOP under the
 * context "Options", and looks one up by its caption. The macro leaves the string unchanged at run
 * time, so a stored caption is the same text the option table uses and the match is exact.
 * optionWords returns a pointer into this static array, which is valid for the whole run.
 * OptionMenus uses that result to decide whether a caption goes through translation or is shown as
 * the table writes it.
 */
#include "app/optionwords.h"

#include <QtGlobal>
#include <algorithm>
#include <array>

namespace pelmo {

namespace {

// The table's captions again, each marked for lupdate, which does not read the core's table;
// a test holds the two lists together.
constexpr std::array Words = {
    OptionWords{QT_TRANSLATE_NOOP("Options", "設定"), nullptr},
    OptionWords{QT_TRANSLATE_NOOP("Options", "符号"),
                QT_TRANSLATE_NOOP("Options", "コピーする盤面の上に筋の文字 a〜h を書く")},
    OptionWords{QT_TRANSLATE_NOOP("Options", "TEXT"),
                QT_TRANSLATE_NOOP("Options", "半角の文字と空白：等幅のフォントで筋の上に揃う")},
    OptionWords{QT_TRANSLATE_NOOP("Options", "HTML"),
                QT_TRANSLATE_NOOP("Options", "HTMLの掲示板の幅に合わせた空白：今のブラウザでは盤の外まで伸びる")},
    OptionWords{QT_TRANSLATE_NOOP("Options", "全角"),
                QT_TRANSLATE_NOOP("Options", "全角の空白だけ：プロポーショナルフォントでも筋の上に揃う")},
    OptionWords{QT_TRANSLATE_NOOP("Options", "最後に動かした駒を星にする"),
                QT_TRANSLATE_NOOP("Options", "コピーで、最後に置いた駒の印を★か☆にする")},
    OptionWords{QT_TRANSLATE_NOOP("Options", "テンプレートを挿入"),
                QT_TRANSLATE_NOOP("Options", "コピーする盤面の右に駒の名前の凡例を書く")},
    OptionWords{QT_TRANSLATE_NOOP("Options", "取った駒"),
                QT_TRANSLATE_NOOP("Options", "コピーに、駒入れにある駒を両軍一行ずつ書く")},
    OptionWords{QT_TRANSLATE_NOOP("Options", "地合"),
                QT_TRANSLATE_NOOP("Options", "各升に両軍の何枚の駒が利いているかを見せる")},
    OptionWords{QT_TRANSLATE_NOOP("Options", "色"),
                QT_TRANSLATE_NOOP("Options", "升を利きの多さで塗る：白は青、黒は赤")},
    OptionWords{QT_TRANSLATE_NOOP("Options", "数字"),
                QT_TRANSLATE_NOOP("Options", "各升に利いている白と黒の駒の数を書く")},
    OptionWords{QT_TRANSLATE_NOOP("Options", "危ない駒"),
                QT_TRANSLATE_NOOP("Options", "相手の利きが味方の利きより多い駒に印を付ける：静かな局面では何も出ない")},
    OptionWords{QT_TRANSLATE_NOOP("Options", "画像に地合を描く"),
                QT_TRANSLATE_NOOP("Options", "コピー・保存する画像にも色・数字・印を描く：外すと素の盤になる")},
    OptionWords{QT_TRANSLATE_NOOP("Options", "駒入れ"), QT_TRANSLATE_NOOP("Options", "盤の右に駒入れを出す")},
    OptionWords{QT_TRANSLATE_NOOP("Options", "手番を書く"),
                QT_TRANSLATE_NOOP("Options", "コピーの最後にどちらの手番かを書く")},
    OptionWords{QT_TRANSLATE_NOOP("Options", "盤面反転"),
                QT_TRANSLATE_NOOP("Options", "黒の側から見た盤を表示し、コピーする")},
    OptionWords{QT_TRANSLATE_NOOP("Options", "表示倍率"),
                QT_TRANSLATE_NOOP("Options", "画面の盤の大きさ（Ctrl++ と Ctrl+- でも変わる）")},
    OptionWords{QT_TRANSLATE_NOOP("Options", "100%"), QT_TRANSLATE_NOOP("Options", "盤を288ピクセル四方で表示する")},
    OptionWords{QT_TRANSLATE_NOOP("Options", "150%"), QT_TRANSLATE_NOOP("Options", "盤を432ピクセル四方で表示する")},
    OptionWords{QT_TRANSLATE_NOOP("Options", "200%"), QT_TRANSLATE_NOOP("Options", "盤を576ピクセル四方で表示する")},
    OptionWords{QT_TRANSLATE_NOOP("Options", "300%"), QT_TRANSLATE_NOOP("Options", "盤を864ピクセル四方で表示する")},
    OptionWords{QT_TRANSLATE_NOOP("Options", "パネル"),
                QT_TRANSLATE_NOOP("Options", "盤の右にFEN・手番・キャスリング・局面の問題・エンジンの解析を出す")},
    OptionWords{QT_TRANSLATE_NOOP("Options", "解析を書く"),
                QT_TRANSLATE_NOOP("Options", "コピーの最後にパネルの評価と最善手順を書く")},
    OptionWords{QT_TRANSLATE_NOOP("Options", "言語"),
                QT_TRANSLATE_NOOP("Options", "メニューとメッセージの言語：盤面の文字は変わらない")},
    OptionWords{QT_TRANSLATE_NOOP("Options", "自動"),
                QT_TRANSLATE_NOOP("Options", "システムの言語に従う：日本語以外なら英語")},
    OptionWords{QT_TRANSLATE_NOOP("Options", "日本語"), QT_TRANSLATE_NOOP("Options", "日本語で表示する")},
    OptionWords{QT_TRANSLATE_NOOP("Options", "English"), QT_TRANSLATE_NOOP("Options", "英語で表示する")},
};

}  // namespace

const OptionWords* optionWords(std::string_view caption) {
    // Each caption converts to a string_view, so the text is compared, not the pointer; the
    // literals are null-terminated, as that conversion needs. The search is linear and the first
    // match wins. An entry such as "設定" has a null tip, so a caller must accept a found entry
    // without a tooltip.
    const auto found = std::ranges::find_if(Words, [caption](const OptionWords& w) { return w.caption == caption; });
    // Reaching the end means the text is not in the list; null is returned, and the menus then
    // show the caption untranslated.
    return found == Words.end() ? nullptr : &*found;
}

}  // namespace pelmo
