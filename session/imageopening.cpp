#include "session/imageopening.h"

#include "files/imagefile.h"
#include "session/session.h"

#include <QImageReader>

namespace mensorix {

FileCalibration openImageFile(Session& session, const QString& path, bool readCalibration)
{
    QImage decoded = readImageFileWithBmpCopy(path, session.files.tempImagePath());
    const FileCalibration calibration
        = readCalibration ? readFileCalibration(path, session.numbers) : FileCalibration {};

    // Reading tmp.bmp back would give these very pixels.
    session.startImage(std::move(decoded));
    return calibration;
}

QSize imageFileSize(const QString& path)
{
    return QImageReader(path).size();
}

} // namespace mensorix
