#pragma once

#include "model/measurementstate.h"

#include <QByteArray>
#include <QString>

namespace mensorix {

// First line of a measurement file: the format and its version.
inline const QString kMeasurementFileHeader = QStringLiteral("Mensorix-Messungen 1");
inline const QString kMeasurementFileSuffix = QStringLiteral("mxm");

// What a measurement file keeps of a session: the image it belongs to and the
// measurements, cell for cell.
struct MeasurementFile {
    // Absolute; the file stores it relative to its own folder, so that a folder
    // of images and their measurements can be moved together.
    QString imagePath;
    // Lower-case hexadecimal SHA-256 of the image file's bytes.
    QByteArray imageSha256;
    MeasurementState state;

    bool operator==(const MeasurementFile&) const = default;
};

// UTF-8 text, replaced whole or not at all. Throws FileError naming the file.
void writeMeasurementFile(const QString& path, const MeasurementFile& content);
// Throws FileError naming the file and, for a damaged or foreign file, the line.
MeasurementFile readMeasurementFile(const QString& path);

// Throws FileError naming the file when it cannot be read.
QByteArray sha256OfFile(const QString& path);

} // namespace mensorix
