#include "diagram/html.h"

namespace pelmo {

namespace {

// Windows, macOS and Linux each name their own; the first one present is taken.
constexpr std::u32string_view PreStart =
    U"<pre lang=\"ja\" style=\"font-family: 'MS Gothic', 'ＭＳ ゴシック', 'BIZ UDGothic', 'Osaka-Mono', "
    U"'IPAGothic', 'Noto Sans Mono CJK JP', monospace;\">";
constexpr std::u32string_view PreEnd = U"</pre>";

}  // namespace

std::u32string diagramHtml(std::u32string_view diagram) {
    std::u32string html;
    html.reserve(PreStart.size() + diagram.size() + PreEnd.size());
    html += PreStart;
    for (const char32_t c : diagram) {
        switch (c) {
            case U'&': html += U"&amp;"; break;
            case U'<': html += U"&lt;"; break;
            case U'>': html += U"&gt;"; break;
            case U'"': html += U"&quot;"; break;
            default: html += c;
        }
    }
    html += PreEnd;
    return html;
}

}  // namespace pelmo
