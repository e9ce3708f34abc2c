#pragma once

#include <QString>
#include <optional>

namespace mensorix {

class Session;

enum class ScaleChoice {
    NewReference, // the user measures a new reference
    StoredScale, // row 1 now holds the stored calibration
    UnknownName, // a listed name without a library entry: row 1 keeps its points
};

// How a stored scale meets an image of another width than the one it was
// measured on.
enum class ScaleFit {
    // The same size per image pixel: right for crops and pictures of the same camera.
    PerPixel,
    // The stored length spans the whole width, whatever it is.
    Stretch,
};

// A stored scale measured on an image of another width than the opened one.
struct ScaleWidthMismatch {
    QString name;
    QString unit;
    int imageWidth = 0;
    int measuredWidth = 0;
    // Real length per image pixel under each fit.
    double perPixel = 0;
    double stretched = 0;
};

// Whether applying the entry needs a choice of fit; none for entries without
// a known width, of the image's width, or whose length is no number.
std::optional<ScaleWidthMismatch> scaleWidthMismatch(const Session& session, const QString& entry);
// The question and its two answers, PerPixel first.
QString scaleWidthQuestion(const Session& session, const ScaleWidthMismatch& mismatch);
QString scaleFitChoice(const Session& session, const ScaleWidthMismatch& mismatch, ScaleFit fit);
// The third answer: the picture opens uncalibrated.
QString leaveUncalibratedChoice();

// Applies an entry of the scale list to the reference row. An empty entry (no
// selection) counts as measuring a new reference. The stored length is taken
// with a point or a comma and written with the session's separator; under
// PerPixel it is first scaled from the width it was measured on to the image's.
ScaleChoice applyScaleEntry(
    Session& session, const QString& entry, ScaleFit fit = ScaleFit::Stretch);

// What the status bar says after a stored scale was applied: its name and the
// real length of one image pixel; empty when the reference holds no number.
QString appliedScaleStatus(const Session& session, const QString& entry);

} // namespace mensorix
