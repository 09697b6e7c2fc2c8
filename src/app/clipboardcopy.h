#pragma once

#include <string>

namespace pelmo {

// Writing to the system clipboard, which takes what another program held there. Reading it is
// ClipboardReader's, since another program may be slow to answer.

// A text diagram as plain text, with an HTML flavour for rich-text editors.
void copyDiagramText(const std::u32string& text);
// Plain text alone.
void copyPlainText(const std::u32string& text);

}  // namespace pelmo
