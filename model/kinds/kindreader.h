#pragma once

#include "model/kinds/kindtype.h"
#include "model/measurementkind.h"

#include <QPointF>
#include <QString>

namespace mensorix {

// Reads the cells of one group for its kind and notes what it draws, in
// drawing order. Cells are read only through cell(): it notes the rows read,
// so that a later revision takes the measurement over unread only while
// they are unchanged; point() and label() grow its bounds.
class KindReader {
public:
    KindReader(const MeasurementTable& table, const NumberTexts& numbers, Measurement& measurement,
        RowsRead& read);

    const NumberTexts& numbers() const { return m_numbers; }
    int firstRow() const { return m.firstRow; }
    const Measurement& measurement() const { return m; }

    QString cell(int column, int row) const;
    bool hasEndPoint(int row) const { return !cell(X2, row).isEmpty(); }
    bool startsGroup(int row) const { return !cell(Kind, row).isEmpty(); }
    // Rows beyond the table read as empty: a walk there draws nothing more.
    bool walks(int row, int walked) const;
    int tableRows() const;
    // Measurements imported onto a picture that has no reference yet have
    // no real value to show.
    bool withoutReference() const { return cell(X1, 1).isEmpty() && cell(RealLength, 1).isEmpty(); }

    // Each returns the index of the point.
    int point(int xColumn, int yColumn, int row);
    int start(int row) { return point(X1, Y1, row); }
    int end(int row) { return point(X2, Y2, row); }
    // A copy of a point read before.
    int again(int index);
    QPoint at(int index) const { return m.points[size_t(index)]; }
    void label(MeasurementLabel::Form form, QPointF at, const QString& text);
    void step(MeasurementStep::Operation operation, int first, int count);
    void line(int from) { step(MeasurementStep::Line, from, 2); }
    void setArrowWing(int wing) { m.arrowWing = wing; }

    // A row's segment with its real length at the end; returns the end's index.
    int segmentRow(int row);

private:
    void place(double x, double y);

    const MeasurementTable& m_table;
    const NumberTexts& m_numbers;
    Measurement& m;
    RowsRead& m_read;
};

} // namespace mensorix
