#include "model/measurementkind.h"
#include "model/numbertext.h"
#include "output/statistics.h"

#include <gtest/gtest.h>

using namespace mensorix;

namespace {

MeasurementShape shape(const QString& kind, double value, const QString& className)
{
    MeasurementShape made;
    made.kind = kind;
    if (kind != kindCountPoint)
        made.value = value;
    made.unit = kind == kindCountPoint ? QString() : QStringLiteral("µm");
    made.className = className;
    return made;
}

const NumberTexts kComma(QLatin1Char(','));

TEST(ClassStatistics, WithoutClassesTheFiguresAreThoseOfEachKindAsBefore)
{
    const std::vector<MeasurementShape> shapes { shape(kindSeparateSegment, 2, {}),
        shape(kindSeparateSegment, 4, {}), shape(kindAngle, 90, {}) };
    const std::vector<KindStatistics> plain = kindStatistics(shapes);
    const std::vector<KindStatistics> shown
        = statisticsByClass(shapes, { QString(), QStringLiteral("Kern") }, kindCountPoint);
    EXPECT_EQ(statisticsText(shown, kComma), statisticsText(plain, kComma));
    EXPECT_EQ(statisticsCsv(shown, kComma), statisticsCsv(plain, kComma));
    EXPECT_EQ(statisticsText(shown, kComma).section(QStringLiteral("\r\n"), 0, 0),
        "Art\tn\tMittelwert\tStandardabweichung\tMedian\tMinimum\tMaximum\tSumme\tEinheit");
}

TEST(ClassStatistics, CountingPointsWithoutClassesAreOneLineOfTheirNumber)
{
    const std::vector<MeasurementShape> shapes { shape(kindCountPoint, 0, {}),
        shape(kindSeparateSegment, 3, {}), shape(kindCountPoint, 0, {}) };
    EXPECT_EQ(statisticsText(statisticsByClass(shapes, { QString() }, kindCountPoint), kComma),
        "Art\tn\tMittelwert\tStandardabweichung\tMedian\tMinimum\tMaximum\tSumme\tEinheit\r\n"
        "Zählpunkt\t2\t\t\t\t\t\t\t\r\n"
        "Separate Strecke\t1\t3\t\t3\t3\t3\t3\tµm\r\n");
}

// Each class in the list's order with its points and kinds, classes without
// measurements left out, a class the list lacks after the others, then all
// together.
TEST(ClassStatistics, EachClassHasItsPointsAndKindsAndTheTotalFollows)
{
    const std::vector<MeasurementShape> shapes { shape(kindCountPoint, 0, "Kern"),
        shape(kindSeparateSegment, 2, "Zelle"), shape(kindCountPoint, 0, "Kern"),
        shape(kindSeparateSegment, 4, {}), shape(kindCountPoint, 0, "Zelle"),
        shape(kindSeparateSegment, 6, "Zelle"), shape(kindAngle, 45, "Fremd") };
    const std::vector<KindStatistics> lines = statisticsByClass(shapes,
        { QString(), QStringLiteral("Leer"), QStringLiteral("Zelle"), QStringLiteral("Kern") },
        kindCountPoint);
    EXPECT_EQ(statisticsText(lines, kComma),
        "Klasse\tArt\tn\tMittelwert\tStandardabweichung\tMedian\tMinimum\tMaximum\tSumme\tEinheit\r"
        "\n"
        "Ohne Klasse\tSeparate Strecke\t1\t4\t\t4\t4\t4\t4\tµm\r\n"
        "Zelle\tZählpunkt\t1\t\t\t\t\t\t\t\r\n"
        "Zelle\tSeparate Strecke\t2\t4\t2,828427125\t4\t2\t6\t8\tµm\r\n"
        "Kern\tZählpunkt\t2\t\t\t\t\t\t\t\r\n"
        "Fremd\tWinkel\t1\t45\t\t45\t45\t45\t45\tµm\r\n"
        "Gesamt\tZählpunkt\t3\t\t\t\t\t\t\t\r\n"
        "Gesamt\tSeparate Strecke\t3\t4\t2\t4\t2\t6\t12\tµm\r\n"
        "Gesamt\tWinkel\t1\t45\t\t45\t45\t45\t45\tµm\r\n");
    // The file: the same figures with the locale's separator.
    const QByteArray csv = statisticsCsv(lines, kComma);
    EXPECT_TRUE(csv.startsWith("\xEF\xBB\xBFKlasse;Art;n;"));
    EXPECT_TRUE(csv.contains("\r\nKern;Zählpunkt;2;;;;;;;\r\n")) << csv.toStdString();
    EXPECT_TRUE(csv.contains("\r\nGesamt;Separate Strecke;3;4;2;4;2;6;12;µm\r\n"))
        << csv.toStdString();
}

} // namespace
