#pragma once

#include "batch/outputnames.h"
#include "calibration/scaleselection.h"
#include "model/numbertext.h"
#include "model/scalebarstyle.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace mensorix {

// The batch scale-bar run without a window, for scripts.
struct TerminalBatchJob {
    QStringList scaleLines; // the stored scale library
    QString scaleName;
    QString barText; // the bar length in the scale's unit
    QString outputDirectory;
    QStringList files;
    // Where the widths the scales were measured on are kept.
    QString programDirectory;
    // How a scale measured at another image width applies; without a choice
    // it is stretched to the width, as before widths were kept, and a notice
    // names each such image.
    std::optional<ScaleFit> fit;
    // Each image's own pixel size, as its file states it, instead of the named
    // scale; an image without one is a failure and stays unstamped.
    bool scaleFromFile = false;
    // Each image's own burnt-in scale bar and its label instead; an image
    // without a readable one is a failure and stays unstamped.
    bool scaleFromBar = false;
    // --name: each result named after its picture; empty for "tmp" + n.
    QString namePattern;
    OutputFormat format = OutputFormat::Bmp;
    int jpegQuality = 90;
    // Results named by namePattern replace files of their names only when set.
    bool overwrite = false;
    ScaleBarStyle barStyle;
};

struct TerminalBatchReport {
    // Called after each image, from any thread but one at a time.
    std::function<void(int done, int total)> progress;
    // One line per file that failed: its name and the reason.
    std::function<void(const QString& line)> failure;
    // One line per image written with a caveat.
    std::function<void(const QString& line)> notice;
};

// Stamps every file on as many cores as the picture budget (pictureBudget)
// leaves memory for, at least one, with the pixels of the window's batch run,
// into the output directory, which is made when missing. Without a name
// pattern the n-th file becomes "tmp" + n + "." + extension, replacing an
// earlier result as the window's run does (a notice says so); with one, a file
// of a result's name stops the job before anything is written, unless
// overwrite is set. A file that would replace one of the inputs is never written.
// A decompression bomb or a picture beyond the budget is a failure, decided
// from its header before it decodes.
// Returns the exit code: 0 when every file was written, 1 when some failed,
// 2 when the job cannot start (unknown scale, bar length not above 0 or no number,
// a name pattern that names no file or two results alike, a result that
// starts with ":", names a device or lies outside the output directory, a
// result that exists, an output directory that cannot be made); that reason
// goes to failure as well. With scaleFromFile (scaleFromBar), the bar stands
// for its length in the unit each file (each picture's burnt-in bar) states.
int runTerminalBatch(
    const TerminalBatchJob& job, const NumberTexts& numbers, const TerminalBatchReport& report);

} // namespace mensorix
