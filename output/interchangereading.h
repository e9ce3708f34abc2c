#pragma once

#include "model/errors.h"
#include "model/numbertext.h"
#include "output/interchange.h"

#include <QByteArray>
#include <QString>

namespace mensorix {

struct ImageJRoi;

// The keys of the properties the program gives each ImageJ selection.
inline const QString kKindKey = QStringLiteral("Art");
inline const QString kValueKey = QStringLiteral("Wert");
inline const QString kUnitKey = QStringLiteral("Einheit");
inline const QString kClassKey = QStringLiteral("Klasse");

// A number as ImageJ and GeoJSON files hold it, with a point.
inline QString pointNumber(double value)
{
    return NumberTexts::withPoint(NumberTexts(QLatin1Char('.')).real(value));
}

// The error of a file that cannot be read, naming it.
FileError unreadable(const QString& path, const QString& why);

// Adds what one selection makes to the set. Throws FileError saying why (not
// naming the file) for a selection or a set beyond the limits of a file, or a
// reference whose length is no calibration.
void addRoi(ImportedSet& set, const ImageJRoi& roi);

// The measurements of a GeoJSON file's bytes. Throws FileError naming the file.
ImportedSet geoJsonSet(const QByteArray& bytes, const QString& path);

} // namespace mensorix
