// The memory that 1000 measurements of every kind cost the real main window
// on a 6000 x 4000 picture, drawn at the fitted zoom and at 100 %: the peak
// and the resident size of a child that holds them, over the same child with
// no measurements (one child process each, the median of five). The floor is
// the child without measurements, so the picture and the window drop out;
// x_empty is the peak with measurements over the peak without.
#include "app/handlerguard.h"
#include "app/tform1.h"
#include "bench/benchsupport.h"

#include <QApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
#include <vector>

using namespace mensorix;
using namespace mensorix::bench;

namespace {

QString bigBmp;

void settle()
{
    for (int round = 0; round < 3; ++round) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

struct Footprint {
    qint64 peak = -1;
    qint64 resident = -1;
};

// Peak and resident kB of a child that opens the picture, with or without
// the measurements, and draws it fitted and at 100 %.
Footprint childFootprint(bool withMeasurements)
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(),
        { QStringLiteral("--memory-child"), bigBmp,
            withMeasurements ? QStringLiteral("1000") : QStringLiteral("0") });
    if (!child.waitForFinished(600000) || child.exitCode() != 0)
        return {};
    const QList<QByteArray> fields = child.readAllStandardOutput().trimmed().split(' ');
    if (fields.size() != 2)
        return {};
    return { fields[0].toLongLong(), fields[1].toLongLong() };
}

qint64 median(std::vector<qint64> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void BM_MemoryOfThousandMeasurements(benchmark::State& state)
{
    std::vector<qint64> peaks, emptyPeaks, residents, emptyResidents;
    for (auto _ : state) {
        for (int child = 0; child < 5; ++child) {
            const Footprint with = childFootprint(true);
            const Footprint without = childFootprint(false);
            peaks.push_back(with.peak);
            residents.push_back(with.resident);
            emptyPeaks.push_back(without.peak);
            emptyResidents.push_back(without.resident);
        }
    }
    const qint64 peak = median(peaks), emptyPeak = median(emptyPeaks);
    const qint64 resident = median(residents), emptyResident = median(emptyResidents);
    state.counters["peak_MB"] = peak / 1024.0;
    state.counters["peak_empty_MB"] = emptyPeak / 1024.0;
    state.counters["measurements_peak_MB"] = (peak - emptyPeak) / 1024.0;
    state.counters["measurements_resident_MB"] = (resident - emptyResident) / 1024.0;
    state.counters["x_empty"] = double(peak) / double(emptyPeak);
}

int memoryChild(const QString& picture, bool withMeasurements)
{
    const QTemporaryDir programFolder;
    auto form = std::make_unique<TForm1>(programFolder.path());
    form->resize(1200, 900);
    form->show();
    form->openImageFromFile(picture);
    settle();
    if (withMeasurements)
        fillThousandMeasurements(form->session());
    form->bmpaktualisieren();
    settle();
    QMetaObject::invokeMethod(form.get(), "ansicht100vhClick");
    form->bmpaktualisieren();
    settle();
    const qint64 peak = statusKilobytes("VmHWM:");
    const qint64 resident = statusKilobytes("VmRSS:");
    if (peak < 0 || resident < 0)
        return 1;
    std::printf("%lld %lld\n", peak, resident);
    return 0;
}

BENCHMARK(BM_MemoryOfThousandMeasurements)->Iterations(1)->Unit(benchmark::kMillisecond);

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
    if (argc == 4 && qstrcmp(argv[1], "--memory-child") == 0)
        return memoryChild(QString::fromLocal8Bit(argv[2]), qstrcmp(argv[3], "0") != 0);

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    QTemporaryDir dir;
    bigBmp = dir.filePath(QStringLiteral("big.bmp"));
    syntheticPicture(6000, 4000).save(bigBmp, "BMP");
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
