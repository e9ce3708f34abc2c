// A chain of segments, each row one, with the total at the last.
#include "model/kinds/kindparts.h"
#include "model/kinds/kindreader.h"
#include "model/kinds/kindregistry.h"

namespace mensorix {

namespace {

class ConnectedSegmentsKind : public KindType {
public:
    const QString& text() const override { return kindConnectedSegments; }
    bool holdsSegmentLengths() const override { return true; }
    void read(KindReader& reader) const override
    {
        double total = 0;
        for (int row = reader.firstRow(), walked = 0; reader.walks(row, walked); ++row, ++walked) {
            if (reader.hasEndPoint(row)) {
                const int to = reader.segmentRow(row);
                // Without a reference there is nothing to add up.
                if (!(reader.cell(RealLength, row).isEmpty() && reader.withoutReference())) {
                    total += reader.numbers().toReal(reader.cell(RealLength, row));
                    // No total while the user is still adding segments to the chain.
                    if (reader.startsGroup(row + 1) || reader.cell(X1, row + 1).isEmpty())
                        reader.label(
                            MeasurementLabel::Total, reader.at(to), reader.numbers().real(total));
                }
            }
            if (reader.startsGroup(row + 1))
                break;
        }
    }

    ExportGeometry::Measure measure() const override { return ExportGeometry::Measure::Length; }
    // The start and every end of the segments that have their end point;
    // the total, as the picture's "G.:" label shows it, of those.
    std::optional<ExportGeometry> exportGeometry(
        const MeasurementTable& table, int firstRow, int lastRow) const override
    {
        ExportGeometry geometry;
        geometry.measure = ExportGeometry::Measure::Length;
        geometry.points = { { firstRow, X1 } };
        for (int row = firstRow; row <= lastRow; ++row) {
            if (!isComplete(table, row))
                continue;
            geometry.points.push_back({ row, X2 });
            geometry.segments.push_back({ { row, X1 }, { row, X2 } });
        }
        if (geometry.points.size() < 2)
            return std::nullopt;
        return geometry;
    }

    void drawFromCells(KindPainter& painter, const MeasurementTable& table,
        const NumberTexts& numbers, int firstRow) const override
    {
        const CellsDrawing cells(painter, table, numbers);
        double total = 0;
        for (int row = firstRow, walked = 0; table.rows() > walked; ++row, ++walked) {
            if (cells.hasEndPoint(row)) {
                cells.segmentRow(row);
                total += numbers.toReal(table.cell(RealLength, row));
                if (cells.startsGroup(row + 1) || table.cell(X1, row + 1).isEmpty())
                    painter.label(
                        MeasurementLabel::Total, cells.endPoint(row), numbers.real(total));
            }
            if (cells.startsGroup(row + 1))
                break;
        }
    }

    std::vector<EditablePoint> editablePoints(
        const MeasurementTable& table, const Measurement& measurement) const override
    {
        return chainHandles(table, measurement);
    }
};

} // namespace

std::unique_ptr<KindType> makeConnectedSegmentsKind()
{
    return std::make_unique<ConnectedSegmentsKind>();
}

} // namespace mensorix
