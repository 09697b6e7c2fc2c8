#pragma once

namespace pelmo {

// The eight check options of the menu "設定", as pelmo.ini keeps them.
struct Options {
    bool textCoordinates = false;  // m_num 0, "TEXT"
    bool htmlCoordinates = false;  // m_num 1, "HTML"
    bool star = false;             // m_star, "最後に動かした駒を星にする"
    bool legendTemplate = false;   // m_temp, "テンプレートを挿入"
    bool numbers = false;          // m_jinum, "数字"
    bool captured = false;         // m_getkoma, "取った駒"
    bool pieceBox = false;         // m_komabako, "駒入れ"
    bool colours = false;          // m_jicol, "色"

    bool operator==(const Options&) const = default;
};

// The options when there is no settings file: control numbers and colours on.
Options defaultOptions();

}  // namespace pelmo
