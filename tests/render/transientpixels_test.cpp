// Single pixels as transient drawing: the scissors' live outline.
#include "render/transientdrawing.h"

#include <QImage>
#include <gtest/gtest.h>

using namespace mensorix;

TEST(TransientPixels, InvertedOnceTheSamePixelsUndoThemAndAPartShownLaterGetsThem)
{
    QImage shown(20, 10, QImage::Format_RGB32);
    shown.fill(qRgb(10, 20, 30));
    const QImage plain = shown.copy();
    TransientDrawing drawing;
    drawing.setTarget(&shown);
    // One beyond the picture is passed over.
    const std::vector<QPoint> pixels = { { 1, 1 }, { 2, 2 }, { 3, 2 }, { 25, 3 } };
    drawing.invertPixels(pixels);
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) {
            const bool inverted = (x == 1 && y == 1) || (y == 2 && (x == 2 || x == 3));
            EXPECT_EQ(shown.pixel(x, y), inverted ? qRgb(245, 235, 225) : qRgb(10, 20, 30))
                << x << "," << y;
        }
    // A part of the picture drawn later, whose top left is (2, 2), gets them.
    QImage part(5, 5, QImage::Format_RGB32);
    part.fill(qRgb(10, 20, 30));
    drawing.paint(part, QPoint(2, 2));
    EXPECT_EQ(part.pixel(0, 0), qRgb(245, 235, 225));
    EXPECT_EQ(part.pixel(1, 0), qRgb(245, 235, 225));
    EXPECT_EQ(part.pixel(0, 1), qRgb(10, 20, 30));

    drawing.invertPixels(pixels);
    EXPECT_EQ(shown, plain);
    // Nothing is kept: a part drawn now stays plain.
    QImage after(5, 5, QImage::Format_RGB32);
    after.fill(qRgb(10, 20, 30));
    const QImage untouched = after.copy();
    drawing.paint(after, QPoint(0, 0));
    EXPECT_EQ(after, untouched);
}
