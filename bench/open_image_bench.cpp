#include "app/imagefile.h"
#include "app/jpegcodec.h"

#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

using namespace mensorix;

namespace {

struct Files {
    QString jpeg;
    QString ourBmp;
    QString djpegBmp;
    QString djpeg; // empty: not installed
};
Files files;
double djpegSeconds = 0; // mean of the floor, for the ratio
double openSeconds = 0;

// A 24-megapixel photograph stand-in: smooth gradients that JPEG compresses well,
// with noise so that the entropy coder has real work, as in a micrograph.
QImage syntheticPicture(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    quint32 state = 2463534242u;
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            state ^= state << 13;
            state ^= state >> 17;
            state ^= state << 5;
            const int noise = int(state & 31) - 16;
            const int r = x * 255 / width + noise;
            const int g = y * 255 / height + noise;
            const int b = ((x + y) / 7) % 256 - noise;
            row[x] = qRgb(std::clamp(r, 0, 255), std::clamp(g, 0, 255), std::clamp(b, 0, 255));
        }
    }
    return image;
}

double secondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void recordMean(benchmark::State& state, double total, double* mean)
{
    if (state.iterations() > 0)
        *mean = total / double(state.iterations());
}

void BM_DjpegToBmp(benchmark::State& state)
{
    if (files.djpeg.isEmpty()) {
        state.SkipWithError("djpeg not found");
        return;
    }
    const QByteArray program = QFile::encodeName(files.djpeg);
    const QByteArray output = QFile::encodeName(files.djpegBmp);
    const QByteArray input = QFile::encodeName(files.jpeg);
    char* argv[] = { const_cast<char*>(program.constData()), const_cast<char*>("-bmp"),
        const_cast<char*>("-outfile"), const_cast<char*>(output.constData()),
        const_cast<char*>(input.constData()), nullptr };
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        pid_t pid = 0;
        int status = 0;
        if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv, environ) != 0
            || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("djpeg failed");
            return;
        }
        const double seconds = secondsSince(start);
        state.SetIterationTime(seconds);
        total += seconds;
    }
    recordMean(state, total, &djpegSeconds);
}

void BM_ReadImageFileAndWriteBmp(benchmark::State& state)
{
    double total = 0;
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
    recordMean(state, total, &openSeconds);
    if (djpegSeconds > 0)
        state.counters["x_djpeg"] = openSeconds / djpegSeconds;
}

// The two halves of opening, to see where the time goes.
void BM_DecodeJpegOnly(benchmark::State& state)
{
    for (auto _ : state) {
        const QImage image = decodeJpeg(files.jpeg);
        benchmark::DoNotOptimize(image.constBits());
    }
}

void BM_WriteBmpOnly(benchmark::State& state)
{
    const QImage image = decodeJpeg(files.jpeg);
    for (auto _ : state)
        writeBmpFile(files.ourBmp, image);
}

BENCHMARK(BM_DjpegToBmp)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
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
    files.djpeg = QStandardPaths::findExecutable(QStringLiteral("djpeg"));
    encodeJpeg(files.jpeg, syntheticPicture(6000, 4000), 90);
    std::printf("Test picture: 6000 x 4000, %lld bytes JPEG (quality 90)\n",
        static_cast<long long>(QFileInfo(files.jpeg).size()));

    benchmark::RunSpecifiedBenchmarks();
    if (djpegSeconds > 0 && openSeconds > 0) {
        std::printf("readImageFile + writeBmpFile: %.1f ms, djpeg -bmp: %.1f ms, ratio %.2f\n",
            openSeconds * 1e3, djpegSeconds * 1e3, openSeconds / djpegSeconds);
    }
    benchmark::Shutdown();
    return 0;
}
