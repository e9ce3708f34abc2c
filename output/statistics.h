#pragma once

#include "output/measurementshapes.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

namespace mensorix {

class NumberTexts;

// n, mean, standard deviation (n - 1 in the divisor; NaN below two values),
// median, minimum, maximum and sum of a sample.
struct Summary {
    int n = 0;
    double mean = 0;
    double standardDeviation = 0;
    double median = 0;
    double minimum = 0;
    double maximum = 0;
    double sum = 0;
};
Summary summarize(std::vector<double> values);

// Scott's rule as ImageJ's Distribution applies it: bin width
// 3.49 * SD * n^(-1/3), the range divided by it and rounded, at least 2.
int scottBinCount(const Summary& summary);
// Counts of bins of equal width from the minimum to the maximum; the maximum
// falls into the last bin.
std::vector<int> histogram(const std::vector<double>& values, const Summary& summary, int bins);

// The values of one kind of measurement, in its unit.
struct KindStatistics {
    QString kind;
    QString unit;
    std::vector<double> values;
    Summary summary;
    // Figures by class: the class's name ("Ohne Klasse" for none, "Gesamt"
    // for all together) and whether the line counts only (n alone, as for
    // counting points, which have no values).
    bool byClass = false;
    QString className;
    bool countOnly = false;
};
// Every kind that has values (segments, chains, both kinds of areas,
// angles), in that order; the reference, arrows and text labels have none.
std::vector<KindStatistics> kindStatistics(const std::vector<MeasurementShape>& shapes);
// What the panel and the statistics file show: kindStatistics while no
// measurement has a class, as before there were classes. Once one has, the
// same per class, in the order of classNames (the list's, "Ohne Klasse"
// first; classes no measurement has are left out, those the list lacks come
// last), each class first with a line counting its points of countKind (when
// it has any), then a line of the kind; then the same for all classes
// together under "Gesamt".
std::vector<KindStatistics> statisticsByClass(const std::vector<MeasurementShape>& shapes,
    const QStringList& classNames, const QString& countKind = QString());
inline const QString kNoClassName = QStringLiteral("Ohne Klasse");
inline const QString kAllClassesName = QStringLiteral("Gesamt");

// Tab-separated, a header line and one line per kind, CR LF after each:
// for the clipboard. Both write the figures with 10 significant digits and
// the German titles, in every language.
QString statisticsText(const std::vector<KindStatistics>& kinds, const NumberTexts& numbers);
// The same as the CSV export writes its files: UTF-8 with a byte-order
// mark, the locale's separator, CR LF.
QByteArray statisticsCsv(const std::vector<KindStatistics>& kinds, const NumberTexts& numbers);
// "Bild_Messwerte.csv" gives "Bild_Messwerte-statistik.csv" beside it.
QString statisticsCsvPath(const QString& csvPath);

} // namespace mensorix
