#pragma once

#include <QString>

namespace mensorix {

// Column 0 of a group's first row; matched exactly.
inline const QString kindReference = QStringLiteral("Referenzmessung");
inline const QString kindSeparateSegment = QStringLiteral("Separate Strecke");
inline const QString kindConnectedSegments = QStringLiteral("Verbundstrecke");
inline const QString kindPolygonArea = QStringLiteral("Eckige Fläche");
inline const QString kindRoundArea = QStringLiteral("Runde Fläche");
inline const QString kindAngle = QStringLiteral("Winkel");
inline const QString kindArrow = QStringLiteral("Pfeil");
inline const QString kindText = QStringLiteral("Text");
inline const QString kindCountPoint = QStringLiteral("Zählpunkt");

// Whether the kind's class says it is an area (model/kinds/kindtype.h).
bool isAreaKind(const QString& kind);

// Columns of the measurement table. Distance holds the pixel length (or an
// angle's text), RealLength the calibrated or stated real length.
enum Column { Kind = 0, X1, Y1, X2, Y2, Distance, RealLength };

} // namespace mensorix
