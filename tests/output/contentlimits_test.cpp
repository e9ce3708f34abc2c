// Files that ask the readers of ROI sets and GeoJSON for far more than they
// hold: each is refused with one message naming the file and the limit, before
// the points or texts are made; a file just within the limits reads.
#include "model/contentlimits.h"
#include "files/imagejroi.h"
#include "files/textfile.h"
#include "files/ziparchive.h"
#include "model/errors.h"
#include "model/measurementkind.h"
#include "output/interchange.h"
#include "session/session.h"
#include "support/hostilefiles.h"
#include "support/testfiles.h"

#include <QDir>
#include <QFileInfo>
#include <QPainterPath>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace mensorix;

namespace {

class ContentLimits : public ::testing::Test {
protected:
    QString write(const char* name, const QByteArray& bytes)
    {
        const QString path = folder.filePath(QString::fromUtf8(name));
        writeFileBytes(path, bytes);
        return path;
    }
    // The one message of a refused file, or a failure when it reads.
    QString refusal(const QString& path)
    {
        try {
            path.endsWith(QStringLiteral(".geojson")) ? readGeoJson(path) : readRoiSet(path);
        } catch (const FileError& error) {
            EXPECT_TRUE(error.message().contains(QDir::toNativeSeparators(path)))
                << error.message().toStdString();
            return error.message();
        }
        ADD_FAILURE() << path.toStdString() << " was read";
        return QString();
    }

