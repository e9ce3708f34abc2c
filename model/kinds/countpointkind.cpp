// A counting point: one row of kind, X1 and Y1, drawn as a small cross of its
// class's colour with its running number in its class beside it. It has no
// value: the exports list its point, the statistics count it.
#include "model/kinds/kindparts.h"
#include "model/kinds/kindreader.h"
#include "model/kinds/kindregistry.h"

namespace mensorix {

namespace {

class CountPointKind : public KindType {
public:
    const QString& text() const override { return kindCountPoint; }
    void read(KindReader& reader) const override
    {
        const int at = reader.start(reader.firstRow());
        reader.step(MeasurementStep::Marker, at, 1);
        // The list writes the number once it has read every group.
        reader.label(MeasurementLabel::Angle, reader.at(at), QString());
    }

    QString shortName() const override { return kindCountPoint; }
    std::optional<ExportGeometry> exportGeometry(
        const MeasurementTable& table, int firstRow, int) const override
    {
        if (table.cell(X1, firstRow).isEmpty())
            return std::nullopt;
        ExportGeometry geometry;
        geometry.points = { { firstRow, X1 } };
        return geometry;
    }

    bool runningNumber() const override { return true; }
    void drawFromCells(KindPainter& painter, const MeasurementTable& table,
        const NumberTexts& numbers, int firstRow) const override
    {
        const CellsDrawing cells(painter, table, numbers);
        const QPoint at = cells.startPoint(firstRow);
        painter.marker(at);
        painter.label(
            MeasurementLabel::Angle, at, QString::number(mensorix::runningNumber(table, firstRow)));
    }

    std::vector<EditablePoint> editablePoints(
        const MeasurementTable& table, const Measurement& measurement) const override
    {
        HandleList handles(table);
        handles.add(X1, measurement.firstRow);
        return handles.take();
    }
};

} // namespace

std::unique_ptr<KindType> makeCountPointKind()
{
    return std::make_unique<CountPointKind>();
}

} // namespace mensorix
