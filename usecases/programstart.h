#pragma once

#include "files/settingsfile.h"
#include "model/scalebarstyle.h"
#include "model/tracingoptions.h"

#include <QString>
#include <QStringList>

namespace mensorix {

class Session;

// What a window shows at its start, read from the program files.
struct ProgramStart {
    Settings settings;
    // Whether opening takes the pixel size a picture file states.
    bool fileCalibration = true;
    ScaleBarStyle scaleBarStyle;
    // The wand's and the scissors' options.
    TracingOptions tracing;
    // One message per file that could not be read (fully), in the order read.
    QStringList messages;
};

// Reads the settings, the scale file into the session's library, and the
// choices kept in files of their own.
ProgramStart startProgram(Session& session);

// Writes the settings and the scale file back, each whole or not at all;
// returns one message per failure.
QStringList endProgram(const Session& session, const Settings& settings);

// The scale-bar style chosen on the settings page: drawn from now on, and
// kept at once, so that a batch started from a terminal now stamps in it too.
// Throws FileError; the style is drawn all the same.
void keepScaleBarStyle(Session& session, const ScaleBarStyle& style);

// The wand's and the scissors' options as the user left them. Throws FileError.
void keepTracingOptions(const Session& session);

// Whether opening takes the file's pixel size, kept once the user changed it.
// Throws FileError.
void keepFileCalibrationSetting(const Session& session, bool on);

} // namespace mensorix
