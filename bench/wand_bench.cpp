// A wand click on a disc of about 2000 pixels in a photograph stand-in of
// 600 x 400 and of 6000 x 4000 pixels, each against a floor measured in the
// same run, a copy of the small picture's pixels:
//   the click on the large picture  vs  on the small one (target: flat, about 1 ×)
// and the edge-following scissors on the same pictures, from a point on the
// disc's rim to points 100 pixels away:
//   a pointer move on the large picture  vs  on the small one (target: flat)
//   the first search around the points   vs  the same on the small picture
#include "bench/benchsupport.h"
#include "tracing/edgepath.h"
#include "tracing/wand.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>

using namespace mensorix;
using namespace mensorix::bench;

namespace {

double smallMean = 0;
double largeMean = 0;
double smallMove = 0;
double smallSearch = 0;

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

void scissorsOn(benchmark::State& state, int width, int height, double* move, double* search)
{
    const QImage picture = pictureWithDisc(width, height);
    const QPoint anchor(width / 2 - 25, height / 2);
    double searching = 0;
    double moving = 0;
    int moves = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        EdgeScissors scissors(picture, anchor);
        benchmark::DoNotOptimize(scissors.pathTo(anchor + QPoint(100, 60)).constData());
        searching += secondsSince(start);
        start = std::chrono::steady_clock::now();
        for (int i = 0; i < 20; ++i, ++moves)
            benchmark::DoNotOptimize(scissors.pathTo(anchor + QPoint(80 + i, 60 - i)).constData());
        moving += secondsSince(start);
        if (scissors.searches() != 1)
            state.SkipWithError("the moves searched again");
    }
    *search = searching / double(state.iterations());
    *move = moving / double(moves);
    state.counters["search_ms"] = *search * 1e3;
    state.counters["move_us"] = *move * 1e6;
}

void BM_ScissorsOnSmallPicture(benchmark::State& state)
{
    scissorsOn(state, 600, 400, &smallMove, &smallSearch);
}

void BM_ScissorsOnLargePicture(benchmark::State& state)
{
    double move = 0, search = 0;
    scissorsOn(state, 6000, 4000, &move, &search);
    state.counters["x_small_move"] = smallMove > 0 ? move / smallMove : 0;
    state.counters["x_small_search"] = smallSearch > 0 ? search / smallSearch : 0;
}

BENCHMARK(BM_WandClickOnSmallPicture)->Iterations(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WandClickOnLargePicture)->Iterations(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CopyOfTheSmallPicture)->Iterations(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScissorsOnSmallPicture)->Iterations(30)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScissorsOnLargePicture)->Iterations(30)->Unit(benchmark::kMillisecond);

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
