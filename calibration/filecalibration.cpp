#include "calibration/filecalibration.h"

#include "model/errors.h"
#include "model/measurementkind.h"
#include "session/session.h"

#include <QCoreApplication>
#include <QDir>
#include <cmath>

namespace mensorix {

void applyFilePixelSize(Session& session, const FilePixelSize& size)
{
    MeasurementTable& table = session.table;
    const int referenceWidth = session.ensureReferenceWidth();
    const QString width = NumberTexts::integer(referenceWidth);
    const QString zero = QStringLiteral("0");
    const QString length = session.numbers.real(session.source().width() * size.size);
    const QString cells[] = { kindReference, zero, zero, width, zero, width, length };
    for (int column = Kind; column <= RealLength; ++column)
        table.setCell(column, 1, cells[column - Kind]);
    session.setCalibratedUnit(size.unit);
    const int last = table.rows() - 1;
    if (!table.cell(X1, last).isEmpty())
        table.setRows(table.rows() + 1);
}

QString filePixelSizeStatus(const Session& session, const FilePixelSize& size)
{
    return QCoreApplication::translate("Calibration", "Kalibrierung aus der Bilddatei: %1 %2/Pixel")
        .arg(session.numbers.shown(size.size), size.unit);
}

QString fileCalibrationProblemMessage(const QString& path, const QString& problem)
{
    return QCoreApplication::translate("Calibration",
        "Die Kalibrierung der Bilddatei \"%1\" wird nicht übernommen: %2 Das "
        "Bild wird ohne Kalibrierung geöffnet.")
        .arg(QDir::toNativeSeparators(path), problem);
}

std::optional<double> calibratedPixelSize(const Session& session)
{
    if (!session.hasImage() || session.source().width() <= 0 || session.referenceWidth() <= 0)
        return std::nullopt;
    double length = 0;
    double pixels = 0;
    try {
        length = session.numbers.toReal(session.table.cell(RealLength, 1));
        pixels = session.numbers.toReal(session.table.cell(Distance, 1));
    } catch (const ConversionError&) {
        return std::nullopt;
    }
    if (!(length > 0) || !(pixels > 0))
        return std::nullopt;
    // Table pixels are the source's own.
    const double size = length / pixels;
    if (!std::isfinite(size) || !(size > 0))
        return std::nullopt;
    return size;
}

std::optional<FilePixelSize> savedPicturePixelSize(const Session& session, int zoomPercent)
{
    const std::optional<double> calibrated = calibratedPixelSize(session);
    if (!calibrated)
        return std::nullopt;
    return FilePixelSize { *calibrated * 100 / zoomPercent, session.currentUnit() };
}

} // namespace mensorix
