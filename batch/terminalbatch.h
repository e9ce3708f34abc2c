#pragma once

#include "calibration/scaleselection.h"
#include "model/numbertext.h"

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
};

struct TerminalBatchReport {
    // Called after each image, from any thread but one at a time.
    std::function<void(int done, int total)> progress;
    // One line per file that failed: its name and the reason.
    std::function<void(const QString& line)> failure;
    // One line per image written with a caveat.
    std::function<void(const QString& line)> notice;
};

// Stamps every file on all cores, with the naming and the pixels of the
// window's batch run: the n-th file becomes "tmp" + n + ".bmp" in the output
// directory. A file that would replace one of the inputs is not written.
// Returns the exit code: 0 when every file was written, 1 when some failed,
// 2 when the job cannot start (unknown scale, bar length not above 0 or no number,
// output directory missing); that reason goes to failure as well. With
// scaleFromFile, the bar stands for its length in the unit each file states.
int runTerminalBatch(
    const TerminalBatchJob& job, const NumberTexts& numbers, const TerminalBatchReport& report);

} // namespace mensorix
