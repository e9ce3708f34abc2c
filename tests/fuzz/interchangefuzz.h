#pragma once

#include "fuzzsupport.h"
#include "model/errors.h"
#include "model/numbertext.h"
#include "output/interchange.h"
#include "output/measurementshapes.h"
#include "session/session.h"

#include <QDir>
#include <functional>

namespace mensorix::fuzz {

inline std::vector<MeasurementShape> shapes(const Session& session, const NumberTexts& numbers)
{
    return measurementShapes(session.table, session.currentUnit(), numbers);
}

// A reader of measurements from another program: a refusal names the file;
// what it gives lands on a table of a picture 1000 pixels wide (its reference
// taken at 50 %), recomputes, reads back as shapes and exports again.
inline void checkImport(const QString& path, const std::function<ImportedSet()>& read)
{
    const QString named = QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden: ")
                              .arg(QDir::toNativeSeparators(path));
    ImportedSet set;
    try {
        set = read();
    } catch (const FileError& error) {
        if (!error.message().startsWith(named))
            fail("refusal does not name the file", error.message());
        return;
    } catch (const Error& error) {
        fail("refused with another error than a file error", error.message());
    }
    // A set within the limits of a file may still hold a million points, which
    // as table rows take gigabytes under the sanitizers: the reading of such a
    // set is what is fuzzed, its placing is tested with smaller ones.
    qsizetype points = 0;
    for (const ImportedMeasurement& measurement : set.measurements)
        points += qsizetype(measurement.points.size());
    if (points > 100'000)
        return;
    const NumberTexts numbers(QLatin1Char(','));
    Session session(scratchFolder().path(), numbers);
    MeasurementState state = session.measurementState();
    MeasurementState placed;
    try {
        placed = withImported(state, set, 1000, numbers, path);
    } catch (const FileError& error) {
        if (!error.message().startsWith(named))
            fail("a point out of range is not refused naming the file", error.message());
        return;
    }
    session.restoreMeasurementState(placed);
    try {
        session.table.recompute(numbers);
        if (shapes(session, numbers).size() < set.measurements.size())
            fail("placed measurements went missing");
        geoJson(shapes(session, numbers), Qt::red);
    } catch (const Error& error) {
        fail("placed measurements do not recompute or export", error.message());
    }
    try {
        roiSet(shapes(session, numbers), Qt::red, QDateTime());
    } catch (const FileError&) {
        // More than ImageJ's 65535 points in a selection or selections in a set.
    } catch (const Error& error) {
        fail("placed measurements do not recompute or export", error.message());
    }
}

} // namespace mensorix::fuzz
