// Any bytes as the tags that may state a pixel size: a TIFF (when they start
// with a TIFF byte order mark) read with libtiff, or else a description, an
// electron microscope's text and resolution values taken from the bytes. Either
// a pixel size greater than 0 in a known unit, or a problem, or nothing; never
// both, never an infinity or NaN.
#include "files/tiffcalibration.h"
#include "fuzzsupport.h"

#include <cmath>
#include <cstring>

using namespace mensorix;

namespace {

void check(const FileCalibration& calibration, const QByteArray& input)
{
    if (calibration.pixelSize) {
        if (!calibration.problem.isEmpty())
            fuzz::fail("a pixel size and a problem", calibration.problem);
        const double size = calibration.pixelSize->size;
        if (!(size > 0) || !std::isfinite(size))
            fuzz::fail("a pixel size that is no positive number", QString::number(size));
        if (normalizedLengthUnit(calibration.pixelSize->unit) != calibration.pixelSize->unit)
            fuzz::fail("an unknown unit", calibration.pixelSize->unit);
    }
    if (calibration.problem.size() > 1000)
        fuzz::fail("a problem too long to show", QString::fromLatin1(input.left(100)));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input = fuzz::bytesOf(data, size);
    const NumberTexts numbers(QLatin1Char(','));
    const bool tiff
        = size >= 2 && (std::memcmp(data, "II", 2) == 0 || std::memcmp(data, "MM", 2) == 0);
    if (tiff) {
        check(readTiffCalibration(input, numbers), input);
        return 0;
    }
    if (size < 9)
        return 0;
    TiffCalibrationTags tags;
    const uint8_t selector = data[0];
    float x = 0;
    float y = 0;
    std::memcpy(&x, data + 1, 4);
    std::memcpy(&y, data + 5, 4);
    if (selector & 1)
        tags.xResolution = x;
    if (selector & 2)
        tags.yResolution = y;
    tags.resolutionUnit = (selector >> 2) & 3;
    const QByteArray text = input.mid(9);
    switch ((selector >> 4) & 3) {
    case 0:
        tags.description = text;
        break;
    case 1:
        tags.semIni = text;
        break;
    case 2:
        tags.semParameters = text;
        break;
    default:
        tags.description = text;
        tags.semIni = text;
        tags.semParameters = text;
        break;
    }
    check(calibrationFromTags(tags, numbers), input);
    return 0;
}
