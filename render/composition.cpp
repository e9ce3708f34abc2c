#include "render/composition.h"

#include "model/arithmetic.h"
#include "model/measurementkind.h"
#include "model/measurementtable.h"
#include "model/numbertext.h"
#include "render/kinddrawing.h"

#include <QRect>
#include <cstring>
#include <new>

namespace mensorix {

namespace {

// Fresh memory is slower to touch than the scaling and copying of a pass, so
// a bitmap of the last pass is reused when nobody else holds it any more.
QImage& reusableBitmap(QImage& image, QSize size)
{
    if (image.size() != size || image.format() != QImage::Format_RGB32 || !image.isDetached())
        image = createBitmap(size);
    // A zoom too large for the memory must fail here, before anything is
    // handed over: the shown picture stays and a smaller zoom still works.
    if (image.isNull() && !size.isEmpty())
        throw std::bad_alloc();
    return image;
}

int zoomed(int length, int zoomPercent)
{
    return int(roundHalfEven(double(qint64(length) * zoomPercent) / 100));
}

} // namespace

QSize displaySize(QSize source, int zoomPercent)
{
    return QSize(zoomed(source.width(), zoomPercent), zoomed(source.height(), zoomPercent));
}

void drawScaleBar(
    Canvas& canvas, QSize displaySize, int barPixels, const QString& barText, const QString& unit)
{
    const int right = displaySize.width() - 50;
    const int left = right - barPixels;
    const int bottom = displaySize.height();
    canvas.moveTo(right, bottom - 30);
    canvas.lineTo(left, bottom - 30);
    canvas.moveTo(right, bottom - 25);
    canvas.lineTo(right, bottom - 35);
    canvas.moveTo(left, bottom - 25);
    canvas.lineTo(left, bottom - 35);
    canvas.textOut(displaySize.width() - 45, bottom - 35,
        QLatin1Char(' ') + barText + QLatin1Char(' ') + unit + QLatin1Char(' '));
}

void composeMeasuredImage(const QImage& source, DisplayBitmap& display, MeasurementTable& table,
    const NumberTexts& numbers, const RenderInputs& inputs,
    const std::function<void(const QImage&)>& handOver)
{
    if (source.isNull())
        return;
    table.recompute(numbers);

    const QSize size = displaySize(source.size(), inputs.zoomPercent);
    if (size == source.size() && source.format() == QImage::Format_RGB32) {
        display.plain = source;
    } else {
        Canvas canvas(reusableBitmap(display.plain, size), display.state);
        canvas.stretchDraw(QRect(QPoint(0, 0), size), source);
    }
    // The control now drops the picture of the last pass, which frees the
    // display bitmap's memory for reuse.
    handOver(display.plain);

    const bool drawsScaleBar
        = inputs.scaleBarText != QLatin1String("0") && !table.cell(Y2, 1).isEmpty();
    const bool drawsMeasurements = table.rows() >= 3;
    if (drawsScaleBar || drawsMeasurements) {
        QImage& image = reusableBitmap(display.image, size);
        if (!image.isNull())
            std::memcpy(image.bits(), display.plain.constBits(), size_t(image.sizeInBytes()));
    } else {
        display.image = display.plain;
    }

    const TableToDisplay toDisplay(size.width(), inputs.referenceWidth);
    {
        Canvas canvas(display.image, display.state);
        canvas.setBrushSolid(inputs.whiteLabelBackground);
        canvas.setPenInvert(false);
        canvas.setPenWidth(inputs.lineWidth);

        if (drawsScaleBar) {
            const int units = NumberTexts::toInt(inputs.scaleBarText);
            const double pixelReference = numbers.toReal(table.cell(Distance, 1));
            const double realLength = numbers.toReal(table.cell(RealLength, 1));
            drawScaleBar(canvas, size,
                scaleBarPixels(toDisplay.ratio(), units, realLength, pixelReference),
                inputs.scaleBarText, inputs.unit);
        }
        if (!drawsMeasurements)
            return;

        const KindDrawingOptions options { inputs.unit, inputs.showReference, inputs.lineWidth,
            inputs.whiteLabelBackground, inputs.textLabelFont, inputs.textLabelColor,
            inputs.defaultLabelFont, inputs.defaultLabelColor };
        const KindDrawingContext context { table, numbers, toDisplay, options };
        const QColor red(255, 0, 0);
        for (int row = 1; row < table.rows(); ++row) {
            canvas.setFontColor(inputs.measurementColor);
            canvas.setPenColor(
                table.cell(Kind, row) == kindReference ? red : inputs.measurementColor);
            drawMeasurementGroup(canvas, context, row);
        }
    }
    // The canvas is closed: the shown copy cannot see later drawing.
    handOver(display.image);
}

} // namespace mensorix
