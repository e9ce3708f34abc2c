#pragma once

#include "analysis/lineprofile.h"
#include "analysis/samples.h"

#include <QString>
#include <memory>
#include <optional>

namespace mensorix {

class Session;

// The profile of one line measurement, named as the ROI export names it.
struct MeasurementProfile {
    int firstRow = 0;
    // "0002-Strecke"
    QString name;
    LineProfile profile;
};

// The line the profile panel shows and follows: the reference, a separate
// segment (straight lines) or a chain (a polyline of its points), sampled on
// the picture's measuring samples as ImageJ's Plot Profile samples them,
// against the calibrated distance. Keeps the samples between calls, so that a
// drag recomputes the profile only.
class LineProfiles {
public:
    LineProfiles();
    ~LineProfiles();

    // The line whose first row is selectedRow, else the last line measured;
    // none without a line. Throws ConversionError for a cell that is no number.
    std::optional<MeasurementProfile> start(const Session& session, int selectedRow);
    // The same line again after a change, moved or not; a selected line takes
    // its place, a deleted one gives way to the last line.
    std::optional<MeasurementProfile> follow(const Session& session, int selectedRow);
    // Lets go of the samples, which share the picture's memory: a picture
    // opened since would else keep the one before alive.
    void releaseSamples();

private:
    int m_followedRow = -1;
    qint64 m_samplesKey = 0;
    std::unique_ptr<PictureSamples> m_samples;
};

} // namespace mensorix
