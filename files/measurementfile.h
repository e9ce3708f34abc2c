#pragma once

#include "files/savefile.h"
#include "model/measurementstate.h"
#include "model/numbertext.h"

#include <QByteArray>
#include <QString>

namespace mensorix {

// First line of a measurement file: the format and its version.
inline const QString kMeasurementFileHeader = QStringLiteral("Mensorix-Messungen 1");
inline const QString kMeasurementFileSuffix = QStringLiteral("mxm");

// The largest table coordinate of either sign that a measurement file takes.
// Files of earlier versions hold display pixels of a zoom from 1 to 500 %,
// which drawing maps to 32-bit display positions by up to 500 times; a
// million keeps that below 2^31 and still takes images 200 000 pixels wide
// and points dragged far beyond an edge.
inline constexpr int kMeasurementFileCoordinateLimit = 1'000'000;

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

// UTF-8 text, replaced whole or not at all. The numbers of columns 5 and 6 and
// the scale-bar length are written with a point, whatever the locale. Throws
// FileError naming the file.
void writeMeasurementFile(
    const QString& path, const MeasurementFile& content, ExistingLink link = ExistingLink::Follow);
// The numbers of columns 5 and 6 and the scale-bar length come back with the
// separator of `numbers`, from a point or a comma. Throws FileError naming the
// file and the line for a damaged or foreign file and for one whose cells a
// redraw could not read, and for more points or longer texts than
// model/contentlimits.h allows: a recovery file is read the same way.
MeasurementFile readMeasurementFile(const QString& path, const NumberTexts& numbers);

// The points of a table as the limits of a file count them: a group's start
// points, and the end point that begins a group of segments.
qsizetype pointsOfTable(const QList<std::array<QString, 7>>& rows);

// Throws FileError naming the file when it cannot be read.
QByteArray sha256OfFile(const QString& path);

} // namespace mensorix
