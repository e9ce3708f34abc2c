#pragma once

#include <QSize>
#include <QString>
#include <functional>
#include <memory>

class QTemporaryDir;
class TForm1;

namespace mensorix::bench {

// Runs the benchmarks named on the command line through real main windows:
// offscreen unless QT_QPA_PLATFORM says otherwise, error messages printed
// instead of waiting for a click in a message box. prepare is given the
// temporary folder of the run, for the windows' program folder and pictures,
// before the first benchmark.
int runWindowBenchmarks(
    int argc, char** argv, const std::function<void(QTemporaryDir& folder)>& prepare);

// A main window of the program folder, resized to size unless that is
// empty, shown, with image opened; events are left to the caller.
std::unique_ptr<TForm1> shownWindow(
    const QString& folder, const QString& image, QSize size = QSize(1200, 900));

// The seconds of one redraw of the window, the floor the window's
// benchmarks measure against.
double redrawSeconds(TForm1& form);

} // namespace mensorix::bench
