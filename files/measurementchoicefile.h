#pragma once

#include "analysis/measurementchoice.h"

#include <QByteArray>
#include <QString>

namespace mensorix {

// The quantities the results show, kept in a file of their own beside the
// settings file so that the settings file keeps its lines. One "key=ja" or
// "key=nein" line per group, keys as measurementGroupKey gives them.
inline const QString kMeasurementChoiceFileName = QStringLiteral("Messgroessen.txt");

QByteArray measurementChoiceText(const MeasurementChoice& choice);
// ImageJ's first choice unless the text names every group once with "ja" or
// "nein" and nothing else: a damaged file says nothing to be trusted.
MeasurementChoice measurementChoiceFromText(const QByteArray& text);

// ImageJ's first choice when the file is missing, cannot be read or is damaged.
MeasurementChoice readMeasurementChoice(const QString& path);
// Throws FileError naming the file; the file is replaced whole or not at all.
void writeMeasurementChoice(const QString& path, const MeasurementChoice& choice);

} // namespace mensorix
