#include "session/imageopening.h"

#include "files/imagefile.h"
#include "session/session.h"

namespace mensorix {

void openImageFile(Session& session, const QString& path)
{
    QImage decoded = readImageFile(path);
    writeBmpFile(session.files.tempImagePath(), decoded);

    session.tools.lastDrawnEnd = QPoint(0, 0);
    session.tools.segmentOpen = false;

    MeasurementTable& table = session.table;
    for (int row = 1; row < table.rows(); ++row)
        table.clearRow(row);
    table.setRows(2);

    // Reading tmp.bmp back would give these very pixels.
    session.source = std::move(decoded);
    session.display = DisplayBitmap {};
    session.display.image = session.source;
}

} // namespace mensorix
