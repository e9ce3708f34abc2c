#pragma once

#include "model/measurementkind.h"
#include "model/measurementtable.h"

#include <QPoint>
#include <QString>
#include <cstdlib>
#include <vector>

// Half the shoelace sum as the table writes an area: whole, or with ",5".
inline QString areaText(const std::vector<QPoint>& vertices)
{
    long long twice = 0;
    for (size_t i = 0; i < vertices.size(); ++i) {
        const QPoint a = vertices[i];
        const QPoint b = vertices[(i + 1) % vertices.size()];
        twice += (long long)a.x() * b.y() - (long long)b.x() * a.y();
    }
    twice = std::llabs(twice);
    return QString::number(twice / 2) + (twice % 2 ? QStringLiteral(",5") : QString());
}

// Whether the measurement groups below the reference are intact. Each group
// is a kind row followed only by rows of its own, which have no kind, and
// every point in it is a whole number:
// - a separate segment, an arrow and a text have one row; a text its text;
// - a chain has one or more segments, each starting where the one before ends;
// - an angle has two such segments and its angle in the second row;
// - an area has three or more points (x1, y1 only) and its area in its kind row;
// - separate segments and chains have their lengths.
// No row is empty but the last, the open row, which is wholly empty.
// Returns the first fault, naming its row; empty when every group is intact.
inline QString groupFault(const mensorix::MeasurementTable& table)
{
    using namespace mensorix;
    const auto text = [&](int column, int row) { return table.cell(column, row); };
    const auto isNumber = [&](int column, int row) {
        bool ok = false;
        text(column, row).toInt(&ok);
        return ok;
    };
    const auto point = [&](int xColumn, int row) {
        return QPoint(text(xColumn, row).toInt(), text(xColumn + 1, row).toInt());
    };
    const int open = table.rows() - 1;
    for (int column = 0; column < MeasurementTable::ColumnCount; ++column) {
        if (!text(column, open).isEmpty())
            return QStringLiteral("open row %1 holds \"%2\" in column %3")
                .arg(open)
                .arg(text(column, open))
                .arg(column);
    }
    for (int first = 2; first < open;) {
        const QString kind = text(Kind, first);
        int last = first;
        while (last + 1 < open && text(Kind, last + 1).isEmpty())
            ++last;
        const int count = last - first + 1;
        const auto fault = [&](int row, const QString& what) {
            return QStringLiteral("row %1 of the %2 from row %3: %4")
                .arg(row)
                .arg(kind.isEmpty() ? QStringLiteral("rows without a kind") : kind)
                .arg(first)
                .arg(what);
        };
        if (isAreaKind(kind)) {
            if (count < 3)
                return fault(first, QStringLiteral("%1 points").arg(count));
            std::vector<QPoint> points;
            for (int row = first; row <= last; ++row) {
                if (!isNumber(X1, row) || !isNumber(Y1, row))
                    return fault(row, QStringLiteral("no point"));
                if (!text(X2, row).isEmpty() || !text(Y2, row).isEmpty())
                    return fault(row, QStringLiteral("a second point"));
                points.push_back(point(X1, row));
            }
            if (text(Distance, first) != areaText(points))
                return fault(first,
                    QStringLiteral("area \"%1\" instead of %2")
                        .arg(text(Distance, first), areaText(points)));
        } else if (kind == kindText) {
            if (count != 1)
                return fault(first, QStringLiteral("%1 rows").arg(count));
            if (!isNumber(X1, first) || !isNumber(Y1, first) || text(X2, first).isEmpty())
                return fault(first, QStringLiteral("no place or no text"));
        } else if (kind == kindCountPoint) {
            if (count != 1)
                return fault(first, QStringLiteral("%1 rows").arg(count));
            if (!isNumber(X1, first) || !isNumber(Y1, first) || !text(X2, first).isEmpty())
                return fault(first, QStringLiteral("no place, or more than one"));
        } else if (kind == kindSeparateSegment || kind == kindArrow || kind == kindConnectedSegments
            || kind == kindAngle) {
            const bool single = kind == kindSeparateSegment || kind == kindArrow;
            if ((single && count != 1) || (kind == kindAngle && count != 2))
                return fault(first, QStringLiteral("%1 rows").arg(count));
            for (int row = first; row <= last; ++row) {
                for (int column = X1; column <= Y2; ++column) {
                    if (!isNumber(column, row))
                        return fault(row,
                            QStringLiteral("\"%1\" in column %2")
                                .arg(text(column, row))
                                .arg(column));
                }
                if (row > first && point(X1, row) != point(X2, row - 1))
                    return fault(row, QStringLiteral("starts away from the end above"));
                if ((kind == kindSeparateSegment || kind == kindConnectedSegments)
                    && text(Distance, row).isEmpty())
                    return fault(row, QStringLiteral("no length"));
            }
            if (kind == kindAngle && !text(Distance, last).endsWith(QStringLiteral("° ")))
                return fault(last, QStringLiteral("no angle"));
        } else {
            return fault(first, QStringLiteral("no measurement's kind"));
        }
        first = last + 1;
    }
    return QString();
}
