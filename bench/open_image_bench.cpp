#include "bench/benchsupport.h"
#include "files/imagefile.h"
#include "files/jpegcodec.h"

#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>

using namespace mensorix;
using namespace mensorix::bench;

namespace {

struct Files {
    QString jpeg;
    QString ourBmp;
    QString djpegBmp;
};
Files files;
double djpegSeconds = 0; // mean of the floor, for the ratio
double openSeconds = 0;

void BM_DjpegToBmp(benchmark::State& state)
{
    double total = 0;
    const FaultCounter faults;
    for (auto _ : state) {
        const double seconds = djpegToBmpSeconds(files.jpeg, files.djpegBmp);
        if (seconds < 0) {
            state.SkipWithError("djpeg is missing or failed");
            return;
        }
        state.SetIterationTime(seconds);
        total += seconds;
    }
    recordMean(state, total, &djpegSeconds);
    faults.report(state);
}

// Opening as the window opens: the picture decoded and its tmp.bmp copy
// written, the rows of the copy while the next ones decode.
void BM_OpenWithBmpCopy(benchmark::State& state)
{
    double total = 0;
    const FaultCounter faults;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        {
            const QImage image = readImageFileWithBmpCopy(files.jpeg, files.ourBmp);
            benchmark::DoNotOptimize(image.constBits());
        }
        const double seconds = secondsSince(start);
        state.SetIterationTime(seconds);
        total += seconds;
    }
    recordMean(state, total, &openSeconds);
    faults.report(state);
    if (djpegSeconds > 0)
        state.counters["x_djpeg"] = openSeconds / djpegSeconds;
}

// The same work one step after the other.
void BM_ReadImageFileAndWriteBmp(benchmark::State& state)
{
    double total = 0;
    const FaultCounter faults;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        {
            const QImage image = readImageFile(files.jpeg);
            writeBmpFile(files.ourBmp, image);
        }
        const double seconds = secondsSince(start);
        state.SetIterationTime(seconds);
        total += seconds;
    }
    double mean = 0;
    recordMean(state, total, &mean);
    faults.report(state);
    if (djpegSeconds > 0)
        state.counters["x_djpeg"] = mean / djpegSeconds;
}

// The two halves of opening, to see where the time goes.
void BM_DecodeJpegOnly(benchmark::State& state)
{
    const FaultCounter faults;
    for (auto _ : state) {
        const QImage image = decodeJpeg(files.jpeg);
        benchmark::DoNotOptimize(image.constBits());
    }
    faults.report(state);
}

void BM_WriteBmpOnly(benchmark::State& state)
{
    const QImage image = decodeJpeg(files.jpeg);
    const FaultCounter faults;
    for (auto _ : state)
        writeBmpFile(files.ourBmp, image);
    faults.report(state);
}

BENCHMARK(BM_DjpegToBmp)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenWithBmpCopy)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadImageFileAndWriteBmp)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeJpegOnly)->Iterations(5)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteBmpOnly)->Iterations(5)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;

    QTemporaryDir dir;
    if (!dir.isValid()) {
        std::fprintf(stderr, "no temporary folder\n");
        return 1;
    }
    files.jpeg = dir.filePath(QStringLiteral("picture.jpg"));
    files.ourBmp = dir.filePath(QStringLiteral("tmp.bmp"));
    files.djpegBmp = dir.filePath(QStringLiteral("djpeg.bmp"));
    encodeJpeg(files.jpeg, syntheticPicture(6000, 4000), 90);
    std::printf("Test picture: 6000 x 4000, %lld bytes JPEG (quality 90)\n",
        static_cast<long long>(QFileInfo(files.jpeg).size()));

    benchmark::RunSpecifiedBenchmarks();
    if (djpegSeconds > 0 && openSeconds > 0) {
        std::printf("opening with the tmp.bmp copy: %.1f ms, djpeg -bmp: %.1f ms, ratio %.2f "
                    "(goal: at most 0.80)\n",
            openSeconds * 1e3, djpegSeconds * 1e3, openSeconds / djpegSeconds);
    }
    benchmark::Shutdown();
    return 0;
}
