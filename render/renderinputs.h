#pragma once

#include "model/classlist.h"
#include "model/scalebarstyle.h"
#include "render/canvas.h"

#include <QColor>
#include <QFont>
#include <QSize>
#include <QString>

namespace mensorix {

// What a pass reads from the window's controls; read afresh for every pass.
struct RenderInputs {
    int zoomPercent = 100;
    int lineWidth = 2;
    bool whiteLabelBackground = true;
    bool showReference = true;
    QColor measurementColor = Qt::black;
    // "0" means no scale bar; any other text must be a whole number.
    QString scaleBarText = QStringLiteral("0");
    QString unit;
    // The width the table coordinates count, the picture's; 0 before any
    // reference.
    int referenceWidth = 0;
    QFont textLabelFont = canvasDefaultFont();
    QColor textLabelColor = Qt::black;
    QFont defaultLabelFont = canvasDefaultFont();
    // The colour of the default label font, which a text label leaves behind.
    QColor defaultLabelColor = Qt::black;
    ScaleBarStyle scaleBarStyle;
    // The colours of the classes; a measurement of "Ohne Klasse", or of a
    // class the list does not hold, is drawn in the measurement colour.
    ClassList classes;
};

// The colour a measurement of the class is drawn in.
QColor classColor(const RenderInputs& inputs, const QString& className);

// The source size at the zoom, each side rounded with halves to even.
QSize displaySize(QSize source, int zoomPercent);

} // namespace mensorix
