// The areas: a polygon of vertices, one a row, with its area inside.
#include "model/arithmetic.h"
#include "model/kinds/kindparts.h"
#include "model/kinds/kindreader.h"
#include "model/kinds/kindregistry.h"

#include <QList>
#include <algorithm>
#include <span>

namespace mensorix {

namespace {

constexpr int areaLabelShift = 20; // table pixels: follows the zoom

// Left of the middle of the vertices' box, in table pixels.
QPointF areaLabelAt(const QList<int>& xs, const QList<int>& ys)
{
    const auto [minX, maxX] = std::minmax_element(xs.cbegin(), xs.cend());
    const auto [minY, maxY] = std::minmax_element(ys.cbegin(), ys.cend());
    return QPointF((*maxX - *minX) / 2.0 + *minX - areaLabelShift, (*maxY - *minY) / 2.0 + *minY);
}

double pixelAreaOf(const QList<int>& xs, const QList<int>& ys)
{
    return shoelaceArea(
        std::span(xs.constData(), size_t(xs.size())), std::span(ys.constData(), size_t(ys.size())));
}

class AreaKind : public KindType {
public:
    bool isArea() const override { return true; }
    void read(KindReader& reader) const override
    {
        QList<int> xs;
        QList<int> ys;
        const int first = int(reader.measurement().points.size());
        for (int row = reader.firstRow(), walked = 0; reader.tableRows() > walked;
             ++row, ++walked) {
            const QPoint at = reader.at(reader.start(row));
            xs.append(at.x());
            ys.append(at.y());
            if (reader.startsGroup(row + 1) || reader.cell(X1, row + 1).isEmpty())
                break;
        }
        reader.step(MeasurementStep::Outline, first, int(xs.size()));
        if (reader.withoutReference())
            return;
        const NumberTexts& numbers = reader.numbers();
        const double area = calibratedArea(pixelAreaOf(xs, ys),
            numbers.toReal(reader.cell(RealLength, 1)), numbers.toReal(reader.cell(Distance, 1)));
        reader.label(MeasurementLabel::Area, areaLabelAt(xs, ys), numbers.real(area));
    }

    ExportGeometry::Measure measure() const override { return ExportGeometry::Measure::Area; }
    std::optional<ExportGeometry> exportGeometry(
        const MeasurementTable&, int firstRow, int lastRow) const override
    {
        ExportGeometry geometry;
        geometry.measure = ExportGeometry::Measure::Area;
        for (int row = firstRow; row <= lastRow; ++row)
            geometry.points.push_back({ row, X1 });
        return geometry;
    }

    KindStyle style(const Measurement&, bool) const override
    {
        return { true, StyleRequest::SolidBrush, StyleRequest::None };
    }
    void drawFromCells(KindPainter& painter, const MeasurementTable& table,
        const NumberTexts& numbers, int firstRow) const override
    {
        const CellsDrawing cells(painter, table, numbers);
        painter.request(StyleRequest::SolidBrush);
        QList<int> xs;
        QList<int> ys;
        for (int row = firstRow, walked = 0; table.rows() > walked; ++row, ++walked) {
            xs.append(cells.number(X1, row));
            ys.append(cells.number(Y1, row));
            if (cells.startsGroup(row + 1) || table.cell(X1, row + 1).isEmpty())
                break;
        }
        QList<QPoint> outline;
        outline.reserve(xs.size());
        for (int i = 0; i < xs.size(); ++i)
            outline.append(painter.shown(QPoint(xs[i], ys[i])));
        // Over the table values, as the table's own area cells.
        const double pixelArea = pixelAreaOf(xs, ys);
        painter.outline(outline);
        const double area = calibratedArea(pixelArea, numbers.toReal(table.cell(RealLength, 1)),
            numbers.toReal(table.cell(Distance, 1)));
        painter.label(
            MeasurementLabel::Area, painter.shown(areaLabelAt(xs, ys)), numbers.real(area));
    }

    std::vector<EditablePoint> editablePoints(
        const MeasurementTable& table, const Measurement& measurement) const override
    {
        HandleList handles(table);
        const auto [first, last] = pointRows(table, measurement);
        for (int row = first; row <= last && !table.cell(X1, row).isEmpty(); ++row)
            handles.add(X1, row);
        return handles.take();
    }
};

class PolygonAreaKind : public AreaKind {
public:
    const QString& text() const override { return kindPolygonArea; }
};

class RoundAreaKind : public AreaKind {
public:
    const QString& text() const override { return kindRoundArea; }
};

} // namespace

std::unique_ptr<KindType> makePolygonAreaKind()
{
    return std::make_unique<PolygonAreaKind>();
}

std::unique_ptr<KindType> makeRoundAreaKind()
{
    return std::make_unique<RoundAreaKind>();
}

} // namespace mensorix
