#pragma once

#include <QRgb>

namespace pelmo::art {

// The four colours of all our art; the board painting relies on black being all zeros.
inline constexpr QRgb Black = qRgb(0, 0, 0);
inline constexpr QRgb MidGrey = qRgb(128, 128, 128);
inline constexpr QRgb LightGrey = qRgb(192, 192, 192);
inline constexpr QRgb White = qRgb(255, 255, 255);

}  // namespace pelmo::art
