#include "usecases/outputs.h"

#include "calibration/filecalibration.h"
#include "files/savefile.h"
#include "files/textfile.h"
#include "model/measurementkind.h"
#include "output/csvexport.h"
#include "output/lengthexport.h"
#include "output/measurementshapes.h"
#include "output/quotientreport.h"
#include "output/statistics.h"
#include "session/session.h"

namespace mensorix {

namespace {

int savedZoom(const RenderInputs& shown, SavedSize size)
{
    // The picture's own size draws every measurement as at 100 %.
    return size == SavedSize::Original ? 100 : shown.zoomPercent;
}

} // namespace

QSize savedPictureSize(const Session& session, const RenderInputs& shown, SavedSize size)
{
    return displaySize(session.source().size(), savedZoom(shown, size));
}

SavedSize lastSavedSize(const Session& session)
{
    return readSavedSize(session.files.path(kSavedSizeFileName));
}

QString saveMeasuredImage(Session& session, RenderInputs inputs, SavedSize size,
    const QString& chosenName, ImageFileType type, const SaveProgress& progress)
{
    inputs.zoomPercent = savedZoom(inputs, size);
    // A TIFF tells the size of its own pixels.
    const std::optional<FilePixelSize> pixelSize
        = savedPicturePixelSize(session, inputs.zoomPercent);
    const QString written
        = saveMeasuredImageInBands(session.source(), session.table, session.numbers, inputs,
            session.renderer.passStart(), chosenName, type, progress, 0, pixelSize);
    // Remembered once a picture was written in it.
    if (!written.isEmpty())
        writeSavedSize(session.files.path(kSavedSizeFileName), size);
    return written;
}

CsvExport csvExport(const Session& session)
{
    return { measurementsCsv(session.table, session.currentUnit(), session.numbers),
        statisticsCsv(statisticsByClass(
                          measurementShapes(session.table, session.currentUnit(), session.numbers),
                          session.classes.names(), kindCountPoint),
            session.numbers) };
}

TextExport lengthExport(const Session& session)
{
    return { lengthExportLines(session.table, session.currentUnit()), QString() };
}

TextExport quotientExport(const Session& session)
{
    const QuotientReport report
        = quotientReport(session.table, session.currentUnit(), session.numbers);
    if (report.status != QuotientReportStatus::Ready)
        return { {}, quotientReportMessage(report.status) };
    return { report.lines, QString() };
}

void TextExport::write(const QString& path) const
{
    writeTextFile(path, lines);
}

void CsvExport::write(const QString& path) const
{
    // It goes with the file the user chose, replaced with it: both or neither,
    // and the summary first, so that no new file stands beside an old summary.
    writeFilesTogether({ { statisticsCsvPath(path), statistics }, { path, measurements } });
}

} // namespace mensorix
