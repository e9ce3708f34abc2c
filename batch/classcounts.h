#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

namespace mensorix {

class NumberTexts;

// The measurements of one file by class: its counting points and all its
// measurements besides the reference.
struct ClassCount {
    // Empty for "Ohne Klasse".
    QString className;
    int points = 0;
    int measurements = 0;
};

// The counts of a measurement file (.mxm), an ImageJ ROI set or selection
// (.zip, .roi) or a GeoJSON file (.geojson, .json), chosen by the name's
// ending: "Ohne Klasse" first, then the classes in the order they first come.
// Throws FileError naming the file when it cannot be read or has another ending.
std::vector<ClassCount> classCounts(const QString& path, const NumberTexts& numbers);

// The counts as CSV for scripts, the same in every locale: UTF-8, commas,
// a line feed after each line. A header "Datei,Klasse,Zählpunkte,Messungen",
// one line per class of each file and one "Gesamt" line per file.
QByteArray classCountsCsv(const QString& file, const std::vector<ClassCount>& counts);
QByteArray classCountsHeader();

} // namespace mensorix
