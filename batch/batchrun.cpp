#include "batch/batchrun.h"

#include "calibration/scaleselection.h"
#include "files/imagefile.h"
#include "model/arithmetic.h"
#include "model/measurementkind.h"
#include "session/imageopening.h"
#include "session/session.h"

namespace mensorix {

namespace {

int barPixels(const Session& session, const QString& barText)
{
    const double units = session.numbers.toTypedReal(barText);
    const double pixelReference = session.numbers.toReal(session.table.cell(Distance, 1));
    const double realLength = session.numbers.toReal(session.table.cell(RealLength, 1));
    const double toDisplay
        = tableToDisplayRatio(session.renderer.wholePicture().width(), session.referenceWidth());
    return scaleBarPixels(toDisplay, units, realLength, pixelReference);
}

} // namespace

// The full image width spans the stored length, as when a scale is chosen by
// hand, except that the batch's reference has no kind.
void calibrateFullWidth(Session& session, const QString& entry, ScaleFit fit)
{
    session.setReferenceWidth(session.source().width());
    applyScaleEntry(session, entry, session.source().width(), fit);
    session.table.setCell(Kind, 1, QString());
}

void stampScaleBar(Session& session, const QString& barText)
{
    const int bar = barPixels(session, barText);
    session.renderer.stampScaleBar(
        bar, session.numbers.withOwnSeparator(barText), session.currentUnit());
}

QString batchOutputFileName(int position)
{
    return QStringLiteral("tmp") + QString::number(position) + QStringLiteral(".bmp");
}

bool runBatch(Session& session, const QStringList& files, const QString& selectedEntry,
    const QString& barText, const std::function<void()>& beforeFirstImage,
    const std::function<void(const QImage&)>& show, const std::function<void()>& imageCalibrated)
{
    // No selected entry gives no scale to stamp with, so it is treated like
    // "Messung durchführen ...": nothing happens.
    if (files.isEmpty() || barText == QLatin1String("0") || selectedEntry.isEmpty()
        || selectedEntry == kNewReferenceEntry)
        return false;

    if (beforeFirstImage)
        beforeFirstImage();
    for (int n = 0; n < files.size(); ++n) {
        // Emptied before loading, so that a file that cannot be read leaves
        // no scale row of the previous image behind.
        session.clearMeasurements();
        QImage previousSource = session.source();
        openImageFile(session, files[n]);
        // Runs of same-sized micrographs are the usual case.
        session.renderer.reuseForWholePicture(std::move(previousSource));
        calibrateFullWidth(session, selectedEntry);
        if (imageCalibrated)
            imageCalibrated();

        stampScaleBar(session, barText);
        writeBmpFile(session.files.path(batchOutputFileName(n)), session.renderer.wholePicture());
        if (show)
            show(session.renderer.wholePicture());
    }
    return true;
}

} // namespace mensorix
