// A wand click on a disc of about 2000 pixels in a photograph stand-in of
// 600 x 400 and of 6000 x 4000 pixels, each against a floor measured in the
// same run, a copy of the small picture's pixels:
//   the click on the large picture  vs  on the small one (target: flat, about 1 ×)
#include "bench/benchsupport.h"
#include "tracing/wand.h"

#include <QGuiApplication>
#include <QPainter>
#include <benchmark/benchmark.h>

using namespace mensorix;
using namespace mensorix::bench;

namespace {

double smallMean = 0;
double largeMean = 0;

QImage pictureWithDisc(int width, int height)
{
    QImage picture = syntheticPicture(width, height).convertToFormat(QImage::Format_RGB32);
    QPainter painter(&picture);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawEllipse(QPoint(width / 2, height / 2), 25, 25);
    return picture;
}

void clickOn(benchmark::State& state, int width, int height, double* mean)
{
    const QImage picture = pictureWithDisc(width, height);
    const QPoint centre(width / 2, height / 2);
    double total = 0;
    qsizetype vertices = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const QPolygon outline = traceWand(picture, centre, { 10, WandMode::EightConnected });
        total += secondsSince(start);
        vertices = outline.size();
        benchmark::DoNotOptimize(outline.constData());
    }
    recordMean(state, total, mean);
    state.counters["click_us"] = *mean * 1e6;
    state.counters["vertices"] = double(vertices);
}

void BM_WandClickOnSmallPicture(benchmark::State& state)
{
    clickOn(state, 600, 400, &smallMean);
}

void BM_WandClickOnLargePicture(benchmark::State& state)
{
    clickOn(state, 6000, 4000, &largeMean);
    state.counters["x_small_picture"] = smallMean > 0 ? largeMean / smallMean : 0;
}

void BM_CopyOfTheSmallPicture(benchmark::State& state)
{
    const QImage picture = pictureWithDisc(600, 400);
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const QImage copy = picture.copy();
        benchmark::DoNotOptimize(copy.constBits());
        total += secondsSince(start);
    }
    double mean = 0;
    recordMean(state, total, &mean);
    state.counters["copy_us"] = mean * 1e6;
    state.counters["x_click_large"] = mean > 0 ? largeMean / mean : 0;
}

BENCHMARK(BM_WandClickOnSmallPicture)->Iterations(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WandClickOnLargePicture)->Iterations(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CopyOfTheSmallPicture)->Iterations(2000)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
