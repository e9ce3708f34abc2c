// An angle: two lines, the second row's column 5 holding the angle between
// them, drawn as an arc round the vertex.
#include "model/arithmetic.h"
#include "model/kinds/kindparts.h"
#include "model/kinds/kindreader.h"
#include "model/kinds/kindregistry.h"

namespace mensorix {

namespace {

class AngleKind : public KindType {
public:
    const QString& text() const override { return kindAngle; }
    bool angleInDistance() const override { return true; }
    void read(KindReader& reader) const override
    {
        for (int row = reader.firstRow(), walked = 0; reader.walks(row, walked); ++row, ++walked) {
            if (reader.hasEndPoint(row)) {
                const int from = reader.start(row);
                const int to = reader.end(row);
                reader.line(from);
                const QString angleText = reader.cell(Distance, row);
                if (!angleText.isEmpty()) {
                    // From the second line round to the first.
                    const int vertex = reader.end(row - 1);
                    reader.again(to);
                    reader.start(row - 1);
                    reader.step(MeasurementStep::Arc, vertex, 3);
                    reader.label(MeasurementLabel::Angle, reader.at(from), angleText);
                }
            }
            if (reader.startsGroup(row + 1))
                break;
        }
    }

    ExportGeometry::Measure measure() const override { return ExportGeometry::Measure::Angle; }
    // The first row holds the first line up to the vertex, the second the
    // second line and the angle text in column 5.
    std::optional<ExportGeometry> exportGeometry(
        const MeasurementTable& table, int firstRow, int lastRow) const override
    {
        const int second = firstRow + 1;
        if (second > lastRow || table.cell(Distance, second).isEmpty())
            return std::nullopt;
        ExportGeometry geometry;
        geometry.measure = ExportGeometry::Measure::Angle;
        geometry.points = { { firstRow, X1 }, { firstRow, X2 }, { second, X2 } };
        geometry.angle = { { { firstRow, X1 }, { firstRow, X2 }, { second, X1 }, { second, X2 } } };
        geometry.shownValueRow = second;
        return geometry;
    }

    void drawFromCells(KindPainter& painter, const MeasurementTable& table,
        const NumberTexts& numbers, int firstRow) const override
    {
        const CellsDrawing cells(painter, table, numbers);
        for (int row = firstRow, walked = 0; table.rows() > walked; ++row, ++walked) {
            if (cells.hasEndPoint(row)) {
                const QPoint start = cells.startPoint(row);
                const QPoint end = cells.endPoint(row);
                painter.line(start, end);
                const QString angleText = table.cell(Distance, row);
                if (!angleText.isEmpty()) {
                    // From the second line round to the first, counter-clockwise on
                    // the screen: the clockwise angle the label shows.
                    const QPoint vertex = cells.endPoint(row - 1);
                    const QPoint firstStart = cells.startPoint(row - 1);
                    painter.arc(vertex, end, firstStart);
                    painter.label(MeasurementLabel::Angle, start, angleText);
                }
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
    // The angle text follows the lines.
    void pointsMoved(
        MeasurementTable& table, int firstRow, const NumberTexts& numbers) const override
    {
        const int second = firstRow + 1;
        if (table.cell(Distance, second).isEmpty())
            return;
        const auto number
            = [&](int column, int row) { return NumberTexts::toInt(table.cell(column, row)); };
        const double angle = clockwiseAngle(number(X1, firstRow), number(Y1, firstRow),
            number(X2, firstRow), number(Y2, firstRow), number(X1, second), number(Y1, second),
            number(X2, second), number(Y2, second));
        table.setCell(Distance, second, numbers.real(angle) + QStringLiteral("° "));
    }
};

} // namespace

std::unique_ptr<KindType> makeAngleKind()
{
    return std::make_unique<AngleKind>();
}

} // namespace mensorix
