#pragma once

#include <string>
#include <string_view>

namespace pelmo {

// The text diagram as the clipboard's text/html flavour: escaped, inside a <pre> marked
// as Japanese whose fonts are Japanese monospaced ones first. A rich-text editor would
// otherwise set the plain text in a proportional Latin font and draw the box-drawing
// characters narrow, and nothing would line up.
std::u32string diagramHtml(std::u32string_view diagram);

}  // namespace pelmo
