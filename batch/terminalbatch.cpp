#include "batch/terminalbatch.h"

#include "batch/batchrun.h"
#include "calibration/filecalibration.h"
#include "files/imagefile.h"
#include "files/picturememory.h"
#include "model/errors.h"
#include "model/scalelibrary.h"
#include "session/session.h"

#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QSet>
#include <QtConcurrent>
#include <memory>
#include <numeric>
#include <vector>

namespace mensorix {

namespace {

QString startProblem(
    const TerminalBatchJob& job, const ScaleLibrary& scales, const NumberTexts& numbers)
{
    if (!job.scaleFromFile
        && (job.scaleName == kNewReferenceEntry || !scales.names().contains(job.scaleName)))
        return QStringLiteral("Der Maßstab \"%1\" ist nicht gespeichert.").arg(job.scaleName);
    double bar = 0;
    try {
        bar = numbers.toTypedReal(job.barText);
    } catch (const ConversionError&) {
    }
    if (!(bar > 0))
        return QStringLiteral("Die Balkenlänge \"%1\" ist keine Zahl größer als 0.")
            .arg(job.barText);
    if (!QFileInfo(job.outputDirectory).isDir())
        return QStringLiteral("Der Ausgabeordner \"%1\" existiert nicht.")
            .arg(QDir::toNativeSeparators(job.outputDirectory));
    return {};
}

// The picture memory of the workers: each image takes one set that no other
// image uses at the time and gives it back, so that a worker's next image
// decodes into memory already in use.
class WorkerBuffers {
public:
    std::unique_ptr<PictureBuffers> acquire()
    {
        const QMutexLocker lock(&m_mutex);
        if (m_free.empty())
            return std::make_unique<PictureBuffers>();
        std::unique_ptr<PictureBuffers> buffers = std::move(m_free.back());
        m_free.pop_back();
        return buffers;
    }
    void release(std::unique_ptr<PictureBuffers> buffers)
    {
        const QMutexLocker lock(&m_mutex);
        m_free.push_back(std::move(buffers));
    }

private:
    QMutex m_mutex;
    std::vector<std::unique_ptr<PictureBuffers>> m_free;
};

// The whole width spans the image's own pixel size; a file that states none
// it can trust is a failure.
void calibrateFromFile(Session& session, const QString& file)
{
    const FileCalibration calibration = readFileCalibration(file, session.numbers);
    if (!calibration.pixelSize) {
        throw FileError(QStringLiteral("Die Bilddatei gibt keine Pixelgröße an, der das Programm "
                                       "trauen kann; sie bleibt ohne Maßstabsbalken.")
            + (calibration.problem.isEmpty() ? QString() : u' ' + calibration.problem));
    }
    session.setReferenceWidth(session.source().width());
    applyFilePixelSize(session, *calibration.pixelSize, session.source().width());
}

} // namespace

int runTerminalBatch(
    const TerminalBatchJob& job, const NumberTexts& numbers, const TerminalBatchReport& report)
{
    ScaleLibrary scales;
    scales.setLines(job.scaleLines);
    if (const QString problem = startProblem(job, scales, numbers); !problem.isEmpty()) {
        if (report.failure)
            report.failure(problem);
        return 2;
    }

    // Inputs by their real place, so that a link or another spelling of an
    // input is not replaced either.
    QSet<QString> inputs;
    for (const QString& file : job.files) {
        inputs.insert(QFileInfo(file).absoluteFilePath());
        if (const QString real = QFileInfo(file).canonicalFilePath(); !real.isEmpty())
            inputs.insert(real);
    }
    const auto isInput = [&inputs](const QString& output) {
        const QFileInfo info(output);
        return inputs.contains(info.absoluteFilePath())
            || (info.exists() && inputs.contains(info.canonicalFilePath()));
    };

    WorkerBuffers workerBuffers;
    QMutex reporting;
    int done = 0;
    int failed = 0;
    std::vector<int> positions(job.files.size());
    std::iota(positions.begin(), positions.end(), 0);
    QtConcurrent::blockingMap(positions, [&](int n) {
        const QString& file = job.files[n];
        const QString output = QDir(job.outputDirectory).filePath(batchOutputFileName(n));
        QString reason;
        std::unique_ptr<PictureBuffers> buffers = workerBuffers.acquire();
        try {
            if (isInput(output))
                throw FileError(QStringLiteral("Das Ergebnis \"%1\" würde die Eingabedatei "
                                               "überschreiben; es wird nicht geschrieben.")
                                    .arg(QDir::toNativeSeparators(output)));
            // Each image on its own: its own table, scale and canvas, as the
            // window's run has them after emptying the table.
            Session session(ProgramFiles(job.programDirectory.isEmpty() ? job.outputDirectory
                                                                        : job.programDirectory),
                numbers);
            session.scales.setLines(job.scaleLines);
            session.startImage(readImageFile(file, buffers.get()));
            if (job.scaleFromFile) {
                calibrateFromFile(session, file);
            } else {
                const auto mismatch = scaleWidthMismatch(session, job.scaleName);
                calibrateFullWidth(session, job.scaleName, job.fit.value_or(ScaleFit::Stretch));
                if (mismatch && !job.fit && report.notice) {
                    const QMutexLocker lock(&reporting);
                    report.notice(QDir::toNativeSeparators(file) + QStringLiteral(": ")
                        + scaleWidthQuestion(session, *mismatch)
                        + QStringLiteral(" Der Maßstab wird auf die Bildbreite gestreckt; "
                                         "--per-pixel übernimmt die Größe pro Pixel, --stretch "
                                         "streckt ohne diesen Hinweis."));
                }
            }
            // The stamped copy on memory that this worker reuses.
            copyForStamping(session, *buffers);
            stampScaleBar(session, job.barText);
            writeBmpFile(output, session.renderer.wholePicture());
        } catch (const Error& error) {
            reason = error.message();
        } catch (const std::bad_alloc&) {
            reason = QStringLiteral("Zu wenig Arbeitsspeicher.");
        }
        workerBuffers.release(std::move(buffers));
        const QMutexLocker lock(&reporting);
        ++done;
        if (!reason.isEmpty()) {
            ++failed;
            if (report.failure)
                report.failure(QDir::toNativeSeparators(file) + QStringLiteral(": ") + reason);
        }
        if (report.progress)
            report.progress(done, int(job.files.size()));
    });
    return failed == 0 ? 0 : 1;
}

} // namespace mensorix
