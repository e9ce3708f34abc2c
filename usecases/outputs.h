#pragma once

#include "files/savedsize.h"
#include "output/measuredimagebands.h"
#include "render/renderinputs.h"

#include <QSize>
#include <QString>
#include <QStringList>

namespace mensorix {

class Session;

// Saving the measured image and the exports of the measurements, once the
// window's dialogs have chosen the file.

// The size a save would write: the picture as shown or at its own size.
QSize savedPictureSize(const Session& session, const RenderInputs& shown, SavedSize size);

// Draws the measured image band by band, from the state the shown parts were
// drawn from, and writes it (a TIFF with the size of its pixels); the size
// chosen is remembered once a picture was written in it. Returns the file
// written, empty when progress cancelled it. Throws FileError and the errors
// of drawing.
QString saveMeasuredImage(Session& session, RenderInputs inputs, SavedSize size,
    const QString& chosenName, ImageFileType type, const SaveProgress& progress);

// The remembered choice of size.
SavedSize lastSavedSize(const Session& session);

// The measurements as CSV and the statistics of each kind, which go beside
// it so that the file keeps one line per measurement. Made before the file is
// chosen: a cell that cannot be exported asks for no file.
struct CsvExport {
    QByteArray measurements;
    QByteArray statistics;
    // Writes both at path (the statistics beside it), both or neither. Throws FileError.
    void write(const QString& path) const;
};
CsvExport csvExport(const Session& session);

// A text file of lines: the length export, the quotient report.
struct TextExport {
    QStringList lines;
    // Why there is no report to write (the quotient report's message); empty
    // when there is.
    QString refusal;
    // Throws FileError.
    void write(const QString& path) const;
};
// The lengths of the segments, as the table's texts give them.
TextExport lengthExport(const Session& session);
// The length-to-width quotients of the segment pairs, or the refusal.
TextExport quotientExport(const Session& session);

} // namespace mensorix
