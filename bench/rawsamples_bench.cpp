// What keeping a 16-bit grey picture's own samples costs: the memory of a
// process that opens a 6000 x 4000 16-bit TIFF against one that opens the
// same picture in 8 bits (one child process each), per pixel. The target is
// at most 2 bytes a pixel more, at the peak and after opening.
#include "bench/benchsupport.h"
#include "files/textfile.h"
#include "model/numbertext.h"
#include "session/imageopening.h"
#include "session/session.h"
#include "tests/support/tiffwriter.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

using namespace mensorix;
using namespace mensorix::bench;

namespace {

constexpr int kWidth = 6000;
constexpr int kHeight = 4000;
QString eightBitTiff;
QString sixteenBitTiff;
QTemporaryDir* workDir = nullptr;

// A micrograph stand-in: a smooth gradient with fine detail below the 8-bit steps.
void writePictures()
{
    QList<quint16> wide;
    QList<quint16> narrow;
    wide.reserve(qsizetype(kWidth) * kHeight);
    narrow.reserve(qsizetype(kWidth) * kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const auto value = quint16((x * 7 + y * 5) % 60000 + (x * 13 + y * 3) % 97);
            wide.append(value);
            narrow.append(quint16(value >> 8));
        }
    writeFileBytes(sixteenBitTiff, greyTiff({ GreyTiffPage { kWidth, kHeight, 16, wide } }));
    writeFileBytes(eightBitTiff, greyTiff({ GreyTiffPage { kWidth, kHeight, 8, narrow } }));
}

struct ChildMemory {
    qint64 peakKilobytes = -1;
    qint64 residentKilobytes = -1;
};

// A child that opens the picture as the window does and reports its memory.
ChildMemory openedInChild(const QString& picture)
{
    QProcess child;
    child.start(
        QCoreApplication::applicationFilePath(), { QStringLiteral("--open-child"), picture });
    if (!child.waitForFinished(600000) || child.exitCode() != 0)
        return {};
    const QList<QByteArray> figures = child.readAllStandardOutput().trimmed().split(' ');
    return { figures.value(0).toLongLong(), figures.value(1).toLongLong() };
}

void BM_OpenSixteenBitAgainstEightBit(benchmark::State& state)
{
    ChildMemory wide, narrow;
    for (auto _ : state) {
        wide = openedInChild(sixteenBitTiff);
        narrow = openedInChild(eightBitTiff);
    }
    if (wide.peakKilobytes < 0 || narrow.peakKilobytes < 0) {
        state.SkipWithError("a child failed to open its picture");
        return;
    }
    const double pixels = double(kWidth) * kHeight;
    state.counters["peak_16bit_MB"] = double(wide.peakKilobytes) / 1024;
    state.counters["peak_8bit_MB"] = double(narrow.peakKilobytes) / 1024;
    state.counters["resident_16bit_MB"] = double(wide.residentKilobytes) / 1024;
    state.counters["resident_8bit_MB"] = double(narrow.residentKilobytes) / 1024;
    state.counters["peak_extra_B_per_px"]
        = double(wide.peakKilobytes - narrow.peakKilobytes) * 1024 / pixels;
    state.counters["resident_extra_B_per_px"]
        = double(wide.residentKilobytes - narrow.residentKilobytes) * 1024 / pixels;
    // The samples themselves are 2 bytes a pixel; what else the 16-bit
    // picture keeps after opening.
    state.counters["resident_beyond_samples_kB"]
        = double(wide.residentKilobytes - narrow.residentKilobytes) - 2 * pixels / 1024;
    std::printf("16-bit against 8-bit, %d x %d: %.2f bytes a pixel more at the peak, %.2f after "
                "opening (goal: at most 2)\n",
        kWidth, kHeight, double(wide.peakKilobytes - narrow.peakKilobytes) * 1024 / pixels,
        double(wide.residentKilobytes - narrow.residentKilobytes) * 1024 / pixels);
}

BENCHMARK(BM_OpenSixteenBitAgainstEightBit)->Iterations(1)->Unit(benchmark::kMillisecond);

// Opens the picture into a session and prints the peak and the resident size in kB.
int openChild(const QString& picture)
{
    Session session(workDir->path(), NumberTexts(QLatin1Char(',')));
    openImageFile(session, picture);
    if (session.source().isNull())
        return 1;
    const qint64 peak = statusKilobytes("VmHWM:");
    const qint64 resident = statusKilobytes("VmRSS:");
    if (peak < 0 || resident < 0)
        return 1;
    std::printf("%lld %lld\n", static_cast<long long>(peak), static_cast<long long>(resident));
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    QTemporaryDir dir;
    workDir = &dir;
    if (argc == 3 && qstrcmp(argv[1], "--open-child") == 0)
        return openChild(QString::fromLocal8Bit(argv[2]));

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    eightBitTiff = dir.filePath(QStringLiteral("narrow.tif"));
    sixteenBitTiff = dir.filePath(QStringLiteral("wide.tif"));
    writePictures();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
