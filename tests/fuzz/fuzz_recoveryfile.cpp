// Any bytes as the recovery file a crashed window left: the next start finds
// it among the orphans, reads it as the window does, restores what holds
// measurements and redraws it on a small picture, and takes the file away.
// Program errors are messages; anything else ends the run.
#include "files/recoveryfile.h"
#include "fuzzsupport.h"
#include "model/errors.h"
#include "render/composition.h"
#include "session/session.h"
#include "session/sessionfile.h"
#include "support/referencerendering.h"

#include <QDir>

using namespace mensorix;

namespace {

void restoreAndRedraw(const MeasurementState& state)
{
    Session session(fuzz::scratchFolder().path(), NumberTexts::system());
    session.restoreMeasurementState(state);
    QImage source(48, 36, QImage::Format_RGB32);
    source.fill(QColor(0x80, 0x90, 0xA0));
    RenderInputs inputs;
    inputs.referenceWidth = session.referenceWidth();
    inputs.unit = session.currentUnit();
    inputs.scaleBarText = state.scaleBarText.isEmpty() ? QStringLiteral("0") : state.scaleBarText;
    DisplayBitmap display;
    try {
        composeMeasuredImage(
            source, display, session.table, session.numbers, inputs, [](const QImage&) {});
    } catch (const Error&) {
        // The window shows the message; the restored rows stay.
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString directory
        = QDir(fuzz::scratchFolder().path()).filePath(QStringLiteral("Wiederherstellung"));
    static const bool made = QDir().mkpath(directory);
    if (!made)
        fuzz::fail("cannot make the recovery folder", directory);
    const QString left = QDir(directory).filePath(QStringLiteral("sitzung-1-2-3.mxm"));
    fuzz::writeInputFile(left, data, size);

    const QStringList orphans = RecoveryFile::orphans(directory);
    if (orphans != QStringList { left })
        fuzz::fail("the file left behind is not the one orphan", orphans.join(u' '));
    for (const QString& orphan : orphans) {
        MeasurementFile file;
        try {
            file = readMeasurementFile(orphan, NumberTexts::system());
        } catch (const FileError& error) {
            if (!error.message().contains(QDir::toNativeSeparators(orphan)))
                fuzz::fail("refusal does not name the file", error.message());
            RecoveryFile::discardOrphan(orphan);
            continue;
        }
        if (holdsMeasurements(file.state))
            restoreAndRedraw(file.state);
        RecoveryFile::discardOrphan(orphan);
    }
    if (!RecoveryFile::orphans(directory).isEmpty())
        fuzz::fail("an orphan stayed after it was taken over");
    return 0;
}
