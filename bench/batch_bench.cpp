#include "batch/batchrun.h"
#include "batch/terminalbatch.h"
#include "bench/benchsupport.h"
#include "files/jpegcodec.h"
#include "model/errors.h"
#include "model/numbertext.h"
#include "session/session.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>

using namespace mensorix;
using namespace mensorix::bench;

namespace {

constexpr int imageCount = 20;
const QString scaleName = QStringLiteral("Objektiv 10x");

// Filled by main before the benchmarks start; a benchmark function receives nothing but its state,
// so the paths reach it this way.
QStringList jpegs;
QString programDirectory;
QString djpegDirectory;
// These stay 0 when a benchmark is filtered out on the command line, and every ratio is skipped
// then instead of dividing by 0.
double djpegSeconds = 0; // per run of all images, for the ratio
double batchSeconds = 0;
double terminalSeconds = 0;
QString terminalDirectory;

// Faults per run and per picture.
void reportFaults(benchmark::State& state, const FaultCounter& faults)
{
    faults.report(state);
    if (state.iterations() > 0)
        state.counters["faults_per_picture"]
            = double(faults.faults()) / double(state.iterations()) / imageCount;
}

void BM_DjpegToBmp20(benchmark::State& state)
{
    double total = 0;
    const FaultCounter faults;
    for (auto _ : state) {
        double seconds = 0;
        for (int n = 0; n < jpegs.size(); ++n) {
            const double one = djpegToBmpSeconds(
                jpegs[n], QDir(djpegDirectory).filePath(QStringLiteral("out%1.bmp").arg(n)));
            if (one < 0) {
                state.SkipWithError("djpeg missing or failed");
                return;
            }
            seconds += one;
        }
        state.SetIterationTime(seconds);
        total += seconds;
    }
    recordMean(state, total, &djpegSeconds);
    reportFaults(state, faults);
}

// Every image goes through tmp.bmp and out as tmpN.bmp, as the window's run does.
void BM_RunBatch20(benchmark::State& state)
{
    Session session(programDirectory, NumberTexts(QLatin1Char(',')));
    session.scales.setLines({ scaleName, QStringLiteral("1000"), QStringLiteral("µm") });
    double total = 0;
    const FaultCounter faults;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        try {
            runBatch(session, jpegs, scaleName, QStringLiteral("100"), {}, {});
        } catch (const Error& error) {
            state.SkipWithError(error.what());
            return;
        }
        const double seconds = secondsSince(start);
        state.SetIterationTime(seconds);
        total += seconds;
    }
    recordMean(state, total, &batchSeconds);
    reportFaults(state, faults);
    if (djpegSeconds > 0)
        state.counters["x_djpeg"] = batchSeconds / djpegSeconds;
}

// The same images on all cores, as mensorix --batch runs them; the goal is at
// most 0.7 of the window's run.
void BM_TerminalBatch20(benchmark::State& state)
{
    const TerminalBatchJob job { { scaleName, QStringLiteral("1000"), QStringLiteral("µm") },
        scaleName, QStringLiteral("100"), terminalDirectory, jpegs };
    double total = 0;
    const FaultCounter faults;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (runTerminalBatch(job, NumberTexts(QLatin1Char(',')), {}) != 0) {
            state.SkipWithError("terminal batch failed");
            return;
        }
        const double seconds = secondsSince(start);
        state.SetIterationTime(seconds);
        total += seconds;
    }
    recordMean(state, total, &terminalSeconds);
    reportFaults(state, faults);
    if (batchSeconds > 0)
        state.counters["x_window"] = terminalSeconds / batchSeconds;
}

// The registration order is the running order that the ratios rely on. Manual time makes the
// library use the values given to SetIterationTime, and one iteration covers all the pictures.
BENCHMARK(BM_DjpegToBmp20)->Iterations(2)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RunBatch20)->Iterations(2)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TerminalBatch20)->Iterations(2)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Takes the library's own options out of argv, so whatever is left after it is unknown and
    // stops the program.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    // The scale bar's label needs the font database.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The platform is chosen during construction, so QT_QPA_PLATFORM has to be set before this
    // line; a value set by the user is kept.
    QGuiApplication application(argc, argv);

    // Removes the folder with all pictures and results when main returns, so it must outlive the
    // benchmark runs.
    QTemporaryDir dir;
    if (!dir.isValid()) {
        std::fprintf(stderr, "no temporary folder\n");
        return 1;
    }
    programDirectory = dir.filePath(QStringLiteral("program"));
    djpegDirectory = dir.filePath(QStringLiteral("djpeg"));
    terminalDirectory = dir.filePath(QStringLiteral("terminal"));
    // Needed before the run: runTerminalBatch does not create its output directory and returns 2
    // when it is missing.
    QDir().mkpath(terminalDirectory);
    QDir().mkpath(programDirectory);
    QDir().mkpath(djpegDirectory);

    // Encoding is the slow part of the set-up; the copies decode the same.
    const QString first = dir.filePath(QStringLiteral("image00.jpg"));
    encodeJpeg(first, syntheticPicture(6000, 4000), 90);
    jpegs << first;
    for (int n = 1; n < imageCount; ++n) {
        // Pads the number to two digits, so n = 3 gives image03.jpg.
        const QString copy
            = dir.filePath(QStringLiteral("image%1.jpg").arg(n, 2, 10, QLatin1Char('0')));
        if (!QFile::copy(first, copy)) {
            std::fprintf(stderr, "cannot copy the test picture\n");
            return 1;
        }
        jpegs << copy;
    }
    std::printf("Test pictures: %d x 6000 x 4000, %lld bytes JPEG each (quality 90)\n", imageCount,
        static_cast<long long>(QFileInfo(first).size()));

    benchmark::RunSpecifiedBenchmarks();
    if (djpegSeconds > 0 && batchSeconds > 0) {
        std::printf("runBatch over %d images: %.0f ms, djpeg -bmp over the same: %.0f ms, "
                    "ratio %.2f\n",
            imageCount, batchSeconds * 1e3, djpegSeconds * 1e3, batchSeconds / djpegSeconds);
    }
    if (batchSeconds > 0 && terminalSeconds > 0) {
        std::printf("mensorix --batch over the same: %.0f ms, %.2f of the window's run "
                    "(goal: at most 0.70)\n",
            terminalSeconds * 1e3, terminalSeconds / batchSeconds);
    }
    benchmark::Shutdown();
    return 0;
}
