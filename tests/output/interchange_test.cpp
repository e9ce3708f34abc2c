#include "files/imagejroi.h"
#include "files/textfile.h"
#include "files/ziparchive.h"
#include "model/errors.h"
#include "model/measurementkind.h"
#include "output/interchange.h"
#include "output/measurementshapes.h"
#include "randomtables.h"
#include "session/session.h"
#include "support/testfiles.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <zlib.h>

using namespace mensorix;

namespace {

const QColor kRed(200, 10, 20);

struct Format {
    const char* name;
    const char* file;
};

class InterchangeRoundTrip : public ::testing::TestWithParam<std::tuple<Format, int, char>> {
protected:
    QTemporaryDir folder;
    // The decimal separator of a German and of a C or US locale.
    NumberTexts numbers { QLatin1Char(std::get<2>(GetParam())) };
};

QByteArray exported(const Format& format, const std::vector<MeasurementShape>& shapes)
{
    return QByteArray(format.name) == "roi" ? roiSet(shapes, kRed, QDateTime::currentDateTime())
                                            : geoJson(shapes, kRed);
}

ImportedSet imported(const Format& format, const QString& path)
{
    return QByteArray(format.name) == "roi" ? readRoiSet(path) : readGeoJson(path);
}

// Pictures of three widths; the table counts their pixels, and a table without
// a reference width takes the picture's.
TEST_P(InterchangeRoundTrip, GivesTheSameTableCellForCell)
{
    const auto [format, pictureWidth, separator] = GetParam();
    RandomTable random(quint32(pictureWidth) * 7 + quint32(format.file[0]), numbers);
    random.reference(QPoint(10, 20), QPoint(410, 20),
        QStringLiteral("2") + QLatin1Char(separator) + QStringLiteral("5"));
    for (int i = 0; i < 200; ++i)
        random.randomMeasurement();
    Session source(folder.path(), numbers);
    source.restoreMeasurementState(random.state(pictureWidth, QStringLiteral("µm")));
    source.table.recompute(numbers);

    const std::vector<MeasurementShape> shapes
        = measurementShapes(source.table, source.currentUnit(), numbers);
    ASSERT_EQ(shapes.size(), 201u);
    const QString path = folder.filePath(QString::fromUtf8(format.file));
    writeFileBytes(path, exported(format, shapes));

    Session target(folder.path(), numbers);
    const MeasurementState empty = target.measurementState();
    ASSERT_EQ(empty.referenceWidth, 0);
    const ImportedSet set = imported(format, path);
    EXPECT_EQ(set.skipped, 0);
    target.restoreMeasurementState(withImported(empty, set, pictureWidth, numbers, path));
    target.table.recompute(numbers);
    EXPECT_EQ(target.referenceWidth(), pictureWidth);

    ASSERT_EQ(target.table.rows(), source.table.rows());
    for (int row = 0; row < source.table.rows(); ++row)
        for (int column = 0; column < MeasurementTable::ColumnCount; ++column)
            ASSERT_EQ(target.table.cell(column, row), source.table.cell(column, row))
                << "row " << row << ", column " << column;
    EXPECT_EQ(target.currentUnit(), source.currentUnit());
}

INSTANTIATE_TEST_SUITE_P(Formats, InterchangeRoundTrip,
    ::testing::Combine(::testing::Values(Format { "roi", "RoiSet.zip" },
                           Format { "geojson", "Messungen.geojson" }),
        ::testing::Values(1000, 2000, 500), ::testing::Values(',', '.')));

TEST(ImageJRoi, KeepsEveryFieldOfEachTypeThroughEncodingAndDecoding)
{
    ImageJRoi polygon;
    polygon.type = ImageJRoi::Type::Freehand;
    polygon.name = QStringLiteral("0001-Runde Fläche");
    polygon.points = { { 10, 20 }, { 40000.5, 20 }, { -3, 7.25 } };
    polygon.properties = QStringLiteral("Einheit=µm²\n");
    polygon.strokeColor = 0xFF102030;
    const ImageJRoi back = decodeImageJRoi(encodeImageJRoi(polygon), QStringLiteral("x.roi"));
    EXPECT_EQ(back.type, polygon.type);
    EXPECT_EQ(back.name, polygon.name);
    ASSERT_EQ(back.points.size(), 3u);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(back.points[i], polygon.points[i]);
    EXPECT_EQ(roiProperty(back.properties, QStringLiteral("Einheit")), QStringLiteral("µm²"));
    EXPECT_EQ(back.strokeColor, polygon.strokeColor);

    ImageJRoi text;
    text.type = ImageJRoi::Type::Rectangle;
    text.subtype = ImageJRoi::Text;
    text.bounds = QRectF(12.5, 30, 70, 30);
    text.text = QStringLiteral("Öl\nKern");
    const ImageJRoi textBack = decodeImageJRoi(encodeImageJRoi(text), QStringLiteral("t.roi"));
    EXPECT_EQ(textBack.subtype, ImageJRoi::Text);
    EXPECT_EQ(textBack.text, text.text);
    EXPECT_EQ(textBack.bounds, text.bounds);
    EXPECT_EQ(textBack.name, QStringLiteral("t"));
}

TEST(ImageJRoi, RefusesAWrongMagicAndCountsTheFileCannotHold)
{
    ImageJRoi line;
    line.type = ImageJRoi::Type::Polygon;
    line.points = { { 1, 2 }, { 3, 4 }, { 5, 1 } };
    QByteArray bytes = encodeImageJRoi(line);
    QByteArray wrongMagic = bytes;
    wrongMagic[1] = 'x';
    EXPECT_THROW(decodeImageJRoi(wrongMagic, QStringLiteral("a.roi")), FileError);
    QByteArray huge = bytes;
    huge[16] = char(0xFF);
    huge[17] = char(0xFF);
    EXPECT_THROW(decodeImageJRoi(huge, QStringLiteral("a.roi")), FileError);
    QByteArray negative = bytes;
    negative[16] = 0;
    negative[17] = 0;
    negative[18] = char(0x80); // a point count of -2^31 in the 32-bit field
    EXPECT_THROW(decodeImageJRoi(negative, QStringLiteral("a.roi")), FileError);
    EXPECT_THROW(decodeImageJRoi(bytes.left(40), QStringLiteral("a.roi")), FileError);
}

TEST(ZipArchive, ReadsStoredAndDeflatedEntriesAndRefusesDamage)
{
    const std::vector<ZipEntry> entries
        = { { QStringLiteral("0001-Strecke.roi"), QByteArray(300, 'a') },
              { QStringLiteral("0002-Größe.roi"), QByteArrayLiteral("Iout") } };
    const QByteArray archive = storedZip(entries, QDateTime::currentDateTime());
    const std::vector<ZipEntry> back = readZip(archive);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[1].name, entries[1].name);
    EXPECT_EQ(back[0].data, entries[0].data);

