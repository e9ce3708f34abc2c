#pragma once

#include <QString>
#include <optional>

namespace mensorix {

class Session;

// Refuses a calibration that could only give wrong or failing values: a length
// that is not a positive number, or a reference of no length. Throws
// ConversionError with a message for the user; changes nothing.
void checkCalibration(const Session& session, const QString& lengthText);
// The length alone: a positive number, typed with a point or a comma.
void checkCalibrationLength(const Session& session, const QString& lengthText);

// Writes the real length into the reference row, makes the first five
// characters of the unit the current unit and relabels the length column.
void applyCalibration(Session& session, const QString& lengthText, const QString& unit);

// Discards a reference whose calibration was abandoned: row 1 awaits its
// first point again.
void discardReference(Session& session);

// The stored length for the whole image width, once the redraw has computed
// the reference's pixel length.
QString wholeWidthLength(const Session& session);

} // namespace mensorix
