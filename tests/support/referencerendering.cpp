#include "support/referencerendering.h"

#include "files/imagefile.h"
#include "files/jpegcodec.h"
#include "files/tiffwriter.h"
#include "model/arithmetic.h"
#include "model/measurementkind.h"
#include "model/measurementtable.h"
#include "model/numbertext.h"
#include "render/kinddrawing.h"
#include "render/scalebar.h"

namespace mensorix {

void composeMeasuredImage(const QImage& source, DisplayBitmap& display, MeasurementTable& table,
    const NumberTexts& numbers, const RenderInputs& inputs,
    const std::function<void(const QImage&)>& handOver)
{
    if (source.isNull())
        return;
    table.recompute(numbers);

    const QSize size = displaySize(source.size(), inputs.zoomPercent);
    QImage plain = createBitmap(size);
    {
        Canvas canvas(plain, display.state);
        canvas.stretchDraw(QRect(QPoint(0, 0), size), source);
    }
    handOver(plain);

    const bool drawsScaleBar
        = inputs.scaleBarText != QLatin1String("0") && !table.cell(Y2, 1).isEmpty();
    const bool drawsMeasurements = table.rows() >= 3;
    display.image = drawsScaleBar || drawsMeasurements ? plain.copy() : plain;
    {
        Canvas canvas(display.image, display.state);
        const TableToDisplay toDisplay(size.width(), inputs.referenceWidth);
        canvas.setBrushSolid(inputs.whiteLabelBackground);
        canvas.setPenInvert(false);
        canvas.setPenWidth(inputs.lineWidth);
        if (drawsScaleBar) {
            const double units = numbers.toTypedReal(inputs.scaleBarText);
            const double pixelReference = numbers.toReal(table.cell(Distance, 1));
            const double realLength = numbers.toReal(table.cell(RealLength, 1));
            drawScaleBar(canvas, size,
                scaleBarPixels(toDisplay.ratio(), units, realLength, pixelReference),
                numbers.withOwnSeparator(inputs.scaleBarText), inputs.unit, inputs.scaleBarStyle,
                source);
        }
        if (!drawsMeasurements)
            return;
        const KindDrawingOptions options { inputs.unit, inputs.showReference, inputs.lineWidth,
            inputs.whiteLabelBackground, inputs.textLabelFont, inputs.textLabelColor,
            inputs.defaultLabelFont, inputs.defaultLabelColor };
        const KindDrawingContext context { table, numbers, toDisplay, options };
        const QColor red(255, 0, 0);
        for (int row = 1; row < table.rows(); ++row) {
            const QString kind = table.cell(Kind, row);
            const QColor color = kind.isEmpty()
                ? inputs.measurementColor
                : classColor(inputs, table.measurementClass(table.idOfGroup(row)));
            canvas.setFontColor(color);
            canvas.setPenColor(kind == kindReference ? red : color);
            // Rows that go on a group draw nothing of their own.
            if (kind.isEmpty())
                continue;
            canvas.moveTo(0, 0);
            drawMeasurementGroup(canvas, context, row);
        }
        canvas.moveTo(0, 0);
    }
    // The canvas is closed: the shown copy cannot see later drawing.
    handOver(display.image);
}

QString saveMeasuredImage(const QImage& display, const QString& chosenName, ImageFileType type,
    const std::optional<FilePixelSize>& pixelSize)
{
    const QString path = measuredImagePath(chosenName, type);
    if (type == ImageFileType::Bitmap)
        writeBmpFile(path, display);
    else if (type == ImageFileType::Tiff)
        writeTiffFile(path, display, pixelSize, TiffCompression::Lzw);
    else
        encodeJpeg(path, display, measuredImageJpegQuality); // converts to its 24-bit input itself
    return path;
}

} // namespace mensorix
