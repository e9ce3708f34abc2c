// A text label: its top left in X1 and Y1, its text in X2, drawn in the text
// label font.
#include "model/kinds/kindparts.h"
#include "model/kinds/kindreader.h"
#include "model/kinds/kindregistry.h"
#include "model/textlines.h"

namespace mensorix {

namespace {

class TextKind : public KindType {
public:
    const QString& text() const override { return kindText; }
    bool textInX2() const override { return true; }
    void read(KindReader& reader) const override
    {
        const QString text = reader.cell(X2, reader.firstRow());
        // An empty text needs no position, so an unreadable one does no harm.
        if (splitLines(text).isEmpty())
            return;
        const int topLeft = reader.start(reader.firstRow());
        reader.label(MeasurementLabel::TextLines, reader.at(topLeft), text);
    }

    std::optional<ExportGeometry> exportGeometry(
        const MeasurementTable&, int firstRow, int) const override
    {
        ExportGeometry geometry;
        geometry.points = { { firstRow, X1 } };
        geometry.text = true;
        return geometry;
    }

    KindStyle style(const Measurement&, bool) const override
    {
        return { true, StyleRequest::TextLabelFont, StyleRequest::DefaultLabelFont };
    }
    bool leavesLabelFont() const override { return true; }
    void drawFromCells(KindPainter& painter, const MeasurementTable& table,
        const NumberTexts& numbers, int firstRow) const override
    {
        const CellsDrawing cells(painter, table, numbers);
        painter.request(StyleRequest::TextLabelFont);
        const QString text = table.cell(X2, firstRow);
        if (!splitLines(text).isEmpty())
            painter.label(MeasurementLabel::TextLines, cells.startPoint(firstRow), text);
        painter.request(StyleRequest::DefaultLabelFont);
    }

    bool movesWhole() const override { return true; }
};

} // namespace

std::unique_ptr<KindType> makeTextKind()
{
    return std::make_unique<TextKind>();
}

} // namespace mensorix
