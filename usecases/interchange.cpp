#include "usecases/interchange.h"

#include "files/colortext.h"
#include "files/textfile.h"
#include "session/session.h"

#include <QDateTime>

namespace mensorix {

InterchangeExport interchangeExport(const Session& session, bool roiSet)
{
    return { roiSet, measurementShapes(session.table, session.currentUnit(), session.numbers),
        colorFromValue(session.measurementColor), session.classes };
}

QString InterchangeExport::path(const QString& chosen) const
{
    if (chosen.endsWith(QStringLiteral(".json"), Qt::CaseInsensitive))
        return chosen;
    return withFileSuffix(chosen, roiSet ? QStringLiteral(".zip") : QStringLiteral(".geojson"));
}

void InterchangeExport::write(const QString& path) const
{
    // Stamped when written, as ImageJ stamps its sets.
    writeFileBytes(path,
        roiSet ? mensorix::roiSet(shapes, color, QDateTime::currentDateTime(), classes)
               : geoJson(shapes, color, classes));
}

ImportedSet readImport(const QString& path, bool roiSet)
{
    return roiSet ? readRoiSet(path) : readGeoJson(path);
}

void placeImported(Session& session, const ImportedSet& set, const QString& path)
{
    session.restoreMeasurementState(withImported(
        session.measurementState(), set, session.source().width(), session.numbers, path));
}

} // namespace mensorix
