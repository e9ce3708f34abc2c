#pragma once

#include "render/canvas.h"

#include <QColor>
#include <QImage>
#include <QRect>

// Small helpers for checking pixels of drawn pictures.
namespace mensorix::rendertest {

inline QImage filledBitmap(int width, int height, QColor color = Qt::white)
{
    QImage image = createBitmap(QSize(width, height));
    image.fill(color);
    return image;
}

// A source whose neighbouring pixels all differ, so that a scaling that picks
// the wrong source pixel, or a part drawn at a wrong place, shows.
inline QImage patternedSource(int width, int height)
{
    QImage source = createBitmap(QSize(width, height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            source.setPixel(x, y, qRgb((x * 7) & 0xff, (y * 13) & 0xff, ((x + y) * 5) & 0xff));
    }
    return source;
}

inline QColor pixelAt(const QImage& image, int x, int y)
{
    return image.pixelColor(x, y);
}

inline bool containsColor(const QImage& image, const QRect& area, QColor color)
{
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            if (image.pixelColor(x, y) == color)
                return true;
        }
    }
    return false;
}

// First row, from the top of the area, that holds a pixel of the colour; -1 if none.
inline int firstRowWithColor(const QImage& image, const QRect& area, QColor color)
{
    for (int y = area.top(); y <= area.bottom(); ++y) {
        if (containsColor(image, QRect(area.left(), y, area.width(), 1), color))
            return y;
    }
    return -1;
}

// Pixels compared as RGB; RGB32 ignores the alpha byte.
inline bool samePixels(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return false;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y))
                return false;
        }
    }
    return true;
}

} // namespace mensorix::rendertest
