// Finding and reading the scale bar burnt into a 6000 x 4000 micrograph,
// against one opening of the same picture: at most 1 x.
#include "bench/benchsupport.h"
#include "files/imagefile.h"
#include "files/jpegcodec.h"
#include "recognition/scalebarrecognition.h"

#include <QGuiApplication>
#include <QPainter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>

using namespace mensorix;
using namespace mensorix::bench;

namespace {

QString jpegFile;
double openSeconds = 0;
double findSeconds = 0;

// The cell micrograph grown to camera size, with a white bar of 600 pixels
// and its label "10 µm" in its lower right corner, as a microscope stamps it.
QImage micrographWithBar()
{
    QImage picture = QImage(QStringLiteral(MENSORIX_TESTDATA_DIR "/real/cell.png"))
                         .convertToFormat(QImage::Format_RGB32)
                         .scaled(6000, 4000, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QPainter painter(&picture);
    painter.fillRect(QRect(5200, 3880, 600, 24), Qt::white);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(80);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRect(5200, 3760, 600, 100), Qt::AlignCenter, QStringLiteral("10 µm"));
    return picture;
}

void BM_OpenPicture(benchmark::State& state)
{
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const QImage image = readImageFile(jpegFile);
        benchmark::DoNotOptimize(image.constBits());
        const double seconds = secondsSince(start);
        state.SetIterationTime(seconds);
        total += seconds;
    }
    recordMean(state, total, &openSeconds);
}

void BM_FindAndReadScaleBar(benchmark::State& state)
{
    const QImage picture = readImageFile(jpegFile);
    // The recogniser loads its model once per program, before the first label.
    benchmark::DoNotOptimize(findScaleBar(picture));
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const auto found = findScaleBar(picture);
        const double seconds = secondsSince(start);
        if (!found || !found->label) {
            state.SkipWithError("no bar or no label found");
            return;
        }
        state.SetIterationTime(seconds);
        total += seconds;
    }
    recordMean(state, total, &findSeconds);
    if (openSeconds > 0)
        state.counters["x_open"] = findSeconds / openSeconds;
}

BENCHMARK(BM_OpenPicture)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindAndReadScaleBar)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    jpegFile = dir.filePath(QStringLiteral("micrograph.jpg"));
    encodeJpeg(jpegFile, micrographWithBar(), 90);
    benchmark::RunSpecifiedBenchmarks();
    if (openSeconds > 0 && findSeconds > 0)
        std::printf("finding and reading the bar: %.1f ms, opening: %.1f ms, ratio %.2f "
                    "(goal: at most 1)\n",
            findSeconds * 1e3, openSeconds * 1e3, findSeconds / openSeconds);
    return 0;
}
