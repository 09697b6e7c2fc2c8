#pragma once

#include <array>

namespace pelmo {

// The options of the menu "設定": the eight check marks that pelmo.ini keeps, then those
// that pelmo.conf keeps (app/preferences.h).
struct Options {
    bool textCoordinates = false;  // m_num 0, "TEXT"
    bool htmlCoordinates = false;  // m_num 1, "HTML"
    bool star = false;             // m_star, "最後に動かした駒を星にする"
    bool legendTemplate = false;   // m_temp, "テンプレートを挿入"
    bool numbers = false;          // m_jinum, "数字"
    bool captured = false;         // m_getkoma, "取った駒"
    bool pieceBox = false;         // m_komabako, "駒入れ"
    bool colours = false;          // m_jicol, "色"

    // Kept in pelmo.conf; pelmo.ini holds only the eight above.
    bool sideToMove = false;       // "手番を書く": the copy ends with the side to move
    bool flipped = false;          // "盤面反転": the board and the copy seen from Black's side
    bool wideCoordinates = false;  // m_num 2, "全角"
    int zoom = 100;                // m_zoom, "表示倍率", in percent: one of Zooms
    bool dangerMarks = false;      // "危ない駒": a mark on each piece reached more by the other side

    bool operator==(const Options&) const = default;
};

// The zooms of "表示倍率", in percent, in menu order.
inline constexpr std::array<int, 4> Zooms = {100, 150, 200, 300};

// The options when there is no settings file: control numbers and colours on.
Options defaultOptions();

// The coordinate styles of the menu "符号", in menu order.
inline constexpr std::array<bool Options::*, 3> CoordinateStyles = {
    &Options::textCoordinates, &Options::htmlCoordinates, &Options::wideCoordinates};

// The options after the menu has flipped `style`: a style checked there unchecks the
// others, so that at most one is ever checked through the menu.
Options pickCoordinates(Options options, bool Options::*style);

}  // namespace pelmo
