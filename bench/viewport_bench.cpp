// Zooming and scrolling large pictures through the real main window, each
// timed next to a floor measured in the same run:
//   a zoom change 100 -> 200 and 100 -> 500 on 6000 x 4000 with 1000
//   measurements, until painted, the first one (cold) and those after
//                                 vs  the same on 600 x 400 (x_small)
//                                 vs  a plain nearest-pixel scaled copy of
//                                     the window's region (x_scaled_copy)
//                                     and the view drawn anew at the zoom,
//                                     without the window's own controls, and
//                                     those controls repainted alone
//   a scroll step at 500 %        vs  that scaled copy
//   peak memory of the program opened on the 6000 x 4000 JPEG and zoomed to
//   500 %, over its footprint with a tiny picture, against the decoded
//   picture's size (peak_x_decoded; one child process each)
#include "app/handlerguard.h"
#include "app/imagecontrol.h"
#include "app/tform1.h"
#include "bench/benchsupport.h"
#include "bench/windowsupport.h"
#include "files/jpegcodec.h"
#include "model/measurementkind.h"

#include <QApplication>
#include <QProcess>
#include <QRandomGenerator>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSlider>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

using namespace mensorix;
using namespace mensorix::bench;

namespace {

QTemporaryDir* workDir = nullptr;
QString bigJpeg;
QString bigBmp;
QString smallBmp;
QString tinyBmp;

std::unique_ptr<TForm1> openedWindow(const QString& image)
{
    // The view then shows a region of 935 x 768, the window size the targets name.
    auto form = shownWindow(workDir->path(), image, QSize(1132, 873));
    QCoreApplication::processEvents();
    return form;
}

QSlider* zoomSlider(TForm1& form)
{
    return form.findChild<QSlider*>(QStringLiteral("track"));
}

QScrollArea* scroller(TForm1& form)
{
    return form.findChild<QScrollArea*>(QStringLiteral("scroller"));
}

// Runs the events until nothing is left over: a change's layout posts the
// scroll bars' repaint for a later round, which belongs to the change and
// must not land in the next timing (of this window or the other one).
void settle()
{
    for (int round = 0; round < 3; ++round) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

// The floor: the window's region of the picture at the zoom, scaled from the
// source by the nearest pixel into new memory. The fastest of three: whether
// the allocator hands out pages never touched before (each a fault to the
// kernel) depends on what was freed before, and those faults are not the
// copy's work.
double scaledCopySeconds(const QImage& source, QSize region, int zoom)
{
    const QRect from(source.width() / 3, source.height() / 3,
        std::max(1, region.width() * 100 / zoom), std::max(1, region.height() * 100 / zoom));
    double fastest = 0;
    for (int attempt = 0; attempt < 3; ++attempt) {
        const auto start = std::chrono::steady_clock::now();
        const QImage scaled
            = source.copy(from).scaled(region, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        benchmark::DoNotOptimize(scaled.constBits());
        const double seconds = secondsSince(start);
        fastest = attempt == 0 ? seconds : std::min(fastest, seconds);
    }
    return fastest;
}

// From 100 % to the zoom as the slider does it, the view scrolled to the
// middle of the picture before, until the window has painted the new view.
double zoomSeconds(TForm1& form, int zoom)
{
    QSlider* track = zoomSlider(form);
    track->setValue(100);
    QScrollBar* horizontal = scroller(form)->horizontalScrollBar();
    QScrollBar* vertical = scroller(form)->verticalScrollBar();
    horizontal->setValue(horizontal->maximum() / 2);
    vertical->setValue(vertical->maximum() / 2);
    settle();
    const auto start = std::chrono::steady_clock::now();
    track->setValue(zoom);
    settle();
    return secondsSince(start);
}

// The view drawn anew where the zoom change left it, as a zoom change draws
// it, until painted: what the picture costs of a zoom change, without the
// window's own controls (scroll bars, zoom caption) that the change repaints
// as well. Not through the redraw command: that one also keeps the
// measurements for recovery, a write that would land in a later timing.
double viewRedrawSeconds(TForm1& form)
{
    const auto start = std::chrono::steady_clock::now();
    form.trackChange();
    settle();
    return secondsSince(start);
}

// What the window's own controls that a zoom change repaints (both scroll
// bars, the zoom slider and its caption) cost to paint, with no picture
// work at all.
double controlsRepaintSeconds(TForm1& form)
{
    QScrollArea* area = scroller(form);
    const auto start = std::chrono::steady_clock::now();
    area->horizontalScrollBar()->update();
    area->verticalScrollBar()->update();
    form.findChild<QWidget*>(QStringLiteral("GroupBox1"))->update();
    settle();
    return secondsSince(start);
}

// The first change to a zoom finds nothing of it kept (where measurements
// reach, their drawings); the ones after are what going back and forth
// between zooms costs. The very first also warms caches that last the whole
// session (fonts, texts), so changes to other zooms never visited before
// are timed as well.
void BM_ZoomChange(benchmark::State& state)
{
    const int zoom = int(state.range(0));
    auto big = openedWindow(bigBmp);
    fillThousandMeasurements(big->session());
    big->bmpaktualisieren();
    auto small = openedWindow(smallBmp);
    fillThousandMeasurements(small->session());
    small->bmpaktualisieren();
    double bigZoom = 0, smallZoom = 0, copy = 0, viewRedraw = 0, controls = 0, newZoom = 0;
    double firstBig = 0, firstSmall = 0;
    int changes = 0;
    QSize region;
    for (auto _ : state) {
        const double bigSeconds = zoomSeconds(*big, zoom);
        const double smallSeconds = zoomSeconds(*small, zoom);
        region = big->findChild<ImageControl*>(QStringLiteral("Image1"))->visibleArea().size();
        if (changes++ == 0) {
            firstBig = bigSeconds;
            firstSmall = smallSeconds;
            continue;
        }
        bigZoom += bigSeconds;
        smallZoom += smallSeconds;
        copy += scaledCopySeconds(big->session().source(), region, zoom);
        viewRedraw += viewRedrawSeconds(*big);
        controls += controlsRepaintSeconds(*big);
        // A zoom never visited before, next to the one measured.
        newZoom += zoomSeconds(*big, zoom - changes);
    }
    const double n = double(changes - 1);
    const double copyMean = copy / n;
    state.counters["view_w"] = region.width();
    state.counters["view_h"] = region.height();
    state.counters["zoom_6000x4000_ms"] = bigZoom * 1e3 / n;
    state.counters["zoom_600x400_ms"] = smallZoom * 1e3 / n;
    state.counters["scaled_copy_ms"] = copyMean * 1e3;
    state.counters["x_small"] = bigZoom / smallZoom;
    state.counters["x_scaled_copy"] = bigZoom / n / copyMean;
    state.counters["view_redraw_ms"] = viewRedraw * 1e3 / n;
    state.counters["view_redraw_x_scaled_copy"] = viewRedraw / n / copyMean;
    state.counters["controls_repaint_ms"] = controls * 1e3 / n;
    state.counters["controls_repaint_x_scaled_copy"] = controls / n / copyMean;
    state.counters["new_zoom_6000x4000_ms"] = newZoom * 1e3 / n;
    state.counters["new_zoom_x_scaled_copy"] = newZoom / n / copyMean;
    state.counters["first_6000x4000_ms"] = firstBig * 1e3;
    state.counters["first_600x400_ms"] = firstSmall * 1e3;
    state.counters["first_x_small"] = firstBig / firstSmall;
    state.counters["first_x_scaled_copy"] = firstBig / copyMean;
}

// One step of the scroll bar's arrow at 500 %, until painted.
void BM_ScrollStepAt500(benchmark::State& state)
{
    auto big = openedWindow(bigBmp);
    fillThousandMeasurements(big->session());
    zoomSlider(*big)->setValue(500);
    QScrollBar* horizontal = scroller(*big)->horizontalScrollBar();
    QScrollBar* vertical = scroller(*big)->verticalScrollBar();
    horizontal->setValue(horizontal->maximum() / 3);
    vertical->setValue(vertical->maximum() / 3);
    settle();
    double scroll = 0, copy = 0;
    int steps = 0;
    QSize region;
    for (auto _ : state) {
        QScrollBar* bar = steps % 2 == 0 ? vertical : horizontal;
        const auto start = std::chrono::steady_clock::now();
        bar->triggerAction(steps++ % 4 < 2 ? QAbstractSlider::SliderSingleStepAdd
                                           : QAbstractSlider::SliderSingleStepSub);
        settle();
        scroll += secondsSince(start);
        region = big->findChild<ImageControl*>(QStringLiteral("Image1"))->visibleArea().size();
        copy += scaledCopySeconds(big->session().source(), region, 500);
    }
    const double n = double(state.iterations());
    state.counters["step_px"] = vertical->singleStep();
    state.counters["scroll_ms"] = scroll * 1e3 / n;
    state.counters["scaled_copy_ms"] = copy * 1e3 / n;
    state.counters["x_scaled_copy"] = scroll / copy;
}

// The peak memory in kB of a child that opens the picture and zooms to 500 %.
qint64 childPeakKilobytes(const QString& picture)
{
    QProcess child;
    child.start(
        QCoreApplication::applicationFilePath(), { QStringLiteral("--peak-child"), picture });
    if (!child.waitForFinished(600000) || child.exitCode() != 0)
        return -1;
    return child.readAllStandardOutput().trimmed().toLongLong();
}

void BM_PeakMemoryZoomedTo500(benchmark::State& state)
{
    qint64 big = 0, tiny = 0;
    for (auto _ : state) {
        big = childPeakKilobytes(bigJpeg);
        tiny = childPeakKilobytes(tinyBmp);
    }
    const double decodedKilobytes = 6000.0 * 4000 * 4 / 1024;
    state.counters["peak_6000x4000_MB"] = big / 1024.0;
    state.counters["peak_tiny_MB"] = tiny / 1024.0;
    state.counters["peak_x_decoded"] = (big - tiny) / decodedKilobytes;
}

int peakChild(const QString& picture)
{
    {
        auto form = openedWindow(picture);
        zoomSlider(*form)->setValue(500);
        settle();
    }
    const qint64 peak = statusKilobytes("VmHWM:");
    if (peak < 0)
        return 1;
    std::printf("%lld\n", peak);
    return 0;
}

BENCHMARK(BM_ZoomChange)->Arg(200)->Arg(500)->Iterations(11)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScrollStepAt500)->Iterations(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PeakMemoryZoomedTo500)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    // Errors would wait for a click in a message box.
    setMessagePresenter([](QWidget*, const QString& text) {
        std::fprintf(stderr, "message: %s\n", qPrintable(text));
    });
    QTemporaryDir dir;
    workDir = &dir;
    if (argc == 3 && qstrcmp(argv[1], "--peak-child") == 0)
        return peakChild(QString::fromLocal8Bit(argv[2]));

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    bigJpeg = dir.filePath(QStringLiteral("big.jpg"));
    bigBmp = dir.filePath(QStringLiteral("big.bmp"));
    smallBmp = dir.filePath(QStringLiteral("small.bmp"));
    tinyBmp = dir.filePath(QStringLiteral("tiny.bmp"));
    const QImage big = syntheticPicture(6000, 4000);
    encodeJpeg(bigJpeg, big, 90);
    big.save(bigBmp, "BMP");
    syntheticPicture(600, 400).save(smallBmp, "BMP");
    syntheticPicture(8, 8).save(tinyBmp, "BMP");

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
