#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>

namespace mensorix {

// 96 dpi, so that an 8-point font is the same pixel size on every screen.
inline constexpr int bitmapDotsPerMeter = 3780;

// An RGB32 bitmap at 96 dpi, content undefined.
QImage createBitmap(QSize size);

// Copies a part of one 32-bit picture into another, its top-left at the
// place given; both must hold it.
void copyPart(const QImage& from, const QRect& part, QImage& to, QPoint at);

} // namespace mensorix
