#pragma once

#include "output/interchange.h"
#include "output/measurementshapes.h"

#include <QColor>
#include <QString>
#include <vector>

namespace mensorix {

class Session;

// Exchanging the measurements with ImageJ and QuPath, once the window's
// dialogs have chosen the file.

// The measurements as an ImageJ ROI set or as GeoJSON. Made before the file
// is chosen: a cell that cannot be exported asks for no file.
struct InterchangeExport {
    bool roiSet = true;
    std::vector<MeasurementShape> shapes;
    QColor color;
    ClassList classes;
    // The file a save dialog's choice names: ".zip" or ".geojson" added
    // unless typed, and a typed ".json" kept.
    QString path(const QString& chosen) const;
    // Throws FileError.
    void write(const QString& path) const;
};
InterchangeExport interchangeExport(const Session& session, bool roiSet);

// Reads an ImageJ ROI set or selection (roiSet) or a GeoJSON file. Throws
// FileError before anything changed.
ImportedSet readImport(const QString& path, bool roiSet);
// Appends what was read from path to the session's measurements. Throws
// FileError naming the file for points beyond the table's range; the session
// is then unchanged.
void placeImported(Session& session, const ImportedSet& set, const QString& path);

} // namespace mensorix
