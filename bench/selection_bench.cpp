// The selection tool through the real main window, each timed next to a
// floor measured in the same run:
//   the hit test among 1000 measurements on 6000 x 4000   vs  a pointer move
//     that redraws the rubber band (target: at most 1/10)
//   a pointer move of a drag of one measurement among 1000 at the fitted
//     zoom  vs  a plain scaled copy of the view (target: at most 3 ×)
#include "app/handlerguard.h"
#include "app/tform1.h"
#include "bench/benchsupport.h"
#include "model/arithmetic.h"
#include "model/measurementkind.h"
#include "tools/hittest.h"

#include <QAction>
#include <QApplication>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

using namespace mensorix;
using namespace mensorix::bench;

namespace {

QTemporaryDir* workDir = nullptr;
QString bigBmp;

std::unique_ptr<TForm1> windowWithThousand(bool fullSize)
{
    auto form = std::make_unique<TForm1>(workDir->path());
    form->resize(1200, 900);
    form->show();
    form->openImageFromFile(bigBmp);
    fillThousandMeasurements(form->session());
    if (fullSize)
        QMetaObject::invokeMethod(form.get(), "ansicht100vhClick");
    form->bmpaktualisieren();
    QCoreApplication::processEvents();
    return form;
}

MeasurementStyle styleOf(TForm1& form)
{
    const QFont font = canvasDefaultFont();
    return { 2, form.session().currentUnit(), form.session().renderer.passStart().font, font,
        font };
}

void BM_HitTestAgainstRubberBandMove(benchmark::State& state)
{
    auto form = windowWithThousand(true);
    Session& session = form->session();
    const MeasurementStyle style = styleOf(*form);
    const double ratio
        = tableToDisplayRatio(session.displaySize().width(), session.referenceWidth());
    QRandomGenerator random(11);
    std::vector<QPoint> probes;
    for (int k = 0; k < 1000; ++k)
        probes.emplace_back(random.bounded(6000), random.bounded(4000));
    // A segment open for the rubber band.
    QMetaObject::invokeMethod(form.get(), "Image1MouseDown", Q_ARG(int, 20), Q_ARG(int, 20));
    const auto startMargins = std::chrono::steady_clock::now();
    const std::vector<int> margins
        = measurementMargins(session.table.measurements(session.numbers), style);
    const double marginSeconds = secondsSince(startMargins);
    double hitting = 0, rubberBand = 0;
    int hits = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        const MeasurementList& list = session.table.measurements(session.numbers);
        for (const QPoint& probe : probes)
            hits += hitMeasurement(list, style, ratio, probe, kGrabTolerance, &margins).has_value();
        hitting += secondsSince(start) / double(probes.size());
        start = std::chrono::steady_clock::now();
        for (int i = 0; i < 200; ++i)
            form->Image1MouseMove(100 + (i % 2) * 250, 300);
        rubberBand += secondsSince(start) / 200;
    }
    const double n = double(state.iterations());
    state.counters["hit_test_us"] = hitting * 1e6 / n;
    state.counters["rubber_band_move_us"] = rubberBand * 1e6 / n;
    state.counters["x_rubber_band"] = hitting / rubberBand;
    state.counters["hits_of_1000"] = double(hits) / n;
    // Once per table revision, not per move.
    state.counters["margins_once_us"] = marginSeconds * 1e6;
}

void BM_DragOneOfThousandAgainstScaledCopy(benchmark::State& state)
{
    auto form = windowWithThousand(false);
    Session& session = form->session();
    form->findChild<QAction*>(QStringLiteral("auswahl"))->trigger();
    const double ratio
        = tableToDisplayRatio(session.displaySize().width(), session.referenceWidth());
    // A separate segment in the middle of the table, grabbed at its start.
    const auto& all = session.table.measurements(session.numbers).measurements();
    QPoint grab;
    for (size_t k = all.size() / 2; k < all.size(); ++k) {
        if (all[k].kindText() == kindSeparateSegment) {
            grab = QPoint(toDisplayPosition(all[k].points[0].x(), ratio),
                toDisplayPosition(all[k].points[0].y(), ratio));
            break;
        }
    }
    QMetaObject::invokeMethod(
        form.get(), "Image1MouseDown", Q_ARG(int, grab.x()), Q_ARG(int, grab.y()));
    const QImage& source = session.source();
    const QSize shown = session.displaySize();
    double drag = 0, copy = 0;
    int moves = 0;
    for (auto _ : state) {
        ++moves;
        auto start = std::chrono::steady_clock::now();
        form->Image1MouseMove(grab.x() + (moves % 2 ? 7 : -7), grab.y() + 5);
        drag += secondsSince(start);
        start = std::chrono::steady_clock::now();
        const QImage plain = source.scaled(shown, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        benchmark::DoNotOptimize(plain.constBits());
        copy += secondsSince(start);
    }
    QMetaObject::invokeMethod(
        form.get(), "Image1MouseUp", Q_ARG(int, grab.x()), Q_ARG(int, grab.y()));
    const double n = double(state.iterations());
    state.counters["zoom"] = double(shown.width()) * 100 / source.width();
    state.counters["drag_move_ms"] = drag * 1e3 / n;
    state.counters["scaled_copy_ms"] = copy * 1e3 / n;
    state.counters["x_scaled_copy"] = drag / copy;
}

BENCHMARK(BM_HitTestAgainstRubberBandMove)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DragOneOfThousandAgainstScaledCopy)->Iterations(40)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    setMessagePresenter([](QWidget*, const QString& text) {
        std::fprintf(stderr, "message: %s\n", qPrintable(text));
    });
    QTemporaryDir dir;
    workDir = &dir;
    bigBmp = dir.filePath(QStringLiteral("big.bmp"));
    syntheticPicture(6000, 4000).save(bigBmp, "BMP");
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
