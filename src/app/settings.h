#pragma once

#include <string>
#include <string_view>

#include "app/version.h"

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

// The whole content of pelmo.ini for these options: eight CR LF lines.
std::string writeSettings(const Options& options);

// The options kept in a pelmo.ini that could be opened, whatever bytes it holds.
// A file that cannot be opened is not read at all: use defaultOptions() instead.
Options readSettings(std::string_view bytes);

}  // namespace pelmo
