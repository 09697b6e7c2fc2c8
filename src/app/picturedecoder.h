#pragma once

#include <QByteArray>
#include <QImage>

#include <optional>
#include <string>

#include "picture/picturereader.h"
#include "picture/rgbimage.h"

namespace pelmo {

// Pictures come from outside: beyond these they are refused before they are decoded, so a
// small file that claims a huge picture costs no memory.
inline constexpr int MaxPictureSide = 10000;
inline constexpr qint64 MaxPicturePixels = 40'000'000;
inline constexpr qsizetype MaxPictureBytes = 64 << 20;

// The picture in `bytes` (PNG, JPEG or any format Qt's image readers know) as red, green, blue
// triples; nothing when it is not a picture, is damaged, or is too large.
std::optional<QImage> decodePicture(const QByteArray& bytes);
// `image` as red, green, blue triples, nothing when it is too large.
std::optional<QImage> rgbPicture(const QImage& image);
// A view of a picture that rgbPicture or decodePicture made.
picture::RgbView rgbView(const QImage& rgb);

// The FEN placement of the board in the picture, read with `reader`.
std::optional<std::string> readBoardPicture(const QImage& image, const picture::PictureReader& reader);

}  // namespace pelmo
