/*
 * Checks that diagramHtml wraps text in a pre element marked as Japanese, with monospaced fonts
 * listed first. It escapes <, >, & and the double quote, and leaves apostrophes, carriage returns,
 * newlines and tabs as they are.
 */
#include <gtest/gtest.h>

#include <string>

#include "diagram/html.h"
#include "diagram/writer.h"

using namespace pelmo;

namespace {

const std::u32string PreStart =
    U"<pre lang=\"ja\" style=\"font-family: 'MS Gothic', 'ＭＳ ゴシック', 'BIZ UDGothic', 'Osaka-Mono', "
    U"'IPAGothic', 'Noto Sans Mono CJK JP', monospace;\">";

TEST(DiagramHtml, WrapsTheTextInAJapanesePreWithMonospacedFontsFirst) {
    Position p;
    Init(p);
    const std::u32string diagram =
        Banout(p, {.coordinates = CoordinateStyle::Wide, .legendTemplate = true, .captured = true});
    EXPECT_EQ(diagramHtml(diagram), PreStart + diagram + U"</pre>") << "a diagram of ours needs no escapes";
    EXPECT_EQ(diagramHtml(U""), PreStart + U"</pre>");
}

TEST(DiagramHtml, EscapesWhatMarkupWouldRead) {
    // Pasted cells can hold any character, and the copy writes them back.
    const std::pair<std::u32string, std::u32string> cases[] = {
        {U"│▼<│△&│", U"│▼&lt;│△&amp;│"},
        {U"<b>\"x\"</b>", U"&lt;b&gt;&quot;x&quot;&lt;/b&gt;"},
        {U"&amp;", U"&amp;amp;"},
        {U"'\r\n\t│", U"'\r\n\t│"},
    };
    // Escaping is applied once, so an existing &amp; has its ampersand escaped again.
    for (const auto& [text, escaped] : cases) EXPECT_EQ(diagramHtml(text), PreStart + escaped + U"</pre>");
}

}  // namespace
