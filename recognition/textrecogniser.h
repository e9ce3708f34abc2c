#pragma once

#include <QImage>
#include <QString>

namespace mensorix {

// Reads one line of dark text on white (an 8-bit grey picture) with the
// English model, limited to digits, separators and the letters of units.
// Safe to call from any thread: the recogniser is loaded once and used by one
// caller at a time. Returns an empty text when no model is installed.
// Raw reads the marks as they stand, without the layout analysis that finds
// the line first: on some labels one of the two errs and the other does not.
enum class LineReading { Analysed, Raw };
QString recogniseLine(const QImage& gray, LineReading reading = LineReading::Analysed);

} // namespace mensorix
