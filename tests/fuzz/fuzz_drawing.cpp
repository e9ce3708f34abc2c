// A small picture and a table of random rows of random kinds with arbitrary cell
// texts, recomputed and drawn twice (the second pass meets the first one's
// caches): the pass ends with pictures of the display size or a program error,
// the recompute never writes an infinity or NaN into a cell, and the second
// pass draws and writes exactly what a fresh one does. A region at another
// zoom, after region passes at the first, shows what a whole pass there draws.
#include "fuzzsupport.h"
#include "model/errors.h"
#include "model/measurementkind.h"
#include "model/measurementtable.h"
#include "model/numbertext.h"
#include "render/composition.h"
#include "support/referencerendering.h"

#include <QImage>
#include <fuzzer/FuzzedDataProvider.h>

using namespace mensorix;

namespace {

QString anyText(FuzzedDataProvider& input, size_t length)
{
    return QString::fromUtf8(input.ConsumeRandomLengthString(length));
}

QString cellText(FuzzedDataProvider& input)
{
    switch (input.ConsumeIntegralInRange(0, 4)) {
    case 0:
        return QString::number(input.ConsumeIntegralInRange(-40, 400));
    case 1:
        return QString::number(input.ConsumeIntegral<qint64>());
    case 2:
        return QString();
    case 3:
        return QString::number(input.ConsumeFloatingPoint<double>(), 'g', 17).replace(u'.', u',');
    default:
        return anyText(input, 24);
    }
}

QString anyKind(FuzzedDataProvider& input)
{
    static const QString kinds[] = { kindReference, kindSeparateSegment, kindConnectedSegments,
        kindPolygonArea, kindRoundArea, kindAngle, kindArrow, kindText, QString(), kindCountPoint };
    const int choice = input.ConsumeIntegralInRange(0, int(std::size(kinds)));
    return choice < int(std::size(kinds)) ? kinds[choice] : anyText(input, 20);
}

bool isUnreadable(const QString& text)
{
    return text.contains(u"inf", Qt::CaseInsensitive) || text.contains(u"nan", Qt::CaseInsensitive);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider input(data, size);
    QImage source(48, 36, QImage::Format_RGB32);
    source.fill(QColor(0x80, 0x90, 0xA0));

    RenderInputs inputs;
    inputs.zoomPercent = input.ConsumeIntegralInRange(1, 400);
    inputs.lineWidth = input.ConsumeIntegralInRange(1, 30);
    inputs.whiteLabelBackground = input.ConsumeBool();
    inputs.showReference = input.ConsumeBool();
    inputs.measurementColor = QColor::fromRgb(input.ConsumeIntegral<quint32>());
    inputs.scaleBarText = input.ConsumeBool()
        ? QString::number(input.ConsumeIntegralInRange(0, 500))
        : anyText(input, 12);
    inputs.unit = anyText(input, 8);
    inputs.referenceWidth = input.ConsumeIntegralInRange(0, 1000);

    MeasurementTable table;
    table.setRows(input.ConsumeIntegralInRange(2, 14));
    for (int row = 1; row < table.rows() && input.remaining_bytes() > 0; ++row) {
        table.setCell(Kind, row, anyKind(input));
        for (int column = X1; column <= RealLength; ++column)
            table.setCell(column, row, cellText(input));
    }
    const NumberTexts numbers(input.ConsumeBool() ? QLatin1Char(',') : QLatin1Char('.'));

    QStringList before;
    for (int row = 0; row < table.rows(); ++row)
        for (int column = Kind; column <= RealLength; ++column)
            before.append(table.cell(column, row));

    DisplayBitmap display;
    const QSize expected = displaySize(source.size(), inputs.zoomPercent);
    // The outcome of a pass: its error message, or empty.
    const auto pass = [&](DisplayBitmap& bitmap, MeasurementTable& cells) {
        int shown = 0;
        QString error;
        try {
            composeMeasuredImage(
                source, bitmap, cells, numbers, inputs, [&](const QImage& picture) {
                    ++shown;
                    if (picture.size() != expected)
                        fuzz::fail("handed-over picture has the wrong size");
                });
        } catch (const Error& thrown) {
            error = thrown.message();
        }
        if (shown > 2)
            fuzz::fail("more than two hand-overs in one pass");
        return error;
    };
    pass(display, table);

    // The second pass meets the first one's drawings and recomputed rows; a
    // fresh bitmap and table from the same state must come out the same.
    DisplayBitmap fresh;
    fresh.state = display.state;
    MeasurementTable freshTable;
    freshTable.setRows(table.rows());
    for (int row = 0; row < table.rows(); ++row)
        for (int column = Kind; column <= RealLength; ++column)
            freshTable.setCell(column, row, table.cell(column, row));
    const QString error = pass(display, table);
    if (pass(fresh, freshTable) != error)
        fuzz::fail("a pass over earlier drawings failed otherwise than a fresh one", error);
    for (int row = 0; row < table.rows(); ++row)
        for (int column = Kind; column <= RealLength; ++column)
            if (table.cell(column, row) != freshTable.cell(column, row))
                fuzz::fail("recomputing again wrote another value", table.cell(column, row));
    if (error.isEmpty() && (display.image != fresh.image || !(display.state == fresh.state)))
        fuzz::fail("a pass over earlier drawings drew another picture than a fresh one");

    int index = 0;
    for (int row = 0; row < table.rows(); ++row) {
        for (int column = Kind; column <= RealLength; ++column, ++index) {
            const QString now = table.cell(column, row);
            if (now != before.at(index) && isUnreadable(now))
                fuzz::fail("recompute wrote a value that is not a number", now);
        }
    }

    // A zoom not drawn before, after region passes at another: a region there,
    // culled by the measurements' bounds, fails as a whole pass at that zoom
    // does, or shows what it draws.
    // Only after passes that went through: a whole pass recomputes the table
    // first, and its errors a region pass (drawing the table as it stands)
    // need not meet.
    if (!error.isEmpty())
        return 0;
    RenderInputs atOther = inputs;
    // From 3 % on the picture has pixels to look at.
    atOther.zoomPercent = input.ConsumeIntegralInRange(3, 400);
    const QSize otherSize = displaySize(source.size(), atOther.zoomPercent);
    const int left = input.ConsumeIntegralInRange(0, otherSize.width() - 1);
    const int top = input.ConsumeIntegralInRange(0, otherSize.height() - 1);
    const QRect region(left, top, input.ConsumeIntegralInRange(1, otherSize.width() - left),
        input.ConsumeIntegralInRange(1, otherSize.height() - top));
    DisplayBitmap regional;
    const auto regionPass = [&](const RenderInputs& at, const QRect& area) {
        try {
            composeRegion(source, regional, table, numbers, at, area);
        } catch (const Error& thrown) {
            return thrown.message();
        }
        return QString();
    };
    // Twice, so that the recorded drawings start from the state the next pass does.
    for (int learning = 0; learning < 2; ++learning)
        regionPass(inputs, QRect(QPoint(0, 0), expected));
    DisplayBitmap whole;
    whole.state = regional.state;
    QString wholeError;
    try {
        composeMeasuredImage(source, whole, table, numbers, atOther, [](const QImage&) {});
    } catch (const Error& thrown) {
        wholeError = thrown.message();
    }
    const QString regionError = regionPass(atOther, region);
    if (regionError != wholeError)
        fuzz::fail("a region at a foreseen zoom failed otherwise than a whole pass", regionError);
    if (regionError.isEmpty()
        && (regional.window.window() != whole.image.copy(region)
            || !(regional.state == whole.state)))
        fuzz::fail("a region at a foreseen zoom drew another picture than a whole pass");
    return 0;
}
