// The program's side of the comparison with ImageJ: each run is one process
// doing one piece of work, as a user's run of the program would, so that the
// driver can time whole processes of both programs alike.
//
//   bench_imagej_peer pictures DIR        writes the test pictures
//   bench_imagej_peer none                start-up only
//   bench_imagej_peer open FILE           decodes one picture
//   bench_imagej_peer stamp FILE OUT.bmp  opens, stamps a scale bar, saves
//   bench_imagej_peer batch THREADS OUTDIR FILES...
//                                         the terminal batch run (THREADS 0: all cores)
#include "batch/terminalbatch.h"
#include "bench/benchsupport.h"
#include "files/imagefile.h"
#include "files/jpegcodec.h"
#include "model/numbertext.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QThreadPool>
#include <cstdio>

using namespace mensorix;

namespace {

const QString scaleName = QStringLiteral("Objektiv 10x");

int batch(const QStringList& files, const QString& outputDirectory)
{
    TerminalBatchJob job { { scaleName, QStringLiteral("1000"), QStringLiteral("µm") }, scaleName,
        QStringLiteral("100"), outputDirectory, files };
    job.programDirectory = outputDirectory;
    job.fit = ScaleFit::Stretch;
    TerminalBatchReport report;
    report.failure = [](const QString& line) { std::fprintf(stderr, "%s\n", qPrintable(line)); };
    return runTerminalBatch(job, NumberTexts(QLatin1Char(',')), report);
}

// A 24 MP photograph stand-in as 20 JPEG copies, an 8-bit colour PNG and a
// 16-bit grey TIFF with values over part of the range, as from a camera.
int writePictures(const QString& dir)
{
    QDir().mkpath(dir);
    const QImage picture = bench::syntheticPicture(6000, 4000);
    const QString first = QDir(dir).filePath(QStringLiteral("image00.jpg"));
    encodeJpeg(first, picture, 90);
    for (int n = 1; n < 20; ++n) {
        const QString copy
            = QDir(dir).filePath(QStringLiteral("image%1.jpg").arg(n, 2, 10, QLatin1Char('0')));
        QFile::remove(copy);
        if (!QFile::copy(first, copy))
            return 1;
    }
    if (!picture.convertToFormat(QImage::Format_RGB888)
             .save(QDir(dir).filePath(QStringLiteral("picture.png")), "png"))
        return 1;
    QImage grey(6000, 4000, QImage::Format_Grayscale16);
    for (int y = 0; y < grey.height(); ++y) {
        auto* row = reinterpret_cast<quint16*>(grey.scanLine(y));
        const auto* colour = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = 0; x < grey.width(); ++x)
            row[x] = quint16(1200 + qGray(colour[x]) * 97 + (x * 7 + y * 3) % 89);
    }
    if (!grey.save(QDir(dir).filePath(QStringLiteral("grey16.tif")), "tiff"))
        return 1;
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // The scale bar's label needs the font database.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const QStringList args = application.arguments().mid(1);
    const QString command = args.value(0);
    try {
        if (command == QLatin1String("none"))
            return 0;
        if (command == QLatin1String("pictures") && args.size() == 2)
            return writePictures(args[1]);
        if (command == QLatin1String("open") && args.size() == 2) {
            const QImage image = readImageFile(args[1]);
            return image.isNull() ? 1 : 0;
        }
        if (command == QLatin1String("stamp") && args.size() == 3) {
            const QString out = QFileInfo(args[2]).absolutePath();
            const int result = batch({ args[1] }, out);
            // The batch names its file after the position; the caller's name is kept.
            QFile::remove(args[2]);
            return result == 0
                    && QFile::rename(QDir(out).filePath(QStringLiteral("tmp0.bmp")), args[2])
                ? 0
                : 1;
        }
        if (command == QLatin1String("batch") && args.size() >= 4) {
            if (const int threads = args[1].toInt(); threads > 0)
                QThreadPool::globalInstance()->setMaxThreadCount(threads);
            return batch(args.mid(3), args[2]);
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    std::fprintf(stderr, "usage: see the head of bench/imagej/peer.cpp\n");
    return 2;
}
