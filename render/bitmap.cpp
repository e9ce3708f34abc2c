#include "render/bitmap.h"

#include <cstring>

namespace mensorix {

QImage createBitmap(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.setDotsPerMeterX(bitmapDotsPerMeter);
    image.setDotsPerMeterY(bitmapDotsPerMeter);
    return image;
}

void copyPart(const QImage& from, const QRect& part, QImage& to, QPoint at)
{
    const size_t rowBytes = size_t(part.width()) * sizeof(QRgb);
    for (int y = 0; y < part.height(); ++y)
        std::memcpy(reinterpret_cast<QRgb*>(to.scanLine(at.y() + y)) + at.x(),
            reinterpret_cast<const QRgb*>(from.constScanLine(part.top() + y)) + part.left(),
            rowBytes);
}

} // namespace mensorix