    // The first entry deflated, as Java writes it: compress, strip zlib's
    // header and trailer, fix the sizes in both headers.
    QByteArray packed(1000, '\0');
    uLongf packedSize = uLongf(packed.size());
    ASSERT_EQ(compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize,
                  reinterpret_cast<const Bytef*>(entries[0].data.constData()),
                  uLong(entries[0].data.size()), 9),
        Z_OK);
    const QByteArray raw = packed.mid(2, int(packedSize) - 6);
    const QByteArray deflated = storedZip({ { entries[0].name, raw } }, QDateTime());
    QByteArray fixed = deflated;
    const auto patch = [&](qsizetype at, quint32 value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            fixed[at + i] = char(value >> (8 * i));
    };
    const quint32 crc = quint32(crc32(0,
        reinterpret_cast<const Bytef*>(entries[0].data.constData()), uInt(entries[0].data.size())));
    const qsizetype central = fixed.indexOf("PK\x01\x02");
    for (const qsizetype header : { qsizetype(0), central }) {
        const qsizetype fields = header + (header == 0 ? 8 : 10);
        patch(fields, 8, 2);
        patch(fields + 6, crc, 4);
        patch(fields + 14, 300, 4);
    }
    const std::vector<ZipEntry> inflated = readZip(fixed);
    ASSERT_EQ(inflated.size(), 1u);
    EXPECT_EQ(inflated[0].data, entries[0].data);

    EXPECT_THROW(readZip(archive.left(archive.size() - 3)), FileError);
    QByteArray badCrc = archive;
    badCrc[60] = char(badCrc[60] ^ 1); // within the first entry's data
    EXPECT_THROW(readZip(badCrc), FileError);
}

