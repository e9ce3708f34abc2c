#pragma once

#include "files/imagefile.h"
#include "files/tiffcalibration.h"

#include <QSize>
#include <QString>

namespace mensorix {

class Session;

// Opens an image as the start of a new piece of work: decodes it, keeps a BMP
// copy as tmp.bmp in the program directory, empties the measurement table and
// makes the image the source and, at 100 %, the display bitmap. The file is
// decoded and tmp.bmp written before anything changes, so a file that cannot
// be read leaves the previous image and its measurements as they were.
// With readCalibration, returns the pixel size the file states as well;
// applying it is the caller's. An oversized picture is refused unless the
// user asked for it (oversizedPicture).
FileCalibration openImageFile(Session& session, const QString& path, bool readCalibration = false,
    OversizedPictures oversized = OversizedPictures::Refuse);

// The size the image file's header states, read without decoding, so that a
// long opening can be foreseen; invalid where the file states none or is no
// regular file.
QSize imageFileSize(const QString& path);

} // namespace mensorix
