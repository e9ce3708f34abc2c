#include "session/sessionfile.h"

#include "model/errors.h"
#include "session/session.h"

#include <QFileInfo>
#include <algorithm>

namespace mensorix {

MeasurementFile measurementFileOf(const Session& session, const QString& imagePath,
    const QByteArray& imageSha256, const QString& scaleBarText)
{
    MeasurementFile file;
    file.imagePath = QFileInfo(imagePath).absoluteFilePath();
    file.imageSha256 = imageSha256;
    file.state = session.measurementState();
    file.state.scaleBarText = scaleBarText;
    return file;
}

ImageCheck checkImage(const MeasurementFile& file)
{
    if (!QFileInfo(file.imagePath).isFile())
        return ImageCheck::Missing;
    try {
        return sha256OfFile(file.imagePath) == file.imageSha256 ? ImageCheck::Same
                                                                : ImageCheck::Changed;
    } catch (const FileError&) {
        return ImageCheck::Missing;
    }
}

bool holdsMeasurements(const MeasurementState& state)
{
    return std::any_of(state.rows.cbegin(), state.rows.cend(), [](const auto& row) {
        return std::any_of(
            row.cbegin(), row.cend(), [](const QString& cell) { return !cell.isEmpty(); });
    });
}

} // namespace mensorix
