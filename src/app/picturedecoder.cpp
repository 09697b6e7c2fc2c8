#include "app/picturedecoder.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>

namespace pelmo {

namespace {

bool sizeAllowed(QSize size) {
    return size.isValid() && size.width() <= MaxPictureSide && size.height() <= MaxPictureSide &&
           qint64(size.width()) * size.height() <= MaxPicturePixels;
}

}  // namespace

std::optional<QImage> decodePicture(const QByteArray& bytes) {
    if (bytes.isEmpty() || bytes.size() > MaxPictureBytes) return std::nullopt;
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // Every decoder's own buffers are bounded too, whatever size the header claims.
    reader.setAllocationLimit(int(MaxPicturePixels * 4 / (1 << 20)) + 1);
    // A picture that does not say its size before it is decoded is not risked.
    if (!sizeAllowed(reader.size())) return std::nullopt;
    QImage image;
    if (!reader.read(&image)) return std::nullopt;
    return rgbPicture(image);
}

std::optional<QImage> rgbPicture(const QImage& image) {
    if (image.isNull() || !sizeAllowed(image.size())) return std::nullopt;
    // A transparent screenshot part shows as white, as on the page it was cut from.
    if (image.hasAlphaChannel()) {
        QImage flat(image.size(), QImage::Format_RGB888);
        flat.fill(Qt::white);
        QPainter(&flat).drawImage(0, 0, image);
        return flat;
    }
    return image.convertToFormat(QImage::Format_RGB888);
}

picture::RgbView rgbView(const QImage& rgb) { return {rgb.constBits(), rgb.width(), rgb.height(), rgb.bytesPerLine()}; }

std::optional<std::string> readBoardPicture(const QImage& image, const picture::PictureReader& reader) {
    const std::optional<QImage> rgb = rgbPicture(image);
    if (!rgb) return std::nullopt;
    return reader.placement(rgbView(*rgb));
}

}  // namespace pelmo
