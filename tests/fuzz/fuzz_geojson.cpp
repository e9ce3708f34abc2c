// Any bytes as a GeoJSON file: read, or refused with one file error naming the
// file. What reads is placed on a picture's table and every group recomputes
// without an error.
#include "fuzzsupport.h"
#include "interchangefuzz.h"
#include "output/interchange.h"

#include <QDir>

using namespace mensorix;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString path
        = QDir(fuzz::scratchFolder().path()).filePath(QStringLiteral("Messungen.geojson"));
    fuzz::writeInputFile(path, data, size);
    fuzz::checkImport(path, [&] { return readGeoJson(path); });
    return 0;
}
