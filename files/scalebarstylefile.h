#pragma once

#include "model/scalebarstyle.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace mensorix {

// The scale bar's style, kept in a file of its own beside the settings file so
// that the settings file keeps its lines. UTF-8, one "Key=word" line per part:
//   Groesse=wie bisher | relativ
//   Farbe=wie bisher | schwarz | weiss | automatisch
//   Hintergrund=wie bisher | weiss | Umriss
//   Ecke=unten rechts | unten links | oben rechts | oben links
//   Beschriftung=rechts | oben
// A part that is missing keeps its default.
inline const QString kScaleBarStyleFileName = QStringLiteral("Massstabsbalken.txt");

QByteArray scaleBarStyleText(const ScaleBarStyle& style);
// A line that names no part or no word of its part keeps that part's default
// and adds one text to problems (if given) naming the line, counted from 1.
ScaleBarStyle scaleBarStyleFromText(const QByteArray& text, QStringList* problems = nullptr);

// The default style when the file is missing. A file that cannot be read
// gives the default style and one text in problems naming the file.
ScaleBarStyle readScaleBarStyle(const QString& path, QStringList* problems = nullptr);
// Throws FileError naming the file; the file is replaced whole or not at all.
void writeScaleBarStyle(const QString& path, const ScaleBarStyle& style);

} // namespace mensorix
