#include "session/sessionfile.h"

#include "model/errors.h"
#include "model/measurementkind.h"
#include "session/session.h"

#include <QFileInfo>
#include <algorithm>

namespace mensorix {

MeasurementFile measurementFileOf(
    const Session& session, const QString& imagePath, const QByteArray& imageSha256)
{
    MeasurementFile file;
    file.imagePath = QFileInfo(imagePath).absoluteFilePath();
    file.imageSha256 = imageSha256;
    file.state = session.measurementState();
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
        // A file that exists but cannot be read counts as missing, as does one that vanishes after
        // the test above.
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

// Only rows with a kind count, so a group's further rows add nothing. The min keeps the start
// within an empty list.
int measurementCount(const MeasurementState& state)
{
    // The first row is the reference; each group starts with its kind.
    return int(std::count_if(state.rows.cbegin() + std::min<qsizetype>(1, state.rows.size()),
        state.rows.cend(), [](const auto& row) { return !row[Kind].isEmpty(); }));
}

QString recoveryQuestion(
    const MeasurementFile& file, const QDateTime& lastChange, const QDate& today)
{
    const int count = measurementCount(file.state);
    const QString measurements
        = count == 1 ? QStringLiteral("1 Messung") : QStringLiteral("%1 Messungen").arg(count);
    const QString when = lastChange.toString(
        lastChange.date() == today ? QStringLiteral("HH:mm") : QStringLiteral("dd.MM.yyyy HH:mm"));
    // One arg call fills all three places at once, so a "%2" within a file name stays as it is.
    return QStringLiteral("Die Sitzung mit %1 (%2, zuletzt %3) wurde nicht beendet. "
                          "Wiederherstellen?")
        .arg(QFileInfo(file.imagePath).fileName(), measurements, when);
}

} // namespace mensorix
