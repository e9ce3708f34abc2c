// Saving the measured image of a 6000 x 4000 picture, each figure next to a
// floor measured in the same run:
//   BMP at 200 %, in bands            vs  a full composition pass, then the save,
//                                     and vs  the save of a bitmap composed before
//   peak memory of a save at 500 %    vs  the process before the save
#include "bench/benchsupport.h"
#include "model/measurementkind.h"
#include "model/measurementtable.h"
#include "model/numbertext.h"
#include "output/measuredimage.h"
#include "output/measuredimagebands.h"
#include "render/composition.h"
#include "support/referencerendering.h"

#include <QGuiApplication>
#include <QRandomGenerator>
#include <QStringList>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>

using namespace mensorix;
using namespace mensorix::bench;

namespace {

QTemporaryDir* workDir = nullptr;
QImage source;
MeasurementTable table;
const NumberTexts numbers { QLatin1Char(',') };
RenderInputs inputs;
// Means of the floors, for the ratios.
double todaySeconds = 0;
double writeOnlySeconds = 0;

// 200 measurements of every kind spread over the picture on a calibrated
// reference, and a scale bar.
void fillTable()
{
    const int width = source.width();
    const int height = source.height();
    inputs.unit = QStringLiteral("µm");
    inputs.referenceWidth = width;
    inputs.scaleBarText = QStringLiteral("100");
    inputs.measurementColor = QColor(0, 0, 255);
    QList<QStringList> rows
        = { { kindReference, "0", "0", QString::number(width), "0", "", "600" } };
    QRandomGenerator random(11);
    const QString kinds[] = { kindSeparateSegment, kindArrow, kindAngle, kindPolygonArea,
        kindConnectedSegments, kindRoundArea, kindText };
    for (int measurement = 0; measurement < 200; ++measurement) {
        const QString& kind = kinds[measurement % 7];
        const int centreX = random.bounded(width);
        const int centreY = random.bounded(height);
        auto x = [&] { return QString::number(centreX + random.bounded(-300, 300)); };
        auto y = [&] { return QString::number(centreY + random.bounded(-300, 300)); };
        if (kind == kindText) {
            rows.append({ kind, x(), y(), QStringLiteral("Probe %1\nZeile 2").arg(measurement) });
        } else if (kind == kindPolygonArea || kind == kindRoundArea) {
            rows.append({ kind, x(), y() });
            for (int corner = 0; corner < (kind == kindRoundArea ? 30 : 4); ++corner)
                rows.append({ "", x(), y() });
        } else if (kind == kindAngle) {
            const QString vertexX = x(), vertexY = y();
            rows.append({ kind, x(), y(), vertexX, vertexY });
            rows.append({ "", vertexX, vertexY, x(), y(), "", "123,45° " });
        } else {
            rows.append({ kind, x(), y(), x(), y() });
        }
    }
    rows.append(QStringList());
    table.setRows(int(rows.size()) + 1);
    for (int row = 0; row < rows.size(); ++row)
        for (int column = 0; column < rows[row].size(); ++column)
            table.setCell(column, row + 1, rows[row][column]);
}

QString chosenName()
{
    return workDir->filePath(QStringLiteral("Messbild"));
}

// Today: the window redrew its display bitmap of the whole size (drawn at
// this zoom before, so the scaled picture and the measurements' pixels were
// reused) and saved it.
void BM_SaveBmp200FullPass(benchmark::State& state)
{
    inputs.zoomPercent = 200;
    DisplayBitmap display;
    // Kept as the window kept what it was handed; the next pass reuses its memory.
    QImage shown;
    const auto show = [&shown](const QImage& picture) { shown = picture; };
    composeMeasuredImage(source, display, table, numbers, inputs, show);
    double total = 0;
    const FaultCounter faults;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        composeMeasuredImage(source, display, table, numbers, inputs, show);
        saveMeasuredImage(shown, chosenName(), ImageFileType::Bitmap);
        const double seconds = secondsSince(start);
        state.SetIterationTime(seconds);
        total += seconds;
    }
    faults.report(state);
    recordMean(state, total, &todaySeconds);
}

