#pragma once

#include "model/numbertext.h"

#include <QByteArray>
#include <QString>
#include <optional>

class QIODevice;

namespace mensorix {

// The real size of one pixel as a picture file states it.
struct FilePixelSize {
    double size = 0; // in unit, per pixel, greater than 0
    QString unit; // "pm", "nm", "µm", "mm", "cm" or "m"
};

// What a file says about its pixel size: a size to trust, or why what it says
// is not used. Neither for files that state nothing or only a print density.
struct FileCalibration {
    std::optional<FilePixelSize> pixelSize;
    // For the user; empty unless the file holds a pixel size that cannot be used
    // (damaged or implausible metadata, pixels that are not square).
    QString problem;
};

// The tags of a TIFF's first page that may state a pixel size.
struct TiffCalibrationTags {
    std::optional<QByteArray> description; // ImageDescription
    // XResolution and YResolution as libtiff read them, and ResolutionUnit
    // (1 none, 2 inch, 3 centimetre; TIFF's default is inch).
    std::optional<double> xResolution;
    std::optional<double> yResolution;
    int resolutionUnit = 2;
    // libtiff refused a resolution of the file (a negative one, say).
    QString resolutionError;
    // The INI text of the electron microscopes' tags 34682, 34680 or 34683.
    std::optional<QByteArray> semIni;
    // The text of tag 34118, with AP_IMAGE_PIXEL_SIZE.
    std::optional<QByteArray> semParameters;
};

// Longer texts in the tags are refused unread: no real description comes near.
constexpr qsizetype kMaxMetadataTextBytes = qsizetype(1) << 20;

// The pixel size the tags give, in this order of trust: OME-XML in the
// description (PhysicalSizeX in PhysicalSizeXUnit, µm by default), the electron
// microscopes' tags ([Scan] PixelWidth in metres; AP_IMAGE_PIXEL_SIZE with its
// unit), then XResolution: per centimetre, in the unit of an ImageJ description
// when it has one, else in µm for pixels of 10 µm or less; per unit named by an
// ImageJ description when the resolution has no unit; per inch only at 2540 dpi
// or more, since anything less is a print or screen density. Widths and heights
// that differ by more than 1 in 10^4 are a problem, not a size: the program
// measures with one scale. Numbers in problems use the separator of `numbers`.
FileCalibration calibrationFromTags(const TiffCalibrationTags& tags, const NumberTexts& numbers);

// The tags of a TIFF's first page, read with libtiff. Empty tags when the bytes
// are no TIFF: its decoding reports that.
TiffCalibrationTags readTiffCalibrationTags(QIODevice& device);

// The pixel size of a picture file: TIFF files (".tif", ".tiff") by their
// tags; every other picture states none the program trusts, since the
// densities of JPEG and BMP files are print densities. Never throws.
FileCalibration readFileCalibration(const QString& path, const NumberTexts& numbers);
// The same for a TIFF in memory.
FileCalibration readTiffCalibration(const QByteArray& bytes, const NumberTexts& numbers);

// A length unit in one of its spellings ("um", "micron", "\u00B5m", "nm", ...) as
// the program writes it; empty when it is none it knows.
QString normalizedLengthUnit(const QString& spelling);

} // namespace mensorix