    QTemporaryDir folder;
};

TEST_F(ContentLimits, CurvesFlattenAsQtFlattensThemAndAreCountedWhileTheyDo)
{
    // Within the limits: the outline is the one Qt gives the whole path.
    const ImportedSet small = readRoiSet(
        write("klein.zip", hostile::zipOf(hostile::copies(hostile::compositeRoi(50), 1), true)));
    ASSERT_EQ(small.measurements.size(), 1u);
    QPainterPath path(QPointF(0, 0));
    for (int i = 0; i < 50; ++i)
        path.cubicTo(-30000, 30000, 30000, -30000, i % 2 ? 0 : 10, 10);
    path.closeSubpath();
    QPolygonF flat = path.toSubpathPolygons().at(0);
    flat.removeLast(); // the closing point
    EXPECT_EQ(small.measurements[0].points, std::vector<QPointF>(flat.cbegin(), flat.cend()));
    EXPECT_EQ(small.points, qsizetype(flat.size()));

    // About 16 points a curve: one selection of 7000 curves passes the
    // points of one measurement, twelve listings of one of 5500 curves (a
    // ZIP whose directory names the one deflated entry twelve times, as the
    // 993-byte bomb does) the points of a file.
    const struct {
        const char* file;
        QByteArray bytes;
        const char* limit;
    } cases[] = {
        { "kurven.zip", hostile::zipOf(hostile::copies(hostile::compositeRoi(7000), 1), true),
            "höchstens 100000 haben" },
        { "bombe.zip",
            hostile::zipOf(
                hostile::copies(hostile::compositeRoi(5500), 1), true, hostile::ZipEnd::Plain, 12),
            "mehr als 1000000 Punkte" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_LT(c.bytes.size(), 2000);
        EXPECT_TRUE(refusal(write(c.file, c.bytes)).contains(QString::fromUtf8(c.limit)));
    }
}

TEST_F(ContentLimits, PointCountsBeyondAMeasurementAreRefusedBeforeThePointsAreMade)
{
    // Ten million points in 40 MB of zeros, deflated to a few dozen KB.
    const QByteArray tenMillion
        = hostile::zipOf({ { "punkte.roi", hostile::polygonRoi(10'000'000) } }, true);
    EXPECT_LT(tenMillion.size(), 100'000);
    const QString message = refusal(write("punkte.zip", tenMillion));
    EXPECT_TRUE(message.contains(QStringLiteral("10000000 Punkte"))) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("höchstens 100000"))) << message.toStdString();

    EXPECT_TRUE(refusal(write("eine.roi", hostile::polygonRoi(100'001))).contains("100001 Punkte"));
    const ImportedSet most = readRoiSet(write("genug.roi", hostile::polygonRoi(100'000)));
    ASSERT_EQ(most.measurements.size(), 1u);
    EXPECT_EQ(most.measurements[0].points.size(), 100'000u);
}

TEST_F(ContentLimits, ZipEntriesAreCountedFromTheCentralDirectory)
{
    // 70 000 lines: the end record's 16 bits say 4464, a ZIP64 record 70 000.
    constexpr int kEntries = 70'000;
    const QByteArray line = hostile::lineRoi(1, 2, 30, 40);
    for (const auto end : { hostile::ZipEnd::Plain, hostile::ZipEnd::Zip64 }) {
        const QString path
            = write("viele.zip", hostile::zipOf(hostile::copies(line, kEntries), false, end));
        const ImportedSet set = readRoiSet(path);
        EXPECT_EQ(set.measurements.size(), size_t(kEntries)) << int(end);
        EXPECT_EQ(set.measurements.back().kind, kindSeparateSegment);
    }

    // A count that does not match the directory is damage, not a shorter list.
    QByteArray wrapped = hostile::zipOf(hostile::copies(QByteArray(), 3), false);
    wrapped[wrapped.size() - 12] = 2; // the end record's total count
    EXPECT_THROW(readZip(wrapped), FileError);
    QByteArray zip64
        = hostile::zipOf(hostile::copies(QByteArray(), 3), false, hostile::ZipEnd::Zip64);
    ASSERT_EQ(readZip(zip64).size(), 3u);
    zip64[zip64.size() - 22 - 20 - 56 + 32] = 4; // the ZIP64 record's total count
    try {
        readZip(zip64);
        ADD_FAILURE() << "a ZIP64 count of 4 for 3 entries was read";
    } catch (const FileError& error) {
        EXPECT_TRUE(error.message().contains("nennt 4 Einträge, hält aber 3"))
            << error.message().toStdString();
    }
}

TEST_F(ContentLimits, TextsLongerThanALabelMayBeAreRefused)
{
    const QByteArray longest(limits::kTextCharacters, 'a');
    const ImportedSet most = readGeoJson(write("lang.geojson", hostile::geoJsonLabel(longest)));
    ASSERT_EQ(most.measurements.size(), 1u);
    EXPECT_EQ(most.measurements[0].text.size(), limits::kTextCharacters);

    ImageJRoi text;
    text.type = ImageJRoi::Type::Rectangle;
    text.subtype = ImageJRoi::Text;
    text.bounds = QRectF(1, 2, 30, 40);
    text.text = QString(70'000, u'ß');
    // One point named with 60 000 characters, 100 times: 6 million in all.
    const QByteArray named = R"({"type":"Feature","geometry":{"type":"MultiPoint","coordinates":[)"
        + QByteArray("[1,2],").repeated(99) + R"([1,2]]},"properties":{"name":")"
        + QByteArray(60'000, 'n') + R"("}})";
    const struct {
        const char* file;
        QByteArray bytes;
        const char* limit;
    } cases[] = {
        { "100kB.geojson", hostile::geoJsonLabel(QByteArray(100'000, 'x')),
            "100000 Zeichen; ein Text darf höchstens 65536" },
        { "text.roi", encodeImageJRoi(text), "70000 Zeichen; ein Text darf höchstens 65536" },
        { "punkte.geojson", named, "zusammen mehr als 4194304 Zeichen" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const QString message = refusal(write(c.file, c.bytes));
        EXPECT_TRUE(message.contains(QString::fromUtf8(c.limit))) << message.toStdString();
    }
}

TEST_F(ContentLimits, MillionsOfTinyJsonArraysAreRefusedBeforeTheyAreParsed)
{
    const QByteArray arrays = "[" + QByteArray("[],").repeated(2'000'001) + "[]]";
    EXPECT_TRUE(refusal(write("listen.geojson", arrays)).contains("als 1000000 Punkte brauchen"));
    // Brackets and commas within texts count for nothing.
    const ImportedSet set = readGeoJson(
        write("klammern.geojson", hostile::geoJsonLabel(QByteArray("[],").repeated(20'000))));
    EXPECT_EQ(set.measurements.size(), 1u);
}

// A file's reference brings a calibration only with a length that gives one.
TEST_F(ContentLimits, ReferenceLengthsThatAreNoCalibrationAreRefusedNamingTheFeature)
{
    for (const char* length : { "0", "-1", "1e308", "NaN", "abc" }) {
        SCOPED_TRACE(length);
        const QByteArray json = QByteArray(length) == "NaN" || QByteArray(length) == "abc"
            ? '"' + QByteArray(length) + '"'
            : QByteArray(length);
        const QString geo = refusal(write("ref.geojson", hostile::geoJsonReference(json)));
        EXPECT_TRUE(geo.contains(QStringLiteral("Die Referenz \u201EMaßstab\u201C")))
            << geo.toStdString();
        const QString roi = refusal(write("ref.zip",
            hostile::zipOf({ { "Maßstab.roi",
                               hostile::lineRoi(10, 10, 110, 10,
                                   QStringLiteral("Art=Referenzmessung\nWert=%1\nEinheit=µm\n")
                                       .arg(QLatin1String(length))) } },
                false)));
        EXPECT_TRUE(roi.contains(QStringLiteral("Die Referenz \u201EMaßstab\u201C")))
            << roi.toStdString();
        EXPECT_TRUE(roi.contains(QStringLiteral("höchstens 1e+100"))) << roi.toStdString();
    }

    // 2.5 µm for 100 pixels calibrates; without a value the line is a segment.
    const NumberTexts numbers(QLatin1Char(','));
    Session session(folder.path(), numbers);
    const QString good = write("gut.geojson", hostile::geoJsonReference("2.5"));
    MeasurementState placed
        = withImported(session.measurementState(), readGeoJson(good), 1000, numbers, good);
    EXPECT_EQ(placed.rows[0][RealLength], "2,5");
    EXPECT_EQ(placed.unit, "µm");
    const QString none = write("ohne.zip",
        hostile::zipOf(
            { { "r.roi", hostile::lineRoi(10, 10, 110, 10, "Art=Referenzmessung\n") } }, false));
    placed = withImported(session.measurementState(), readRoiSet(none), 1000, numbers, none);
    EXPECT_TRUE(placed.rows[0][X1].isEmpty());
    EXPECT_EQ(placed.rows[1][Kind], kindSeparateSegment);

    // Ends that fall on one table pixel would divide by zero at every redraw.
    QByteArray onePixel = hostile::geoJsonReference("2.5");
    onePixel.replace("[[10,10],[110,10]]", "[[10.2,10],[10.4,10]]");
    EXPECT_THROW(withImported(session.measurementState(),
                     readGeoJson(write("kurz.geojson", onePixel)), 1000, numbers, good),
        FileError);
}

} // namespace
