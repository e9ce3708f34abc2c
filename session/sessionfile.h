#pragma once

#include "files/measurementfile.h"

#include <QDateTime>
#include <QString>

namespace mensorix {

class Session;

// The measurement file of a session: its image, with the image's checksum
// (sha256OfFile), and the measurement state.
MeasurementFile measurementFileOf(
    const Session& session, const QString& imagePath, const QByteArray& imageSha256);

// Whether the image a measurement file names is still the one it was measured on.
enum class ImageCheck { Same, Missing, Changed };
ImageCheck checkImage(const MeasurementFile& file);

// The table holds something worth keeping: a reference or a measurement.
bool holdsMeasurements(const MeasurementState& state);
// The measurement groups below the reference; a session with none leaves
// nothing to recover.
int measurementCount(const MeasurementState& state);

// What the next start asks about a session a crash left: its picture, its
// measurements and the time of its last change (the date too when that was
// not `today`).
QString recoveryQuestion(const MeasurementFile& file, const QDateTime& lastChange,
    const QDate& today = QDate::currentDate());

} // namespace mensorix
