#pragma once

#include <QByteArray>

#include <array>

class QImage;

namespace pelmo::art {

// The sizes at which the application icon is drawn as a picture, in pixels a side.
inline constexpr std::array<int, 6> IconSizes{16, 32, 48, 64, 128, 256};

// The application icon, `size` pixels a side: our white knight on the a1 corner of the
// board, its squares in the colours of the control map.
QImage drawIcon(int size);

// The same drawing as an SVG document, for sizes that have no picture of their own.
QByteArray drawIconSvg();

}  // namespace pelmo::art
