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
    int binned(int x, int y) const { return binnedIn(line(y), x); }
    // The value moments and profiles use: RGB unrounded, as a float.
    float value(int x, int y) const { return valueIn(line(y), x); }

    // The same for loops over a row, which look its start up once.
    const uchar* line(int y) const { return m_image.constScanLine(y); }
    int binnedIn(const uchar* line, int x) const
    {
        switch (m_depth) {
        case SampleDepth::Grey8:
            return line[x];
        case SampleDepth::Grey16:
            return reinterpret_cast<const quint16*>(line)[x];
        case SampleDepth::Rgb:
            break;
        }
        return int(channelMean(reinterpret_cast<const QRgb*>(line)[x]) + 0.5);
    }
    float valueIn(const uchar* line, int x) const
    {
        if (m_depth == SampleDepth::Rgb)
            return float(channelMean(reinterpret_cast<const QRgb*>(line)[x]));
        return float(binnedIn(line, x));
    }

private:
    // Each channel weighs a third, in double, as ImageJ's RGB conversion does
    // by default.
    static double channelMean(QRgb rgb)
    {
        constexpr double third = 1.0 / 3.0;
        return qRed(rgb) * third + qGreen(rgb) * third + qBlue(rgb) * third;
    }

    QImage m_image;
    SampleDepth m_depth;
};

} // namespace mensorix
