#include "analysis/samples.h"

namespace mensorix {

namespace {

// Each channel weighs a third, in double, as ImageJ's RGB
// conversion does by default.
constexpr double kThird = 1.0 / 3.0;

double channelMean(QRgb rgb)
{
    return qRed(rgb) * kThird + qGreen(rgb) * kThird + qBlue(rgb) * kThird;
}

} // namespace

PictureSamples::PictureSamples(const QImage& picture)
{
    if (picture.format() == QImage::Format_Grayscale16) {
        m_image = picture;
        m_depth = SampleDepth::Grey16;
    } else if (picture.format() == QImage::Format_Grayscale8
        || (picture.format() == QImage::Format_Indexed8 && picture.isGrayscale())) {
        m_image = picture.convertToFormat(QImage::Format_Grayscale8);
        m_depth = SampleDepth::Grey8;
    } else {
        m_image = picture.convertToFormat(QImage::Format_RGB32);
        m_depth = SampleDepth::Rgb;
    }
}

int PictureSamples::binned(int x, int y) const
{
    switch (m_depth) {
    case SampleDepth::Grey8:
        return m_image.constScanLine(y)[x];
    case SampleDepth::Grey16:
        return reinterpret_cast<const quint16*>(m_image.constScanLine(y))[x];
    case SampleDepth::Rgb:
        break;
    }
    return int(channelMean(reinterpret_cast<const QRgb*>(m_image.constScanLine(y))[x]) + 0.5);
}

float PictureSamples::value(int x, int y) const
{
    if (m_depth == SampleDepth::Rgb)
        return float(channelMean(reinterpret_cast<const QRgb*>(m_image.constScanLine(y))[x]));
    return float(binned(x, y));
}

} // namespace mensorix
