#pragma once

#include "model/kinds/kindtype.h"

#include <QList>
#include <QPoint>
#include <QPointF>
#include <QString>

namespace mensorix {

// What a kind draws with when it draws straight from the cells: the
// renderer's drawing operations, the same that draw the steps.
class KindPainter {
public:
    virtual ~KindPainter() = default;
    virtual void request(StyleRequest request) = 0;
    // Table to display; throws FloatingPointError while nothing maps.
    virtual QPoint shown(QPoint table) = 0;
    virtual QPoint shown(QPointF table) = 0;
    virtual void line(QPoint from, QPoint to) = 0;
    // The inverted outline, after which the brush is the label background.
    virtual void outline(const QList<QPoint>& corners) = 0;
    // The 40-pixel arc round the vertex, from the ray towards end
    // counter-clockwise to the ray towards firstStart.
    virtual void arc(QPoint vertex, QPoint end, QPoint firstStart) = 0;
    virtual void arrowHead(QPoint tail, QPoint tip, int wing) = 0;
    // A counting point's cross round a display point.
    virtual void marker(QPoint at) = 0;
    // A label of that form at a display point, offset as the form says.
    virtual void label(MeasurementLabel::Form form, QPoint at, const QString& text) = 0;
    virtual bool showsReference() const = 0;
};

} // namespace mensorix
