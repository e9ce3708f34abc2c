#include "session/imageopening.h"

#include "files/imagefile.h"
#include "files/picturebudget.h"
#include "session/session.h"

namespace mensorix {

FileCalibration openImageFile(
    Session& session, const QString& path, bool readCalibration, OversizedPictures oversized)
{
    QImage rawGrey;
    QImage decoded = readImageFileWithBmpCopy(
        path, session.files.tempImagePath(), nullptr, oversized, &rawGrey);
    const FileCalibration calibration
        = readCalibration ? readFileCalibration(path, session.numbers) : FileCalibration {};

    // Reading tmp.bmp back would give these very pixels.
    session.startImage(std::move(decoded), std::move(rawGrey));
    return calibration;
}

QSize imageFileSize(const QString& path)
{
    return pictureFileSize(path);
}

} // namespace mensorix
