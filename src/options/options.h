#pragma once

#include <array>
#include <cstdint>

namespace pelmo {

// The file letters above the copied board: the items of the menu "符号" (m_num). The menu keeps
// at most one; a pelmo.ini written by hand or by another copy of the program can check TEXT and
// HTML together, and the copy then carries both lines, as it always has.
enum class CoordinateStyle : std::uint8_t { None = 0, Text = 1, Html = 2, Wide = 4 };  // Wide: "全角"

constexpr CoordinateStyle operator|(CoordinateStyle a, CoordinateStyle b) {
    return CoordinateStyle(std::uint8_t(a) | std::uint8_t(b));
}
constexpr bool has(CoordinateStyle styles, CoordinateStyle style) {
    return (std::uint8_t(styles) & std::uint8_t(style)) != 0;
}
constexpr CoordinateStyle without(CoordinateStyle styles, CoordinateStyle style) {
    return CoordinateStyle(std::uint8_t(styles) & ~std::uint8_t(style));
}

// The options of the menu "設定". Where each is kept and how it shows in the menu is in
// options/table.h.
struct Options {
    CoordinateStyle coordinates = CoordinateStyle::None;  // m_num, "符号"
    bool star = false;                                    // m_star, "最後に動かした駒を星にする"
    bool legendTemplate = false;                          // m_temp, "テンプレートを挿入"
    bool numbers = false;                                 // m_jinum, "数字"
    bool captured = false;                                // m_getkoma, "取った駒"
    bool pieceBox = false;                                // m_komabako, "駒入れ"
    bool colours = false;                                 // m_jicol, "色"
    bool sideToMove = false;   // m_sideline, "手番を書く": the copy ends with the side to move
    bool flipped = false;      // m_flip, "盤面反転": the board and the copy seen from Black's side
    int zoom = 100;            // m_zoom, "表示倍率", in percent: one of Zooms
    bool dangerMarks = false;  // m_danger, "危ない駒": a mark on each piece reached more by the other side
    // m_jipic, "画像に地合を描く": the copied and saved pictures show the map as the screen does;
    // without it they show the plain board.
    bool mapInPictures = true;
    int language = 0;           // m_lang, "言語": one of LanguageChoice
    bool panel = false;         // m_panel, "パネル": the side panel beside the board and the piece box
    bool analysisLine = false;  // m_analysisline, "解析を書く": the copy ends with the panel's evaluation

    bool operator==(const Options&) const = default;
};

// The items of "言語": the system's language, or one chosen whatever the system asks for.
struct LanguageChoice {
    static constexpr int Auto = 0;  // "自動"
    static constexpr int Japanese = 1;
    static constexpr int English = 2;
};

// The options a picture of the board is drawn with: those of the screen, less the control map
// and its marks when pictures are to show the plain board.
constexpr Options pictureOptions(Options options) {
    if (!options.mapInPictures) options.colours = options.numbers = options.dangerMarks = false;
    return options;
}

// The zooms of "表示倍率", in percent, in menu order.
inline constexpr std::array<int, 4> Zooms = {100, 150, 200, 300};

// The options when there is no settings file: control numbers and colours on.
Options defaultOptions();

}  // namespace pelmo