// ImageJ's own set: deflated entries, shapes the program cannot measure
// given as their outlines, a composite with a hole skipped.
TEST(InterchangeFiles, ReadsTheSetImageJWrote)
{
    const ImportedSet set
        = readRoiSet(QStringLiteral(MENSORIX_TESTDATA_DIR "/imagej/RoiSet_ImageJ.zip"));
    const QStringList kinds = { kindRoundArea, kindPolygonArea, kindPolygonArea,
        kindSeparateSegment, kindConnectedSegments, kindAngle, kindText, kindRoundArea };
    ASSERT_EQ(set.measurements.size(), size_t(kinds.size()));
    for (qsizetype i = 0; i < kinds.size(); ++i)
        EXPECT_EQ(set.measurements[size_t(i)].kind, kinds[i]) << i;
    EXPECT_EQ(set.skipped, 1);
    const ImportedMeasurement& rectangle = set.measurements[1];
    ASSERT_EQ(rectangle.points.size(), 4u);
    EXPECT_EQ(rectangle.points[0], QPointF(150, 20));
    EXPECT_EQ(rectangle.points[2], QPointF(210, 70));
    EXPECT_EQ(set.measurements[3].points, (std::vector<QPointF> { { 200, 200 }, { 300, 260 } }));
    EXPECT_EQ(set.measurements[5].points.size(), 3u);
    EXPECT_EQ(set.measurements[6].points, (std::vector<QPointF> { { 120, 150 } }));
    // The oval's outline lies within its bounds.
    for (const QPointF& p : set.measurements[0].points)
        EXPECT_TRUE(QRectF(19.99, 29.99, 80.02, 40.02).contains(p)) << p.x() << ", " << p.y();
}

TEST(InterchangeFiles, BadFilesGiveOneMessageNamingTheFile)
{
    QTemporaryDir folder;
    struct Case {
        const char* name;
        QByteArray bytes;
        bool geoJson;
    };
    const QByteArray zip = storedZip(
        { { QStringLiteral("a.roi"), QByteArrayLiteral("Iouz") + QByteArray(70, '\0') } },
        QDateTime());
    const Case cases[] = {
        { "kaputt.zip", QByteArrayLiteral("PK\x03\x04 not really"), false },
        { "magie.zip", zip, false },
        { "fremd.roi", QByteArray(100, 'x'), false },
        { "typ.geojson", QByteArrayLiteral(R"({"type":"Topology","objects":{}})"), true },
        { "eintrag.geojson",
            QByteArrayLiteral(R"({"type":"FeatureCollection","features":[{"type":"Point"}]})"),
            true },
        { "zahl.geojson",
            QByteArrayLiteral(
                R"({"type":"Feature","geometry":{"type":"Point","coordinates":["a",1]}})"),
            true },
        { "kein.geojson", QByteArrayLiteral("{"), true },
    };
    for (const Case& c : cases) {
        const QString path = folder.filePath(QString::fromUtf8(c.name));
        writeFileBytes(path, c.bytes);
        try {
            c.geoJson ? readGeoJson(path) : readRoiSet(path);
            ADD_FAILURE() << c.name << " was read";
        } catch (const FileError& error) {
            EXPECT_TRUE(error.message().contains(QDir::toNativeSeparators(path))) << c.name;
        }
    }
}

} // namespace
