#pragma once

#include "model/arithmetic.h"
#include "model/measurementkind.h"
#include "model/measurementstate.h"
#include "model/numbertext.h"

#include <QPoint>
#include <QRandomGenerator>
#include <QStringList>
#include <vector>

// Tables of random measurements of every kind, as the tools leave them:
// points in table coordinates, an angle's value in its second row, a text
// label's lines joined by CR LF. Columns 5 and 6 of segments and areas are
// left to the recompute pass.
class RandomTable {
public:
    RandomTable(quint32 seed, const mensorix::NumberTexts& numbers)
        : m_random(seed)
        , m_numbers(numbers)
    {
    }

    using Row = std::array<QString, 7>;

    QPoint point(int limit = 2000)
    {
        return { int(m_random.bounded(limit)), int(m_random.bounded(limit)) };
    }

    static QString n(int value) { return mensorix::NumberTexts::integer(value); }

    void reference(QPoint from, QPoint to, const QString& realLength)
    {
        m_rows.prepend(Row { mensorix::kindReference, n(from.x()), n(from.y()), n(to.x()),
            n(to.y()), QString(), realLength });
    }

    void segment(const QString& kind, QPoint from, QPoint to)
    {
        m_rows.append(Row { kind, n(from.x()), n(from.y()), n(to.x()), n(to.y()) });
    }

    void chain(const std::vector<QPoint>& points)
    {
        for (size_t i = 0; i + 1 < points.size(); ++i)
            m_rows.append(Row { i == 0 ? mensorix::kindConnectedSegments : QString(),
                n(points[i].x()), n(points[i].y()), n(points[i + 1].x()), n(points[i + 1].y()) });
    }

    void area(const QString& kind, const std::vector<QPoint>& points)
    {
        for (size_t i = 0; i < points.size(); ++i)
            m_rows.append(Row { i == 0 ? kind : QString(), n(points[i].x()), n(points[i].y()) });
    }

    void angle(QPoint start, QPoint vertex, QPoint end)
    {
        const double value = mensorix::clockwiseAngle(
            start.x(), start.y(), vertex.x(), vertex.y(), vertex.x(), vertex.y(), end.x(), end.y());
        m_rows.append(
            Row { mensorix::kindAngle, n(start.x()), n(start.y()), n(vertex.x()), n(vertex.y()) });
        m_rows.append(Row { QString(), n(vertex.x()), n(vertex.y()), n(end.x()), n(end.y()),
            m_numbers.real(value) + QStringLiteral("° ") });
    }

    void text(QPoint at, const QString& text)
    {
        m_rows.append(Row { mensorix::kindText, n(at.x()), n(at.y()), text });
    }

    // One measurement of a kind chosen at random.
    void randomMeasurement()
    {
        static const QStringList labels = { QStringLiteral("Zelle"), QStringLiteral("Größe ä"),
            QStringLiteral("Kern\r\nÖl"), QStringLiteral("µ-Faden") };
        auto points = [&](int count) {
            std::vector<QPoint> made;
            for (int i = 0; i < count; ++i)
                made.push_back(point());
            return made;
        };
        switch (m_random.bounded(7)) {
        case 0:
            segment(mensorix::kindSeparateSegment, point(), point());
            break;
        case 1:
            chain(points(2 + int(m_random.bounded(4))));
            break;
        case 2:
            area(mensorix::kindPolygonArea, points(3 + int(m_random.bounded(6))));
            break;
        case 3:
            area(mensorix::kindRoundArea, points(3 + int(m_random.bounded(20))));
            break;
        case 4:
            angle(point(), point(), point());
            break;
        case 5:
            segment(mensorix::kindArrow, point(), point());
            break;
        default:
            text(point(), labels.at(int(m_random.bounded(labels.size()))));
            break;
        }
    }

    // Rows 1 to the open row.
    mensorix::MeasurementState state(int referenceWidth, const QString& unit) const
    {
        mensorix::MeasurementState made;
        made.rows = m_rows;
        made.rows.append(Row {});
        made.referenceWidth = referenceWidth;
        made.unit = unit;
        made.shownUnit = unit;
        made.column6Header = QStringLiteral("entspricht [%1]").arg(unit);
        return made;
    }

    QRandomGenerator& random() { return m_random; }

private:
    QRandomGenerator m_random;
    const mensorix::NumberTexts& m_numbers;
    QList<Row> m_rows;
};