// Only the save of a display bitmap composed before, as the window did while
// it held the whole picture anyway.
void BM_SaveBmp200WriteOnly(benchmark::State& state)
{
    inputs.zoomPercent = 200;
    DisplayBitmap display;
    QImage composed;
    composeMeasuredImage(source, display, table, numbers, inputs,
        [&composed](const QImage& picture) { composed = picture; });
    double total = 0;
    const FaultCounter faults;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        saveMeasuredImage(composed, chosenName(), ImageFileType::Bitmap);
        const double seconds = secondsSince(start);
        state.SetIterationTime(seconds);
        total += seconds;
    }
    faults.report(state);
    recordMean(state, total, &writeOnlySeconds);
}

void BM_SaveBmp200InBands(benchmark::State& state)
{
    inputs.zoomPercent = 200;
    double total = 0;
    const FaultCounter faults;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        saveMeasuredImageInBands(source, table, numbers, inputs, CanvasState {}, chosenName(),
            ImageFileType::Bitmap, [](int, int) { return true; });
        const double seconds = secondsSince(start);
        state.SetIterationTime(seconds);
        total += seconds;
    }
    faults.report(state);
    double banded = 0;
    recordMean(state, total, &banded);
    if (todaySeconds > 0)
        state.counters["x_full_pass"] = banded / todaySeconds;
    if (writeOnlySeconds > 0)
        state.counters["x_write_only"] = banded / writeOnlySeconds;
}

// The peak of the resident memory while saving at 500 % (30000 x 20000, a
// 1.8 GB BMP), over what the process held before, the source included.
// The high-water mark is reset before each save, so it is the save's alone.
void BM_SaveBmp500InBandsPeakMemory(benchmark::State& state)
{
    // A program that shows the picture has drawn its labels already: the
    // fonts and the drawing code are loaded before the save is measured.
    inputs.zoomPercent = 10;
    saveMeasuredImageInBands(source, table, numbers, inputs, CanvasState {}, chosenName(),
        ImageFileType::Bitmap, [](int, int) { return true; });
    inputs.zoomPercent = 500;
    constexpr double kMiB = 1024.0 * 1024.0;
    double peakOverBefore = 0;
    const FaultCounter faults;
    for (auto _ : state) {
        const qint64 before = statusKilobytes("VmRSS:");
        if (!resetPeakMemory()) {
            state.SkipWithError("cannot reset the peak memory");
            return;
        }
        saveMeasuredImageInBands(source, table, numbers, inputs, CanvasState {}, chosenName(),
            ImageFileType::Bitmap, [](int, int) { return true; });
        peakOverBefore
            = std::max(peakOverBefore, (statusKilobytes("VmHWM:") - before) * 1024.0 / kMiB);
    }
    faults.report(state);
    const double bandMiB = measuredImageBandRows(30000) * 30000 * 4 / kMiB;
    state.counters["peak_over_before_MB"] = peakOverBefore;
    state.counters["band_MB"] = bandMiB;
    state.counters["x_band"] = peakOverBefore / bandMiB;
    state.counters["source_MB"] = double(source.sizeInBytes()) / kMiB;
}

// First, before the other saves have left memory behind in the allocator.
BENCHMARK(BM_SaveBmp500InBandsPeakMemory)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_SaveBmp200FullPass)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveBmp200WriteOnly)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveBmp200InBands)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    // The labels need the font database.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);

    QTemporaryDir dir;
    if (!dir.isValid()) {
        std::fprintf(stderr, "no temporary folder\n");
        return 1;
    }
    workDir = &dir;
    source = syntheticPicture(6000, 4000);
    fillTable();
    table.recompute(numbers);

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
