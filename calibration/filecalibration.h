#pragma once

#include "files/tiffcalibration.h"

#include <QString>
#include <optional>

namespace mensorix {

class Session;

// Applies the pixel size a picture file states as a stored scale is applied:
// row 1 becomes a reference across the whole width (the reference width, the
// picture's) worth the image width times the pixel size, in the unit read,
// which the captions and the length column show.
void applyFilePixelSize(Session& session, const FilePixelSize& size);

// "Kalibrierung aus der Bilddatei: 0,5 µm/Pixel", in the session's numbers.
QString filePixelSizeStatus(const Session& session, const FilePixelSize& size);

// Why the file's pixel size was not applied, naming the file.
QString fileCalibrationProblemMessage(const QString& path, const QString& problem);

// The real length of one pixel of the opened image under the reference of row 1,
// in the current unit; none while the reference has no positive length and value.
std::optional<double> calibratedPixelSize(const Session& session);
// The size of a pixel of the measured image saved at the zoom, in the current
// unit; none while calibratedPixelSize has none.
std::optional<FilePixelSize> savedPicturePixelSize(const Session& session, int zoomPercent);

} // namespace mensorix
