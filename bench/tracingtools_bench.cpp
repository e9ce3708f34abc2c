// The wand and the edge-following scissors through the real main window at the
// fitted zoom, each against one redraw of the fitted view measured in the
// same run, on pictures of 600 x 400 and 6000 x 4000 pixels with a disc of
// about 2000 pixels in the middle:
//   a wand click on the disc (traced, measured, recorded and drawn)
//     vs  one redraw after a change (target: at most 3 ×, the same on both sizes)
//   a scissors pointer move near the disc's rim, the live outline drawn
//     vs  one redraw (target: at most 1 ×), and at 100 % on both sizes,
//     where the outline is as long on the screen (target: flat)
#include "app/tform1.h"
#include "bench/benchsupport.h"
#include "bench/windowsupport.h"
#include "session/session.h"

#include <QAction>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

using namespace mensorix;
using namespace mensorix::bench;

namespace {

QTemporaryDir* workDir = nullptr;

QString pictureFileWithDisc(int width, int height)
{
    const QString file = workDir->filePath(QStringLiteral("disc%1.bmp").arg(width));
    if (!QFileInfo::exists(file))
        pictureWithDisc(width, height).save(file, "BMP");
    return file;
}

std::unique_ptr<TForm1> windowOn(int width, int height, const char* tool)
{
    auto form = shownWindow(workDir->path(), pictureFileWithDisc(width, height));
    form->findChild<QAction*>(QString::fromLatin1(tool))->trigger();
    form->session().tracing.tolerance = 10;
    form->bmpaktualisieren();
    QCoreApplication::processEvents();
    return form;
}

// A picture point where the fitted view shows it.
QPoint shownAt(TForm1& form, QPointF picture)
{
    const QSize source = form.session().source().size();
    const QSize shown = form.session().displaySize();
    return QPoint(int(picture.x() * shown.width() / source.width()),
        int(picture.y() * shown.height() / source.height()));
}

// One redraw of the fitted view after a change, a segment added, as every
// completed measurement redraws; the segment goes again untimed.
double redrawAfterChangeSeconds(TForm1& form)
{
    MeasurementTable& table = form.session().table;
    const int rows = table.rows();
    // Points count in the picture's width, which an undone first wand click
    // took back.
    form.session().ensureReferenceWidth();
    addSegment(table, { 10, 10 }, { 200, 150 });
    const double seconds = redrawSeconds(form);
    for (int column = 0; column < MeasurementTable::ColumnCount; ++column)
        table.setCell(column, rows - 1, QString());
    table.setRows(rows);
    form.bmpaktualisieren();
    return seconds;
}

void wandClick(benchmark::State& state, int width, int height)
{
    auto form = windowOn(width, height, "zauberstab");
    QAction* undo = form->findChild<QAction*>(QStringLiteral("Rueckgaengig1"));
    const QPoint disc = shownAt(*form, QPointF(width / 2.0, height / 2.0));
    // The first measurement of a picture makes the recovery file checksum the
    // picture file, whatever tool made it: timed once, apart.
    auto start = std::chrono::steady_clock::now();
    form->Image1MouseDown(disc.x(), disc.y());
    form->Image1MouseUp(disc.x(), disc.y());
    state.counters["first_click_ms"] = secondsSince(start) * 1e3;
    undo->trigger();
    form->Image1MouseMove(disc.x() + 40, disc.y());
    form->Image1MouseMove(disc.x(), disc.y());
    double click = 0, redraw = 0;
    int vertices = 0;
    for (auto _ : state) {
        start = std::chrono::steady_clock::now();
        form->Image1MouseDown(disc.x(), disc.y());
        form->Image1MouseUp(disc.x(), disc.y());
        click += secondsSince(start);
        state.PauseTiming();
        vertices = form->session().table.rows() - 3;
        // Back to the picture without the disc's outline, and away from the
        // point, so that the next click is no double click.
        undo->trigger();
        form->Image1MouseMove(disc.x() + 40, disc.y());
        form->Image1MouseMove(disc.x(), disc.y());
        redraw += redrawAfterChangeSeconds(*form);
        state.ResumeTiming();
    }
    const double n = double(state.iterations());
    state.counters["click_ms"] = click * 1e3 / n;
    state.counters["redraw_ms"] = redraw * 1e3 / n;
    state.counters["x_redraw"] = click / redraw;
    state.counters["vertices"] = vertices;
}

void scissorsMove(benchmark::State& state, int width, int height, bool fullSize = false)
{
    auto form = windowOn(width, height, "kantenschere");
    if (fullSize)
        QMetaObject::invokeMethod(form.get(), "ansicht100vhClick");
    const QPointF centre(width / 2.0, height / 2.0);
    const QPoint rim = shownAt(*form, centre + QPointF(25, 0));
    form->Image1MouseMove(rim.x(), rim.y());
    form->Image1MouseDown(rim.x(), rim.y());
    form->Image1MouseUp(rim.x(), rim.y());
    // Two points on the rim's other side, which the pointer moves between.
    const QPoint targets[]
        = { shownAt(*form, centre + QPointF(-25, 3)), shownAt(*form, centre + QPointF(-24, -6)) };
    form->Image1MouseMove(targets[0].x(), targets[0].y());
    double move = 0, redraw = 0;
    int moves = 0;
    for (auto _ : state) {
        const QPoint to = targets[++moves % 2];
        const auto start = std::chrono::steady_clock::now();
        form->Image1MouseMove(to.x(), to.y());
        move += secondsSince(start);
        state.PauseTiming();
        redraw += redrawAfterChangeSeconds(*form);
        state.ResumeTiming();
    }
    const double n = double(state.iterations());
    state.counters["move_ms"] = move * 1e3 / n;
    state.counters["redraw_ms"] = redraw * 1e3 / n;
    state.counters["x_redraw"] = move / redraw;
}

void BM_WandClick600x400(benchmark::State& state)
{
    wandClick(state, 600, 400);
}
void BM_WandClick6000x4000(benchmark::State& state)
{
    wandClick(state, 6000, 4000);
}
void BM_ScissorsMove600x400(benchmark::State& state)
{
    scissorsMove(state, 600, 400);
}
void BM_ScissorsMove6000x4000(benchmark::State& state)
{
    scissorsMove(state, 6000, 4000);
}
// At 100 % on both, where the outline has the same length on the screen.
void BM_ScissorsMove600x400At100(benchmark::State& state)
{
    scissorsMove(state, 600, 400, true);
}
void BM_ScissorsMove6000x4000At100(benchmark::State& state)
{
    scissorsMove(state, 6000, 4000, true);
}

BENCHMARK(BM_WandClick600x400)->Iterations(40)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WandClick6000x4000)->Iterations(40)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScissorsMove600x400)->Iterations(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScissorsMove6000x4000)->Iterations(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScissorsMove600x400At100)->Iterations(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScissorsMove6000x4000At100)->Iterations(200)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runWindowBenchmarks(argc, argv, [](QTemporaryDir& dir) { workDir = &dir; });
}
