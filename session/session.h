#pragma once

#include "files/programfiles.h"
#include "model/measurementtable.h"
#include "model/numbertext.h"
#include "model/scalelibrary.h"
#include "render/composition.h"
#include "session/toolstate.h"

#include <QImage>
#include <QString>

namespace mensorix {

// Everything the main window works on that is not a widget's own look: the
// measurement table, the scale library and the values the tools and the
// drawing share. The window shows it; tests drive it without a window.
struct Session {
    explicit Session(const QString& programDirectory, NumberTexts numberTexts)
        : files(programDirectory)
        , numbers(numberTexts)
    {
    }
    Session(ProgramFiles programFiles, NumberTexts numberTexts)
        : files(std::move(programFiles))
        , numbers(numberTexts)
    {
    }

    ProgramFiles files;
    NumberTexts numbers;
    MeasurementTable table;
    ScaleLibrary scales;
    // False when the scale file exists but could not be read: shutdown then
    // leaves it alone instead of replacing it with the sample entries.
    bool writeScaleFileBack = true;
    quint32 measurementColor = 0;
    QString currentUnit;
    // Width of the display bitmap when the table coordinates were fixed; 0
    // until the first reference point.
    int referenceWidth = 0;

    // The opened image at its own size; never drawn on.
    QImage source;
    // The image at the zoom with every measurement drawn on it; its drawing
    // state lasts from one redraw to the next.
    DisplayBitmap display;
    ToolState tools;
    // The row marked in the table for deletion; -1 until a row is marked.
    int markedRow = -1;
    // Text labels take the measurement colour of their latest placement.
    QColor textLabelColor = Qt::black;

    bool hasImage() const { return !source.isNull(); }
};

} // namespace mensorix
