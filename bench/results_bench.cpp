// The results of 1000 area measurements of about 2,000 pixels each on a
// 6000 x 4000 picture, each timed next to a floor measured in the same run:
//   the results up to date after one change (through the window's panel)
//     vs  one redraw of the fitted view (target: at most 3 ×)
//   every result computed afresh (and the same on one core)  vs  ImageJ's
//     roiManager("Measure") of the same ROI set with every measurement, its
//     start-up left out (target: at most 0.5 ×; skipped without ImageJ, java
//     or xvfb-run)
#include "app/tform1.h"
#include "bench/benchsupport.h"
#include "bench/windowsupport.h"
#include "files/textfile.h"
#include "model/measurementkind.h"
#include "output/interchange.h"
#include "output/measurementshapes.h"
#include "output/resultstable.h"

#include <QAction>
#include <QDateTime>
#include <QDockWidget>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <memory>
#include <numbers>

using namespace mensorix;
using namespace mensorix::bench;

namespace {

QTemporaryDir* workDir = nullptr;
QString bigBmp;

using Row = std::array<QString, 7>;

// Half polygons of 16 corners, half freehand outlines of 40 points, of a
// radius of 25 pixels: about 1,960 pixels each.
MeasurementState thousandAreas()
{
    MeasurementState state;
    state.referenceWidth = 6000;
    state.unit = state.shownUnit = QStringLiteral("µm");
    state.column6Header = QStringLiteral("entspricht [µm]");
    state.scaleBarText = QStringLiteral("0");
    state.rows.append(Row { kindReference, "0", "0", "6000", "0", "6000", "600" });
    QRandomGenerator random(37);
    for (int k = 0; k < 1000; ++k) {
        const bool polygon = k % 2 == 0;
        const int corners = polygon ? 16 : 40;
        const int cx = 40 + int(random.bounded(5920)), cy = 40 + int(random.bounded(3920));
        for (int i = 0; i < corners; ++i) {
            const double a = 2 * std::numbers::pi * i / corners;
            const double r = 25 + (polygon ? 0.0 : random.bounded(3) - 1.0);
            Row row;
            row[0] = i == 0 ? (polygon ? kindPolygonArea : kindRoundArea) : QString();
            row[1] = QString::number(std::lround(cx + r * std::cos(a)));
            row[2] = QString::number(std::lround(cy + r * std::sin(a)));
            state.rows.append(row);
        }
    }
    state.rows.append(Row {});
    return state;
}

std::unique_ptr<TForm1> windowWithThousandAreas()
{
    auto form = shownWindow(workDir->path(), bigBmp);
    form->session().restoreMeasurementState(thousandAreas());
    form->ansichtseitenbreiteClick();
    QCoreApplication::processEvents();
    return form;
}

// Moves a corner of one of the areas in the middle by a pixel, back and forth.
void changeOne(Session& session, int step)
{
    const int row = session.table.rows() / 2;
    const int x = session.table.cell(X1, row).toInt();
    session.table.setCell(X1, row, QString::number(x + (step % 2 ? 1 : -1)));
}

void BM_ResultsAfterOneChangeAgainstRedraw(benchmark::State& state)
{
    auto form = windowWithThousandAreas();
    Session& session = form->session();
    auto* panel = form->findChild<QDockWidget*>(QStringLiteral("Messergebnisse"));
    QAction* show = form->findChild<QAction*>(QStringLiteral("Messergebnisse1"));
    // The floor: redraws with the panel closed, each after a change.
    panel->hide();
    double redraw = 0;
    int step = 0;
    for (int i = 0; i < 10; ++i) {
        changeOne(session, ++step);
        redraw += redrawSeconds(*form) / 10;
    }
    show->trigger();
    QCoreApplication::processEvents();
    // The same in the core, to count what is measured again.
    ResultsTable core;
    core.update(session.table, session.currentUnit(), session.numbers, session.measuringSamples());
    double update = 0, coreUpdate = 0;
    int measured = 0;
    for (auto _ : state) {
        changeOne(session, ++step);
        auto start = std::chrono::steady_clock::now();
        show->trigger();
        update += secondsSince(start);
        start = std::chrono::steady_clock::now();
        core.update(
            session.table, session.currentUnit(), session.numbers, session.measuringSamples());
        coreUpdate += secondsSince(start);
        measured += core.measuredLastTime();
    }
    const double n = double(state.iterations());
    state.counters["results_ms"] = update * 1e3 / n;
    state.counters["core_update_ms"] = coreUpdate * 1e3 / n;
    state.counters["measured_again"] = measured / n;
    state.counters["redraw_ms"] = redraw * 1e3;
    state.counters["x_redraw"] = update / n / redraw;
}

// ImageJ's time for roiManager("Measure") of the set, the fastest of five, in
// seconds; negative without ImageJ.
double imagejMeasureSeconds(const QString& picture, const QString& roiSet, double pixelSize)
{
    const QString jar = QStringLiteral("/usr/share/java/ij.jar");
    const QString java = QStringLiteral("/usr/bin/java");
    const QString xvfb = QStringLiteral("/usr/bin/xvfb-run");
    if (!QFileInfo::exists(jar) || !QFileInfo::exists(java) || !QFileInfo::exists(xvfb))
        return -1;
    const QString macro = workDir->filePath(QStringLiteral("measure.ijm"));
    const QString answer = workDir->filePath(QStringLiteral("imagej.txt"));
    QFile::remove(answer);
    // A running ImageJ, as its users have it: its -batch mode would print and
    // start the table again for every row.
    writeFileBytes(macro,
        "args = split(getArgument(), '|');\n"
        "setBatchMode(true);\n"
        "open(args[0]);\n"
        "setVoxelSize(parseFloat(args[2]), parseFloat(args[2]), 1, 'um');\n"
        "roiManager('Open', args[1]);\n"
        "run('Set Measurements...', 'area mean standard modal min centroid center perimeter "
        "bounding fit shape feret\\'s integrated median skewness kurtosis redirect=None "
        "decimal=9');\n"
        "best = 1e9;\n"
        "for (r = 0; r < 5; r++) {\n"
        "  run('Clear Results');\n"
        "  roiManager('Deselect');\n"
        "  t = getTime();\n"
        "  roiManager('Measure');\n"
        "  t = getTime() - t;\n"
        "  if (t < best) best = t;\n"
        "}\n"
        "File.saveString('measured ' + nResults + ' in ' + best + ' ms', args[3]);\n"
        "run('Quit');\n");
    QProcess imagej;
    imagej.setProcessChannelMode(QProcess::MergedChannels);
    imagej.start(xvfb,
        { QStringLiteral("-a"), java, QStringLiteral("-jar"), jar, QStringLiteral("-macro"), macro,
            picture + u'|' + roiSet + u'|' + QString::number(pixelSize, 'g', 17) + u'|' + answer });
    if (!imagej.waitForFinished(600000))
        return -1;
    const QString output = QFileInfo::exists(answer) ? QString::fromUtf8(readFileBytes(answer))
                                                     : QString::fromUtf8(imagej.readAll());
    const QRegularExpressionMatch found
        = QRegularExpression(QStringLiteral("measured (\\d+) in (\\d+) ms")).match(output);
    if (!found.hasMatch() || found.captured(1).toInt() != 1000) {
        std::fprintf(stderr, "ImageJ: %s\n", qPrintable(output));
        return -1;
    }
    return found.captured(2).toDouble() / 1000;
}

void BM_WholeRecomputationAgainstImageJ(benchmark::State& state)
{
    QTemporaryDir folder;
    Session session(folder.path(), NumberTexts(QLatin1Char(',')));
    session.startImage(QImage(bigBmp));
    session.restoreMeasurementState(thousandAreas());
    std::vector<MeasurementShape> shapes
        = measurementShapes(session.table, session.currentUnit(), session.numbers);
    // The areas alone: a line among them would have ImageJ measure one by one.
    std::erase_if(shapes, [](const MeasurementShape& shape) { return !isAreaKind(shape.kind); });
    const QString set = workDir->filePath(QStringLiteral("areas.zip"));
    writeFileBytes(set, roiSet(shapes, Qt::yellow, QDateTime::currentDateTime()));
    const double pixelSize
        = tableCalibration(session.table, session.currentUnit(), session.numbers).pixelSize;
    ResultsTable results;
    double ours = 0;
    for (auto _ : state) {
        results.clear();
        const auto start = std::chrono::steady_clock::now();
        results.update(
            session.table, session.currentUnit(), session.numbers, session.measuringSamples());
        ours += secondsSince(start);
    }
    const double n = double(state.iterations());
    state.counters["ours_ms"] = ours * 1e3 / n;
    state.counters["rows"] = double(results.rows().size());
    // The same on one core, as ImageJ measures.
    const PictureSamples samples(session.measuringSamples());
    const PixelCalibration calibration { pixelSize, QStringLiteral("µm") };
    const auto start = std::chrono::steady_clock::now();
    for (const MeasurementShape& shape : shapes)
        benchmark::DoNotOptimize(measureSelection(samples,
            Selection {
                *selectionKindOf(shape.kind), { shape.points.cbegin(), shape.points.cend() } },
            calibration));
    const double oneCore = secondsSince(start);
    state.counters["one_core_ms"] = oneCore * 1e3;
    const double imagej = imagejMeasureSeconds(bigBmp, set, pixelSize);
    if (imagej > 0) {
        state.counters["imagej_ms"] = imagej * 1e3;
        state.counters["x_imagej"] = ours / n / imagej;
        state.counters["x_imagej_one_core"] = oneCore / imagej;
    }
}

BENCHMARK(BM_ResultsAfterOneChangeAgainstRedraw)->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WholeRecomputationAgainstImageJ)->Iterations(10)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runWindowBenchmarks(argc, argv, [](QTemporaryDir& dir) {
        workDir = &dir;
        bigBmp = dir.filePath(QStringLiteral("big.bmp"));
        syntheticPicture(6000, 4000).save(bigBmp, "BMP");
    });
}
