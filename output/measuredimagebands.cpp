#include "output/measuredimagebands.h"

#include "files/imagefile.h"
#include "files/jpegcodec.h"
#include "files/tiffwriter.h"
#include "model/measurementtable.h"
#include "render/renderer.h"

#include <algorithm>

namespace mensorix {

int measuredImageBandRows(int displayWidth)
{
    constexpr qint64 kBandBytes = qint64(8) << 20;
    const qint64 rowBytes = std::max<qint64>(displayWidth, 1) * 4;
    return int(std::max<qint64>(kBandBytes / rowBytes, 1));
}

QString saveMeasuredImageInBands(const QImage& source, MeasurementTable& table,
    const NumberTexts& numbers, const RenderInputs& inputs, const CanvasState& start,
    const QString& chosenName, ImageFileType type, const SaveProgress& progress, int bandRows,
    const std::optional<FilePixelSize>& pixelSize)
{
    const QString path = measuredImagePath(chosenName, type);
    table.recompute(numbers);
    const QSize size = displaySize(source.size(), inputs.zoomPercent);
    if (bandRows <= 0)
        bandRows = measuredImageBandRows(size.width());
    const int total = size.isEmpty() ? 0 : (size.height() + bandRows - 1) / bandRows;

    // A picture of its own: the window's region, caches and state stay as they
    // are. Each band is drawn once, so keeping its plain copy would only cost
    // a band of memory.
    Renderer renderer(Renderer::Use::Saved);
    int done = 0;
    const PictureBands bands = [&](int top, int rows) {
        if (progress && !progress(done, total))
            return QImage();
        QImage band = renderer.drawBand(source, table, numbers, inputs, start, top, rows);
        ++done;
        return band;
    };
    bool written = false;
    switch (type) {
    case ImageFileType::Bitmap:
        written = writeBmpBands(path, size, bandRows, bands);
        break;
    case ImageFileType::Jpeg:
        written = encodeJpegBands(path, size, measuredImageJpegQuality, bandRows, bands);
        break;
    case ImageFileType::Tiff:
        written = writeTiffBands(path, size, bandRows, bands, pixelSize, TiffCompression::Lzw);
        break;
    }
    return written ? path : QString();
}

} // namespace mensorix
