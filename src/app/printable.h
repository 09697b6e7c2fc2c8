#pragma once

#include <QString>

namespace pelmo {

// `text` as it may be shown where no control character belongs (the window title, which goes
// to the window manager): each control character, line or paragraph separator becomes a
// visible U+FFFD, and so does half of a surrogate pair.
QString printable(const QString& text);

}  // namespace pelmo
