// Classes travel with the measurements: ImageJ's group, stroke colour and a
// property, QuPath's classification, and counting points as one multi-point
// selection or MultiPoint feature per class; reading makes the classes again.
#include "files/imagejroi.h"
#include "files/textfile.h"
#include "files/ziparchive.h"
#include "model/measurementkind.h"
#include "model/numbertext.h"
#include "output/interchange.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace mensorix;

namespace {

const QColor kRed(200, 10, 20);
const QDateTime kWritten(QDate(2026, 5, 1), QTime(12, 0));

MeasurementShape made(int number, const QString& kind, std::vector<QPoint> points,
    const QString& className = QString())
{
    MeasurementShape shape;
    shape.number = number;
    shape.kind = kind;
    shape.points = std::move(points);
    shape.className = className;
    if (kind == kindSeparateSegment) {
        shape.value = 5;
        shape.unit = QStringLiteral("px");
    }
    return shape;
}

ClassList twoClasses()
{
    ClassList classes;
    classes.add(QStringLiteral("Kern"), QColor(0x11, 0x22, 0x33));
    classes.add(QStringLiteral("Zelle"), QColor(0x44, 0x55, 0x66));
    return classes;
}

// Segments, and counting points of two classes and of none, in the order made.
std::vector<MeasurementShape> classified()
{
    return { made(1, kindSeparateSegment, { { 0, 0 }, { 3, 4 } }, "Zelle"),
        made(2, kindCountPoint, { { 10, 11 } }, "Kern"), made(3, kindCountPoint, { { 20, 21 } }),
        made(4, kindCountPoint, { { 30, 31 } }, "Kern"),
        made(5, kindSeparateSegment, { { 5, 5 }, { 8, 9 } }),
        made(6, kindCountPoint, { { 40, 41 } }, "Kern") };
}

std::vector<ImageJRoi> rois(const QByteArray& set)
{
    std::vector<ImageJRoi> decoded;
    for (const ZipEntry& entry : readZip(set))
        decoded.push_back(decodeImageJRoi(entry.data, entry.name));
    return decoded;
}

TEST(ClassInterchange, WithoutClassesAListChangesNoByteOfTheSet)
{
    std::vector<MeasurementShape> plain { made(1, kindSeparateSegment, { { 0, 0 }, { 3, 4 } }),
        made(2, kindPolygonArea, { { 0, 0 }, { 9, 0 }, { 9, 9 } }) };
    EXPECT_EQ(roiSet(plain, kRed, kWritten, twoClasses()), roiSet(plain, kRed, kWritten));
    EXPECT_EQ(geoJson(plain, kRed, twoClasses()), geoJson(plain, kRed));
    for (const ImageJRoi& roi : rois(roiSet(plain, kRed, kWritten))) {
        EXPECT_EQ(roi.group, 0);
        EXPECT_EQ(roiProperty(roi.properties, QStringLiteral("Klasse")), QString());
    }
}

TEST(ClassInterchange, ASelectionOfAClassHasItsGroupColourAndNameAndPointsAreOnePerClass)
{
    const std::vector<ImageJRoi> set = rois(roiSet(classified(), kRed, kWritten, twoClasses()));
    ASSERT_EQ(set.size(), 4u);
    EXPECT_EQ(set[0].type, ImageJRoi::Type::Line);
    EXPECT_EQ(set[0].group, 2);
    EXPECT_EQ(set[0].strokeColor, QColor(0x44, 0x55, 0x66).rgba());
    EXPECT_EQ(roiProperty(set[0].properties, QStringLiteral("Klasse")), "Zelle");
    // The points of "Kern" where its first point was, those of no class after.
    EXPECT_EQ(set[1].type, ImageJRoi::Type::Point);
    EXPECT_EQ(set[1].name, "0002-Zählpunkt");
    EXPECT_EQ(set[1].points, (std::vector<QPointF> { { 10, 11 }, { 30, 31 }, { 40, 41 } }));
    EXPECT_EQ(set[1].group, 1);
    EXPECT_EQ(set[1].strokeColor, QColor(0x11, 0x22, 0x33).rgba());
    EXPECT_EQ(roiProperty(set[1].properties, QStringLiteral("Art")), "Zählpunkt");
    EXPECT_EQ(set[2].points, (std::vector<QPointF> { { 20, 21 } }));
    EXPECT_EQ(set[2].group, 0);
    EXPECT_EQ(set[2].strokeColor, kRed.rgba());
    EXPECT_EQ(set[3].group, 0);
}

TEST(ClassInterchange, BothFormatsReadBackTheClassesTheirColoursAndEveryPoint)
{
    QTemporaryDir folder;
    for (const bool roi : { true, false }) {
        SCOPED_TRACE(roi ? "ROI set" : "GeoJSON");
        const QString path = folder.filePath(roi ? "set.zip" : "set.geojson");
        writeFileBytes(path,
            roi ? roiSet(classified(), kRed, kWritten, twoClasses())
                : geoJson(classified(), kRed, twoClasses()));
        const ImportedSet set = roi ? readRoiSet(path) : readGeoJson(path);
        ASSERT_EQ(set.measurements.size(), 6u);
        QStringList kinds;
        QStringList classes;
        for (const ImportedMeasurement& measurement : set.measurements) {
            kinds.append(measurement.kind);
            classes.append(measurement.className);
        }
        EXPECT_EQ(kinds,
            QStringList({ kindSeparateSegment, kindCountPoint, kindCountPoint, kindCountPoint,
                kindCountPoint, kindSeparateSegment }));
        EXPECT_EQ(classes, QStringList({ "Zelle", "Kern", "Kern", "Kern", "", "" }));
        EXPECT_EQ(set.measurements[3].points, (std::vector<QPointF> { { 40, 41 } }));
        ASSERT_EQ(set.classes.size(), 2u);
        EXPECT_EQ(set.classes[0], (MeasurementClass { "Zelle", QColor(0x44, 0x55, 0x66) }));
        EXPECT_EQ(set.classes[1], (MeasurementClass { "Kern", QColor(0x11, 0x22, 0x33) }));
    }
}

TEST(ClassInterchange, TheGeoJsonClassificationIsQuPaths)
{
    const QJsonArray features = QJsonDocument::fromJson(geoJson(classified(), kRed, twoClasses()))
                                    .object()
                                    .value("features")
                                    .toArray();
    ASSERT_EQ(features.size(), 4);
    const QJsonObject points = features[1].toObject();
    EXPECT_EQ(points.value("geometry").toObject().value("type").toString(), "MultiPoint");
    EXPECT_EQ(points.value("geometry").toObject().value("coordinates").toArray().size(), 3);
    const QJsonObject classification
        = points.value("properties").toObject().value("classification").toObject();
    EXPECT_EQ(classification.value("name").toString(), "Kern");
    EXPECT_EQ(classification.value("color").toArray(), (QJsonArray { 0x11, 0x22, 0x33 }));
    EXPECT_FALSE(features[2].toObject().value("properties").toObject().contains("classification"));
}

// What other programs write: QuPath's points of a class (in both colour forms)
// and a plain point; ImageJ's points of a group without our property.
TEST(ClassInterchange, PointsOfOtherProgramsWithAClassOrGroupAreCounted)
{
    QTemporaryDir folder;
    const QString json = folder.filePath("qupath.geojson");
    writeFileBytes(json,
        R"({"type": "FeatureCollection", "features": [
  {"type": "Feature", "geometry": {"type": "MultiPoint", "coordinates": [[1, 2], [3, 4], [5, 6]]},
   "properties": {"objectType": "annotation", "classification": {"name": "Tumor", "color": [200, 0, 0]}}},
  {"type": "Feature", "geometry": {"type": "Point", "coordinates": [7, 8]},
   "properties": {"classification": {"name": "Stroma", "colorRGB": -16711936}}},
  {"type": "Feature", "geometry": {"type": "MultiPoint", "coordinates": [[1, 1], [2, 2], [3, 1]]},
   "properties": {"name": "Winkel"}},
  {"type": "Feature", "geometry": {"type": "Point", "coordinates": [9, 9]},
   "properties": {"classification": {"name": "Ohne Klasse"}, "name": "Notiz"}}
]})");
    const ImportedSet fromQuPath = readGeoJson(json);
    ASSERT_EQ(fromQuPath.measurements.size(), 6u);
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(fromQuPath.measurements[i].kind, kindCountPoint) << i;
    EXPECT_EQ(fromQuPath.measurements[3].className, "Stroma");
    EXPECT_EQ(fromQuPath.measurements[4].kind, kindAngle) << "three points of no class";
    EXPECT_EQ(fromQuPath.measurements[5].kind, kindText) << "no name a class can have";
    ASSERT_EQ(fromQuPath.classes.size(), 2u);
    EXPECT_EQ(fromQuPath.classes[0], (MeasurementClass { "Tumor", QColor(200, 0, 0) }));
    EXPECT_EQ(fromQuPath.classes[1], (MeasurementClass { "Stroma", QColor(0, 255, 0) }));

    ImageJRoi grouped;
    grouped.type = ImageJRoi::Type::Point;
    grouped.points = { { 1, 1 }, { 2, 2 } };
    grouped.group = 3;
    grouped.name = "Zellen";
    ImageJRoi plain = grouped;
    plain.group = 0;
    plain.name = "Punkt";
    const QString zip = folder.filePath("imagej.zip");
    writeFileBytes(zip,
        storedZip({ { "a.roi", encodeImageJRoi(grouped) }, { "b.roi", encodeImageJRoi(plain) } },
            kWritten));
    const ImportedSet fromImageJ = readRoiSet(zip);
    ASSERT_EQ(fromImageJ.measurements.size(), 4u);
    EXPECT_EQ(fromImageJ.measurements[0].kind, kindCountPoint);
    EXPECT_EQ(fromImageJ.measurements[1].className, "Gruppe 3");
    EXPECT_EQ(fromImageJ.measurements[2].kind, kindText) << "a point of no group stays a label";
    EXPECT_EQ(fromImageJ.measurements[2].text, "Punkt");
}

TEST(ClassInterchange, ImportedPointsAreRowsOfKindAndPointAndKeepTheirClass)
{
    ImportedSet set;
    set.measurements = { { kindCountPoint, { { 10.4, 20.6 } }, {}, {}, {}, "Kern" },
        { kindSeparateSegment, { { 0, 0 }, { 3, 4 } }, {}, {}, {}, {} },
        { kindCountPoint, { { 5, 6 } }, {}, {}, {}, {} } };
    MeasurementState current;
    current.rows = { { kindReference, "0", "0", "100", "0", "", "" }, {} };
    const MeasurementState after
        = withImported(current, set, 200, NumberTexts(QLatin1Char(',')), "datei");
    ASSERT_EQ(after.rows.size(), 5);
    EXPECT_EQ(after.rows[1], (std::array<QString, 7> { kindCountPoint, "10", "21" }));
    EXPECT_EQ(after.rows[3], (std::array<QString, 7> { kindCountPoint, "5", "6" }));
    const QList<MeasurementIdentity> named = after.namedIdentities();
    ASSERT_EQ(named.size(), 1);
    EXPECT_EQ(named[0].row, 1);
    EXPECT_EQ(named[0].className, "Kern");
}

} // namespace
