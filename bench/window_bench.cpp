// Opening, redrawing and pointer moves through the real main window, each
// timed next to a floor measured in the same run:
//   opening a 6000 x 4000 JPEG        vs  djpeg -bmp of the same file
//   a redraw with 1000 measurements   vs  a plain scaled copy at the same zoom:
//     unchanged, after adding one, after a zoom change
//   a pointer move on 6000 x 4000     vs  the same move on 600 x 400
#include "app/tform1.h"
#include "bench/benchsupport.h"
#include "bench/windowsupport.h"
#include "files/jpegcodec.h"

#include <QRandomGenerator>
#include <QSignalBlocker>
#include <QSlider>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <functional>
#include <memory>

using namespace mensorix;
using namespace mensorix::bench;

namespace {

QTemporaryDir* workDir = nullptr;
QString bigJpeg;
QString bigBmp;
QString smallBmp;

std::unique_ptr<TForm1> openedWindow(const QString& image)
{
    auto form = shownWindow(workDir->path(), image, QSize());
    QCoreApplication::processEvents();
    return form;
}

void BM_OpenJpegAgainstDjpeg(benchmark::State& state)
{
    double opening = 0, djpeg = 0, peakRatio = 0;
    const FaultCounter faults;
    for (auto _ : state) {
        state.PauseTiming();
        auto form = std::make_unique<TForm1>(workDir->path());
        form->show();
        QCoreApplication::processEvents();
        const qint64 before = statusKilobytes("VmRSS:");
        resetPeakMemory();
        state.ResumeTiming();

        const auto start = std::chrono::steady_clock::now();
        form->openImageFromFile(bigJpeg);
        QCoreApplication::processEvents(); // the picture is shown
        opening += secondsSince(start);

        state.PauseTiming();
        const double decodedKilobytes = 6000.0 * 4000 * 4 / 1024;
        peakRatio = std::max(peakRatio, (statusKilobytes("VmHWM:") - before) / decodedKilobytes);
        form.reset();
        djpeg += djpegToBmpSeconds(bigJpeg, workDir->filePath(QStringLiteral("djpeg.bmp")));
        state.ResumeTiming();
    }
    faults.report(state);
    state.counters["open_ms"] = opening * 1e3 / double(state.iterations());
    state.counters["djpeg_ms"] = djpeg * 1e3 / double(state.iterations());
    state.counters["x_djpeg"] = opening / djpeg;
    state.counters["peak_x_decoded"] = peakRatio;
}

// Redraws the window with 1000 measurements at the fitted zoom, each time
// after prepare, next to a plain scaled copy of the source at that zoom.
void redrawBenchmark(benchmark::State& state, const std::function<void(TForm1&, int)>& prepare)
{
    auto form = openedWindow(bigBmp);
    fillThousandMeasurements(form->session());
    form->bmpaktualisieren();
    const QImage& source = form->session().source();
    const QSize fitted = form->session().displaySize();
    double redraw = 0, copy = 0;
    int redraws = 0;
    const FaultCounter faults;
    for (auto _ : state) {
        state.PauseTiming();
        prepare(*form, redraws++);
        state.ResumeTiming();
        redraw += redrawSeconds(*form);
        const QSize shown = form->session().displaySize();
        const auto start = std::chrono::steady_clock::now();
        const QImage plain = source.scaled(shown, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        benchmark::DoNotOptimize(plain.constBits());
        copy += secondsSince(start);
    }
    faults.report(state);
    state.counters["zoom"] = double(fitted.width()) * 100 / source.width();
    state.counters["redraw_ms"] = redraw * 1e3 / double(state.iterations());
    state.counters["scaled_copy_ms"] = copy * 1e3 / double(state.iterations());
    state.counters["x_scaled_copy"] = redraw / copy;
}

// Nothing changed since the last redraw.
void BM_RedrawThousandMeasurementsAgainstScaledCopy(benchmark::State& state)
{
    redrawBenchmark(state, [](TForm1&, int) {});
}

// The user has just measured one more segment.
void BM_RedrawAfterAddingAMeasurement(benchmark::State& state)
{
    redrawBenchmark(state, [](TForm1& form, int redraws) {
        addSegment(form.session().table, { 100 + redraws * 10, 300 }, { 400 + redraws * 10, 500 });
    });
}

// Every other redraw is at one percent more: the picture is scaled and every
// measurement drawn afresh, as after moving the zoom slider.
void BM_RedrawAfterZoomChange(benchmark::State& state)
{
    redrawBenchmark(state, [](TForm1& form, int redraws) {
        auto* track = form.findChild<QSlider*>(QStringLiteral("track"));
        const QSignalBlocker noRedraw(track);
        track->setValue(track->value() + (redraws % 2 == 0 ? 1 : -1));
    });
}

// A segment is open at 100 %; the pointer goes back and forth, and every
// eighth move is the first one after a redraw.
double moveSeconds(TForm1& form, int moves, bool afterRedraw)
{
    if (!form.session().tools.segmentOpen)
        QMetaObject::invokeMethod(&form, "Image1MouseDown", Q_ARG(int, 20), Q_ARG(int, 20));
    double total = 0;
    for (int i = 0; i < moves; ++i) {
        if (afterRedraw)
            form.bmpaktualisieren();
        const int x = 100 + (i % 2) * 250;
        const auto start = std::chrono::steady_clock::now();
        form.Image1MouseMove(x, 300);
        total += secondsSince(start);
    }
    return total / moves;
}

void moveBenchmark(benchmark::State& state, bool afterRedraw)
{
    auto big = openedWindow(bigBmp);
    fillThousandMeasurements(big->session());
    QMetaObject::invokeMethod(big.get(), "ansicht100vhClick");
    auto small = openedWindow(smallBmp);
    fillThousandMeasurements(small->session());
    QMetaObject::invokeMethod(small.get(), "ansicht100vhClick");
    const int moves = afterRedraw ? 5 : 200;
    double bigMove = 0, smallMove = 0;
    const FaultCounter faults;
    for (auto _ : state) {
        bigMove += moveSeconds(*big, moves, afterRedraw);
        smallMove += moveSeconds(*small, moves, afterRedraw);
    }
    faults.report(state);
    state.counters["move_6000x4000_us"] = bigMove * 1e6 / double(state.iterations());
    state.counters["move_600x400_us"] = smallMove * 1e6 / double(state.iterations());
    state.counters["x_small"] = bigMove / smallMove;
}

void BM_PointerMove(benchmark::State& state)
{
    moveBenchmark(state, false);
}
void BM_FirstPointerMoveAfterRedraw(benchmark::State& state)
{
    moveBenchmark(state, true);
}

BENCHMARK(BM_OpenJpegAgainstDjpeg)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RedrawThousandMeasurementsAgainstScaledCopy)
    ->Iterations(50)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RedrawAfterAddingAMeasurement)->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RedrawAfterZoomChange)->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PointerMove)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstPointerMoveAfterRedraw)->Iterations(2)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runWindowBenchmarks(argc, argv, [](QTemporaryDir& dir) {
        workDir = &dir;
        bigJpeg = dir.filePath(QStringLiteral("big.jpg"));
        bigBmp = dir.filePath(QStringLiteral("big.bmp"));
        smallBmp = dir.filePath(QStringLiteral("small.bmp"));
        const QImage big = syntheticPicture(6000, 4000);
        encodeJpeg(bigJpeg, big, 90);
        big.save(bigBmp, "BMP");
        syntheticPicture(600, 400).save(smallBmp, "BMP");
    });
}
