#include "batch/batchrun.h"

#include "calibration/scaleselection.h"
#include "files/imagefile.h"
#include "files/picturememory.h"
#include "model/arithmetic.h"
#include "model/measurementkind.h"
#include "session/session.h"

#include <future>
#include <system_error>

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
    applyScaleEntry(session, entry, fit);
    session.table.setCell(Kind, 1, QString());
}

void copyForStamping(Session& session, PictureBuffers& buffers)
{
    const QImage& source = session.source();
    session.renderer.reuseForWholePicture(buffers.take(source.size(), source.format()));
}

void stampScaleBar(Session& session, const QString& barText, const ScaleBarStyle& style)
{
    const int bar = barPixels(session, barText);
    session.renderer.stampScaleBar(
        bar, session.numbers.withOwnSeparator(barText), session.currentUnit(), style);
}

QString batchOutputFileName(int position)
{
    return QStringLiteral("tmp") + QString::number(position) + QStringLiteral(".bmp");
}

bool runBatch(Session& session, const QStringList& files, const QString& selectedEntry,
    const QString& barText, const std::function<void()>& beforeFirstImage,
    const std::function<void(const QImage&)>& show, const std::function<void()>& imageCalibrated,
    const ScaleBarStyle& style)
{
    // No selected entry gives no scale to stamp with, so it is treated like
    // "Messung durchführen ...": nothing happens.
    if (files.isEmpty() || barText == QLatin1String("0") || selectedEntry.isEmpty()
        || selectedEntry == kNewReferenceEntry)
        return false;

    if (beforeFirstImage)
        beforeFirstImage();
    // Fresh memory for a large picture costs far more in first-touch page
    // faults than decoding into memory already in use: the pictures of one
    // image go back here once the next one has replaced them and the window
    // shows the next, so that a run of same-sized images takes no fresh pages.
    PictureBuffers buffers;
    // Each image after the first decodes on a thread of its own while the one
    // before is written, stamped and shown; it changes nothing until its turn.
    std::future<QImage> ahead;
    const auto decodeAhead = [&](int n) {
        if (n >= files.size())
            return;
        try {
            ahead = std::async(std::launch::async,
                [&buffers, path = files[n]] { return readImageFile(path, &buffers); });
        } catch (const std::system_error&) {
            // no thread to spare: decoded in its turn
        }
    };
    for (int n = 0; n < files.size(); ++n) {
        // Emptied before loading, so that a file that cannot be read leaves
        // no scale row of the previous image behind.
        session.clearMeasurements();
        // Opened as openImageFile opens: decoded and tmp.bmp written before
        // the session changes.
        QImage decoded = ahead.valid() ? ahead.get() : readImageFile(files[n], &buffers);
        decodeAhead(n + 1);
        // Names of the program's: links there are replaced, not written through.
        writeBmpFile(session.files.tempImagePath(), decoded, ExistingLink::Replace);
        session.startImage(std::move(decoded));
        copyForStamping(session, buffers);
        calibrateFullWidth(session, selectedEntry);
        if (imageCalibrated)
            imageCalibrated();

        stampScaleBar(session, barText, style);
        writeBmpFile(session.files.path(batchOutputFileName(n)), session.renderer.wholePicture(),
            ExistingLink::Replace);
        if (show)
            show(session.renderer.wholePicture());
    }
    return true;
}

} // namespace mensorix
