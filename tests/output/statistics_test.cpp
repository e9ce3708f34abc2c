#include "model/measurementkind.h"
#include "model/numbertext.h"
#include "output/measurementshapes.h"
#include "output/statistics.h"
#include "randomtables.h"
#include "session/session.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>

using namespace mensorix;

namespace {

// Python's statistics module computes with exact fractions: the yardstick.
QJsonObject pythonStatistics(const std::vector<double>& values)
{
    QJsonArray array;
    for (const double value : values)
        array.append(value);
    const QString script = QStringLiteral(
        "import json, math, statistics, sys\n"
        "v = json.load(sys.stdin)\n"
        "sd = statistics.stdev(v)\n"
        "print(json.dumps({'mean': statistics.mean(v), 'sd': sd,\n"
        "  'median': statistics.median(v), 'min': min(v), 'max': max(v), 'sum': math.fsum(v),\n"
        "  'bins': max(2, math.floor((max(v) - min(v)) / (3.49 * sd * len(v) ** (-1 / 3)) + "
        "0.5))}))\n");
    QProcess python;
    python.start(QStringLiteral(MENSORIX_PYTHON3), { QStringLiteral("-c"), script });
    python.write(QJsonDocument(array).toJson(QJsonDocument::Compact));
    python.closeWriteChannel();
    if (!python.waitForFinished(60000) || python.exitCode() != 0) {
        ADD_FAILURE() << "python3 failed: " << python.readAllStandardError().toStdString();
        return {};
    }
    return QJsonDocument::fromJson(python.readAllStandardOutput()).object();
}

void expectClose(double ours, double theirs, const char* what)
{
    EXPECT_LE(std::abs(ours - theirs), 1e-12 * std::abs(theirs))
        << what << ": " << ours << " vs " << theirs;
}

TEST(Statistics, EqualPythonsStatisticsForAThousandRandomValues)
{
    QRandomGenerator random(27);
    for (const double scale : { 1.0, 1e-3, 12345.678 }) {
        std::vector<double> values;
        for (int i = 0; i < 1000; ++i)
            values.push_back(scale * (10 + 5 * random.generateDouble() + random.generateDouble()));
        const Summary ours = summarize(values);
        const QJsonObject theirs = pythonStatistics(values);
        ASSERT_FALSE(theirs.isEmpty());
        EXPECT_EQ(ours.n, 1000);
        expectClose(ours.mean, theirs["mean"].toDouble(), "mean");
        expectClose(ours.standardDeviation, theirs["sd"].toDouble(), "sd");
        expectClose(ours.median, theirs["median"].toDouble(), "median");
        expectClose(ours.minimum, theirs["min"].toDouble(), "min");
        expectClose(ours.maximum, theirs["max"].toDouble(), "max");
        expectClose(ours.sum, theirs["sum"].toDouble(), "sum");
        EXPECT_EQ(scottBinCount(ours), theirs["bins"].toInt());
        const std::vector<int> counts = histogram(values, ours, scottBinCount(ours));
        EXPECT_EQ(int(counts.size()), theirs["bins"].toInt());
        EXPECT_EQ(std::accumulate(counts.begin(), counts.end(), 0), 1000);
    }
}

TEST(Statistics, FewOrEqualValuesGiveTwoBinsAndNoDeviation)
{
    const Summary one = summarize({ 4.5 });
    EXPECT_TRUE(std::isnan(one.standardDeviation));
    EXPECT_EQ(one.median, 4.5);
    EXPECT_EQ(scottBinCount(one), 2);
    const Summary same = summarize({ 3, 3, 3 });
    EXPECT_EQ(same.standardDeviation, 0);
    EXPECT_EQ(scottBinCount(same), 2);
    EXPECT_EQ(histogram({ 3, 3, 3 }, same, 2), (std::vector<int> { 3, 0 }));
    const Summary even = summarize({ 4, 1, 3, 2 });
    EXPECT_EQ(even.median, 2.5);
}

TEST(Statistics, SummarizeEachKindInItsUnitAndWriteTheFile)
{
    QTemporaryDir folder;
    const NumberTexts numbers(QLatin1Char(','));
    RandomTable table(5, numbers);
    table.reference(QPoint(0, 0), QPoint(400, 0), QStringLiteral("100"));
    table.segment(kindSeparateSegment, QPoint(0, 0), QPoint(30, 40));
    table.segment(kindSeparateSegment, QPoint(0, 0), QPoint(60, 80));
    table.area(kindPolygonArea, { QPoint(0, 0), QPoint(40, 0), QPoint(40, 40) });
    table.segment(kindArrow, QPoint(0, 0), QPoint(5, 5));
    Session session(folder.path(), numbers);
    session.restoreMeasurementState(table.state(400, QStringLiteral("µm")));
    session.table.recompute(numbers);
    const std::vector<KindStatistics> kinds
        = kindStatistics(measurementShapes(session.table, session.currentUnit(), numbers));
    ASSERT_EQ(kinds.size(), 2u);
    EXPECT_EQ(kinds[0].kind, kindSeparateSegment);
    EXPECT_EQ(kinds[0].unit, QStringLiteral("µm"));
    EXPECT_EQ(kinds[0].summary.mean, 18.75); // 12,5 and 25
    EXPECT_EQ(kinds[1].unit, QStringLiteral("µm²"));
    EXPECT_EQ(kinds[1].summary.sum, 50); // 800 px² at 1/16 µm² each
    const QString text = statisticsText(kinds, numbers);
    EXPECT_TRUE(text.contains(QStringLiteral("Separate Strecke\t2\t18,75\t")));
    EXPECT_EQ(statisticsCsvPath(QStringLiteral("/a/Bild_Messwerte.csv")),
        QStringLiteral("/a/Bild_Messwerte-statistik.csv"));
    const QByteArray csv = statisticsCsv(kinds, numbers);
    EXPECT_TRUE(csv.startsWith("\xEF\xBB\xBF"
                               "Art;n;Mittelwert;"));
    EXPECT_TRUE(csv.contains("Eckige Fläche;1;50;;50;50;50;50;µm²\r\n"));
}

// At 0.0123 mm a pixel the table shows segments of 1 and 3 pixels as 0,01
// and 0,04; the statistics take the unrounded 0.0123 and 0.0369.
TEST(Statistics, ComeFromUnroundedPointsAndCalibration)
{
    QTemporaryDir folder;
    const NumberTexts numbers(QLatin1Char(','));
    RandomTable table(5, numbers);
    table.reference(QPoint(0, 0), QPoint(1000, 0), QStringLiteral("12,3"));
    table.segment(kindSeparateSegment, QPoint(0, 0), QPoint(1, 0));
    table.segment(kindSeparateSegment, QPoint(0, 0), QPoint(3, 0));
    table.area(kindPolygonArea, { QPoint(0, 0), QPoint(10, 0), QPoint(10, 10), QPoint(0, 10) });
    Session session(folder.path(), numbers);
    session.restoreMeasurementState(table.state(1000, QStringLiteral("mm")));
    session.table.recompute(numbers);
    ASSERT_EQ(session.table.cell(RealLength, 2), QStringLiteral("0,01"));
    ASSERT_EQ(session.table.cell(RealLength, 3), QStringLiteral("0,04"));
    const std::vector<KindStatistics> kinds
        = kindStatistics(measurementShapes(session.table, session.currentUnit(), numbers));
    ASSERT_EQ(kinds.size(), 2u);
    EXPECT_DOUBLE_EQ(kinds[0].summary.minimum, 0.0123);
    EXPECT_DOUBLE_EQ(kinds[0].summary.maximum, 0.0369);
    EXPECT_DOUBLE_EQ(kinds[0].summary.mean, 0.0246);
    EXPECT_DOUBLE_EQ(kinds[1].summary.sum, 0.015129); // 100 px² at 0.0123² mm²
    const QString csv = QString::fromUtf8(statisticsCsv(kinds, numbers));
    EXPECT_TRUE(csv.contains(QStringLiteral(
        "Separate Strecke;2;0,0246;0,01739482682;0,0246;0,0123;0,0369;0,0492;mm\r\n")))
        << csv.toStdString();
    EXPECT_TRUE(csv.contains(QStringLiteral("Eckige Fläche;1;0,015129;;0,015129;")));
    EXPECT_TRUE(statisticsText(kinds, numbers).contains(QStringLiteral("\t0,0246\t")));
}

} // namespace
