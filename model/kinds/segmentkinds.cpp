// The kinds of one segment row: the reference, a separate segment, an arrow.
#include "model/arithmetic.h"
#include "model/kinds/kindparts.h"
#include "model/kinds/kindreader.h"
#include "model/kinds/kindregistry.h"

namespace mensorix {

namespace {

class ReferenceKind : public KindType {
public:
    // Its length is the calibration's, computed on its own.
    const QString& text() const override { return kindReference; }
    int pointsRow(int) const override { return 1; }
    int rowCount(int, int) const override { return 1; }
    void read(KindReader& reader) const override
    {
        // The reference is always row 1, wherever its kind text stands.
        if (reader.hasEndPoint(1))
            reader.segmentRow(1);
    }

    QString shortName() const override { return QStringLiteral("Referenz"); }
    // Row 1 is exported as the reference whatever its kind cell says; a
    // reference's kind below it marks no measurement of its own.
    bool numbered() const override { return false; }
    ExportGeometry::Measure measure() const override { return ExportGeometry::Measure::Length; }
    std::optional<ExportGeometry> exportGeometry(const MeasurementTable&, int, int) const override
    {
        return std::nullopt;
    }

    PenColour penColour() const override { return PenColour::Reference; }
    KindStyle style(const Measurement& measurement, bool showReference) const override
    {
        return { showReference && !measurement.steps.empty(), StyleRequest::ReferenceFont,
            StyleRequest::None };
    }
    void drawFromCells(KindPainter& painter, const MeasurementTable& table,
        const NumberTexts& numbers, int) const override
    {
        constexpr int row = 1;
        const CellsDrawing cells(painter, table, numbers);
        if (!painter.showsReference() || !cells.hasEndPoint(row))
            return;
        painter.request(StyleRequest::ReferenceFont);
        cells.segmentRow(row);
    }

    std::vector<EditablePoint> editablePoints(
        const MeasurementTable& table, const Measurement& measurement) const override
    {
        return segmentHandles(table, measurement);
    }
    bool recalibrates() const override { return true; }
};

class SeparateSegmentKind : public KindType {
public:
    const QString& text() const override { return kindSeparateSegment; }
    bool holdsSegmentLengths() const override { return true; }
    QString shortName() const override { return QStringLiteral("Strecke"); }
    void read(KindReader& reader) const override
    {
        if (reader.hasEndPoint(reader.firstRow()))
            reader.segmentRow(reader.firstRow());
    }

    ExportGeometry::Measure measure() const override { return ExportGeometry::Measure::Length; }
    std::optional<ExportGeometry> exportGeometry(
        const MeasurementTable& table, int firstRow, int) const override
    {
        return segmentGeometry(table, firstRow, ExportGeometry::Measure::Length);
    }

    void drawFromCells(KindPainter& painter, const MeasurementTable& table,
        const NumberTexts& numbers, int firstRow) const override
    {
        const CellsDrawing cells(painter, table, numbers);
        if (cells.hasEndPoint(firstRow))
            cells.segmentRow(firstRow);
    }

    std::vector<EditablePoint> editablePoints(
        const MeasurementTable& table, const Measurement& measurement) const override
    {
        return segmentHandles(table, measurement);
    }
};

class ArrowKind : public KindType {
public:
    const QString& text() const override { return kindArrow; }
    void read(KindReader& reader) const override
    {
        const int row = reader.firstRow();
        if (!reader.hasEndPoint(row))
            return;
        const int tail = reader.start(row);
        reader.end(row);
        reader.step(MeasurementStep::ArrowHead, tail, 2);
        // The wings are as long as a quarter of the arrow in table pixels,
        // drawn as display pixels: the head keeps its size when zooming.
        const QPoint from = reader.at(tail);
        const QPoint to = reader.at(tail + 1);
        reader.setArrowWing(
            int(roundHalfEven(pixelDistance(from.x(), from.y(), to.x(), to.y()) / 4)));
    }

    std::optional<ExportGeometry> exportGeometry(
        const MeasurementTable& table, int firstRow, int) const override
    {
        // Its ends, and no value.
        std::optional<ExportGeometry> geometry
            = segmentGeometry(table, firstRow, ExportGeometry::Measure::None);
        if (geometry)
            geometry->segments.clear();
        return geometry;
    }

    KindStyle style(const Measurement& measurement, bool) const override
    {
        return { !measurement.steps.empty(), StyleRequest::ArrowPen, StyleRequest::LinePen };
    }
    void drawFromCells(KindPainter& painter, const MeasurementTable& table,
        const NumberTexts& numbers, int firstRow) const override
    {
        const int row = firstRow;
        const CellsDrawing cells(painter, table, numbers);
        if (!cells.hasEndPoint(row))
            return;
        painter.request(StyleRequest::ArrowPen);
        const QPoint tail = cells.startPoint(row);
        const QPoint tip = cells.endPoint(row);
        const int wing
            = int(roundHalfEven(pixelDistance(cells.number(X1, row), cells.number(Y1, row),
                                    cells.number(X2, row), cells.number(Y2, row))
                / 4));
        painter.arrowHead(tail, tip, wing);
        painter.request(StyleRequest::LinePen);
    }

    std::vector<EditablePoint> editablePoints(
        const MeasurementTable& table, const Measurement& measurement) const override
    {
        return segmentHandles(table, measurement);
    }
};

} // namespace

std::unique_ptr<KindType> makeReferenceKind()
{
    return std::make_unique<ReferenceKind>();
}

std::unique_ptr<KindType> makeSeparateSegmentKind()
{
    return std::make_unique<SeparateSegmentKind>();
}

std::unique_ptr<KindType> makeArrowKind()
{
    return std::make_unique<ArrowKind>();
}

} // namespace mensorix
