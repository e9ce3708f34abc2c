#include "batch/terminalbatch.h"

#include "batch/batchmemory.h"
#include "batch/batchrun.h"
#include "calibration/barreference.h"
#include "calibration/filecalibration.h"
#include "files/imagefile.h"
#include "files/picturebudget.h"
#include "files/picturememory.h"
#include "model/errors.h"
#include "model/scalelibrary.h"
#include "session/session.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QSet>
#include <QtConcurrent>
#include <algorithm>
#include <memory>
#include <new>
#include <numeric>
#include <vector>

namespace mensorix {

namespace {

QString startProblem(
    const TerminalBatchJob& job, const ScaleLibrary& scales, const NumberTexts& numbers)
{
    if (!job.scaleFromFile && !job.scaleFromBar
        && (job.scaleName == kNewReferenceEntry || !scales.names().contains(job.scaleName)))
        return QCoreApplication::translate("Batch", "Der Maßstab \"%1\" ist nicht gespeichert.")
            .arg(job.scaleName);
    double bar = 0;
    try {
        bar = numbers.toTypedReal(job.barText);
    } catch (const ConversionError&) {
    }
    if (!(bar > 0))
        return QCoreApplication::translate(
            "Batch", "Die Balkenlänge \"%1\" ist keine Zahl größer als 0.")
            .arg(job.barText);
    if (!job.namePattern.isEmpty())
        if (const QString problem = namePatternProblem(job.namePattern); !problem.isEmpty())
            return problem;
    return {};
}

// The memory working on the picture takes beside what the program holds:
// the picture at 4 bytes a pixel and its stamped copy, and for PNG and TIFF
// the reader's own picture before it becomes RGB32.
qint64 memoryForPicture(const QString& file, QSize size)
{
    if (!size.isValid())
        return 0;
    const qint64 picture = qint64(size.width()) * qint64(size.height()) * 4;
    const QString suffix = QFileInfo(file).suffix().toLower();
    const bool ownPicture = suffix == QLatin1String("png") || suffix == QLatin1String("tif")
        || suffix == QLatin1String("tiff");
    return picture * (ownPicture ? 3 : 2);
}

// The path of every result, or the reason the job cannot write them.
QString plannedOutputs(const TerminalBatchJob& job, QStringList& outputs)
{
    QHash<QString, int> taken;
    for (int n = 0; n < job.files.size(); ++n) {
        const QString name = outputFileName(job.namePattern, job.files[n], n, job.format);
        if (name.trimmed().isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
            return QCoreApplication::translate(
                "Batch", "--name \"%1\" gibt für \"%2\" keinen Dateinamen.")
                .arg(job.namePattern, QDir::toNativeSeparators(job.files[n]));
        if (const QString problem = outputNameProblem(job.outputDirectory, name);
            !problem.isEmpty())
            return QCoreApplication::translate("Batch", "--name \"%1\" für \"%2\": %3")
                .arg(job.namePattern, QDir::toNativeSeparators(job.files[n]), problem);
        const QString output = outputFilePath(job.outputDirectory, name);
        if (const auto before = taken.constFind(output); before != taken.cend())
            return QCoreApplication::translate("Batch",
                "Die Ergebnisse von \"%1\" und \"%2\" hießen beide \"%3\"; "
                "{stem} oder {n} in --name unterscheidet sie.")
                .arg(QDir::toNativeSeparators(job.files[*before]),
                    QDir::toNativeSeparators(job.files[n]), QDir::toNativeSeparators(output));
        taken.insert(output, n);
        outputs.append(output);
    }
    if (!QFileInfo(job.outputDirectory).isDir() && !QDir().mkpath(job.outputDirectory))
        return QCoreApplication::translate(
            "Batch", "Der Ausgabeordner \"%1\" kann nicht angelegt werden.")
            .arg(QDir::toNativeSeparators(job.outputDirectory));
    if (job.namePattern.isEmpty() || job.overwrite)
        return {};
    QStringList existing;
    for (const QString& output : outputs)
        if (QFileInfo::exists(output))
            existing.append(QDir::toNativeSeparators(output));
    if (existing.isEmpty())
        return {};
    return QCoreApplication::translate("Batch",
        "Das Ergebnis \"%1\" gibt es schon%2; nichts wird geschrieben. "
        "--overwrite ersetzt vorhandene Dateien.")
        .arg(existing.front(),
            existing.size() > 1
                ? QCoreApplication::translate("Batch", " (und %1 weitere Ergebnisse)")
                      .arg(existing.size() - 1)
                : QString());
}

// The whole width spans the image's own pixel size; a file that states none
// it can trust is a failure.
void calibrateFromFile(Session& session, const QString& file)
{
    const FileCalibration calibration = readFileCalibration(file, session.numbers);
    if (!calibration.pixelSize) {
        throw FileError(QCoreApplication::translate("Batch",
                            "Die Bilddatei gibt keine Pixelgröße an, der das Programm "
                            "trauen kann; sie bleibt ohne Maßstabsbalken.")
            + (calibration.problem.isEmpty() ? QString() : u' ' + calibration.problem));
    }
    session.setReferenceWidth(session.source().width());
    applyFilePixelSize(session, *calibration.pixelSize);
}

// The whole width spans what the picture's own scale bar states.
void calibrateFromBar(Session& session)
{
    const std::optional<FoundScaleBar> found = findScaleBar(session.source());
    const std::optional<FilePixelSize> size = found ? barPixelSize(*found) : std::nullopt;
    if (!size)
        throw FileError(QCoreApplication::translate("Batch",
            "Im Bild ist kein Maßstabsbalken mit lesbarer Beschriftung zu finden; es bleibt "
            "ohne Maßstabsbalken."));
    session.setReferenceWidth(session.source().width());
    applyFilePixelSize(session, *size);
}

} // namespace

int runTerminalBatch(
    const TerminalBatchJob& job, const NumberTexts& numbers, const TerminalBatchReport& report)
{
    ScaleLibrary scales;
    scales.setLines(job.scaleLines);
    QStringList outputs;
    QString problem = startProblem(job, scales, numbers);
    if (problem.isEmpty())
        problem = plannedOutputs(job, outputs);
    if (!problem.isEmpty()) {
        if (report.failure)
            report.failure(problem);
        return 2;
    }
    if (job.namePattern.isEmpty() && report.notice) {
        const int replaced = int(std::count_if(outputs.cbegin(), outputs.cend(),
            [](const QString& output) { return QFileInfo::exists(output); }));
        if (replaced > 0)
            report.notice((replaced == 1 ? QCoreApplication::translate(
                               "Batch", "Ein früheres Ergebnis wird ersetzt")
                                         : QCoreApplication::translate(
                                             "Batch", "%1 frühere Ergebnisse werden ersetzt")
                                               .arg(replaced))
                + QCoreApplication::translate("Batch",
                    ", wie ohne --name immer; mit --name bleiben vorhandene Dateien "
                    "stehen, wenn --overwrite fehlt."));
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

    // The budget of the whole run: what is free shrinks as the pictures decode.
    const qint64 budget = pictureBudget();
    BatchMemory memory(budget);
    QMutex reporting;
    int done = 0;
    int failed = 0;
    std::vector<int> positions(job.files.size());
    std::iota(positions.begin(), positions.end(), 0);
    QtConcurrent::blockingMap(positions, [&](int n) {
        const QString& file = job.files[n];
        const QString& output = outputs[n];
        QString reason;
        try {
            if (isInput(output))
                throw FileError(QCoreApplication::translate("Batch",
                    "Das Ergebnis \"%1\" würde die Eingabedatei "
                    "überschreiben; es wird nicht geschrieben.")
                                    .arg(QDir::toNativeSeparators(output)));
            // Bombs and pictures beyond the budget are skipped before they decode.
            requireRegularPicture(file);
            const QSize size = pictureFileSize(file);
            if (const std::optional<OversizedPicture> oversized
                = oversizedPicture(size, QFileInfo(file).size(), budget))
                throw imageOpenError(file, oversizedPictureReason(*oversized));
            // Held until the session below has let go of the pictures.
            const BatchMemory::Lease lease = memory.take(memoryForPicture(file, size));
            PictureBuffers* const buffers = &lease.buffers();
            // Each image on its own: its own table, scale and canvas, as the
            // window's run has them after emptying the table.
            Session session(ProgramFiles(job.programDirectory.isEmpty() ? job.outputDirectory
                                                                        : job.programDirectory),
                numbers);
            session.scales.setLines(job.scaleLines);
            session.startImage(readImageFile(file, buffers, OversizedPictures::Decode));
            if (job.scaleFromFile) {
                calibrateFromFile(session, file);
            } else if (job.scaleFromBar) {
                calibrateFromBar(session);
            } else {
                const auto mismatch = scaleWidthMismatch(session, job.scaleName);
                calibrateFullWidth(session, job.scaleName, job.fit.value_or(ScaleFit::Stretch));
                if (mismatch && !job.fit && report.notice) {
                    const QMutexLocker lock(&reporting);
                    report.notice(QDir::toNativeSeparators(file) + QStringLiteral(": ")
                        + scaleWidthQuestion(session, *mismatch)
                        + QCoreApplication::translate("Batch",
                            " Der Maßstab wird auf die Bildbreite gestreckt; "
                            "--per-pixel übernimmt die Größe pro Pixel, --stretch "
                            "streckt ohne diesen Hinweis."));
                }
            }
            // The stamped copy on memory that this worker reuses.
            copyForStamping(session, *buffers);
            stampScaleBar(session, job.barText, job.barStyle);
            // A TIFF tells the size of its pixels, as a saved measured image does.
            std::optional<FilePixelSize> pixelSize;
            if (const std::optional<double> size = calibratedPixelSize(session))
                pixelSize = FilePixelSize { *size, session.currentUnit() };
            // Without memory for the stamped copy the picture is gone; say so
            // rather than that there was no picture to write.
            if (session.renderer.wholePicture().isNull())
                throw std::bad_alloc();
            writeOutputPicture(
                output, session.renderer.wholePicture(), job.format, job.jpegQuality, pixelSize);
        } catch (const Error& error) {
            reason = error.message();
        } catch (const std::bad_alloc&) {
            reason = QCoreApplication::translate("Batch", "Zu wenig Arbeitsspeicher.");
        }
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
