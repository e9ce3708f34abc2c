// The values a picture is measured on: 8-bit grey, 16-bit grey or RGB, each
// as ImageJ reads them.
#pragma once

#include <QImage>

namespace mensorix {

enum class SampleDepth { Grey8, Grey16, Rgb };

class PictureSamples {
public:
    // Grey pictures (8 or 16 bits) keep their values; every other format is
    // read as RGB.
    explicit PictureSamples(const QImage& picture);

    SampleDepth depth() const { return m_depth; }
    int width() const { return m_image.width(); }
    int height() const { return m_image.height(); }

    // The value a statistic sorts into its histogram: grey as is, RGB as the
    // unweighted mean of its channels rounded half up.
    int binned(int x, int y) const;
    // The value moments and profiles use: RGB unrounded, as a float.
    float value(int x, int y) const;

private:
    QImage m_image;
    SampleDepth m_depth;
};

} // namespace mensorix
