#include "analysis/samples.h"

namespace mensorix {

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

} // namespace mensorix
