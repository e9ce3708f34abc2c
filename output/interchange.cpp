#include "output/interchange.h"

#include "files/imagejroi.h"
#include "files/measurementfile.h"
#include "files/regularfile.h"
#include "files/textfile.h"
#include "files/ziparchive.h"
#include "model/arithmetic.h"
#include "model/contentlimits.h"
#include "model/errors.h"
#include "model/measurementkind.h"
#include "model/numbertext.h"
#include "output/interchangereading.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>

namespace mensorix {

namespace {

// Table coordinates as measurement files take them.
constexpr double kCoordinateLimit = 1'000'000;
// A ROI set of a few thousand measurements is a few megabytes.
constexpr qint64 kLargestSet = qint64(256) << 20;

// Table points are pixels of the opened picture.
std::vector<QPointF> imagePoints(const MeasurementShape& shape)
{
    return { shape.points.cbegin(), shape.points.cend() };
}

// The colour a measurement of the class is written in, and its entry in the list.
std::pair<QColor, int> classOf(
    const MeasurementShape& shape, const QColor& color, const ClassList& classes)
{
    const int index = shape.className.isEmpty() ? 0 : classes.indexOf(shape.className);
    return { index > 0 ? classes.at(index).color : color, std::max(index, 0) };
}

ImageJRoi roiOf(const MeasurementShape& shape, const QColor& color, const ClassList& classes)
{
    ImageJRoi roi;
    roi.name = shapeName(shape);
    const auto [classColor, index] = classOf(shape, color, classes);
    roi.strokeColor = classColor.rgba();
    // ImageJ's groups go up to 255; a class beyond has its name alone.
    roi.group = index <= 255 ? index : 0;
    roi.points = imagePoints(shape);
    const QString& kind = shape.kind;
    if (kind == kindReference || kind == kindSeparateSegment || kind == kindArrow) {
        roi.type = ImageJRoi::Type::Line;
        if (kind == kindArrow)
            roi.subtype = ImageJRoi::Arrow;
    } else if (kind == kindConnectedSegments) {
        roi.type = ImageJRoi::Type::PolyLine;
    } else if (kind == kindPolygonArea) {
        roi.type = ImageJRoi::Type::Polygon;
    } else if (kind == kindRoundArea) {
        roi.type = ImageJRoi::Type::Freehand;
    } else if (kind == kindAngle) {
        roi.type = ImageJRoi::Type::Angle;
    } else if (kind == kindCountPoint) {
        roi.type = ImageJRoi::Type::Point;
    } else if (kind == kindText) {
        roi.type = ImageJRoi::Type::Rectangle;
        roi.subtype = ImageJRoi::Text;
        roi.text = shape.text;
        roi.text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        const QStringList lines = roi.text.split(u'\n');
        qsizetype longest = 1;
        for (const QString& line : lines)
            longest = std::max(longest, line.size());
        // About the size ImageJ gives the text in its 12-point sans face.
        roi.bounds = QRectF(roi.points.at(0), QSizeF(7.0 * longest, 15.0 * lines.size()));
        roi.points.clear();
    }
    QString properties = kKindKey + u'=' + kind + u'\n';
    if (kind == kindReference && !shape.realLength.isEmpty())
        properties += kValueKey + u'=' + NumberTexts::withPoint(shape.realLength) + u'\n';
    else if (shape.value)
        properties += kValueKey + u'=' + pointNumber(*shape.value) + u'\n';
    if (!shape.unit.isEmpty())
        properties += kUnitKey + u'=' + shape.unit + u'\n';
    if (!shape.className.isEmpty())
        properties += kClassKey + u'=' + shape.className + u'\n';
    roi.properties = properties;
    return roi;
}

// The shapes with the counting points of each class gathered into the first
// of them; the others keep their place.
std::vector<MeasurementShape> withPointsGathered(const std::vector<MeasurementShape>& shapes)
{
    std::vector<MeasurementShape> gathered;
    QHash<QString, size_t> firstOfClass;
    for (const MeasurementShape& shape : shapes) {
        if (shape.kind != kindCountPoint) {
            gathered.push_back(shape);
            continue;
        }
        const auto found = firstOfClass.constFind(shape.className);
        if (found != firstOfClass.cend()) {
            std::vector<QPoint>& points = gathered[*found].points;
            points.insert(points.end(), shape.points.cbegin(), shape.points.cend());
            continue;
        }
        firstOfClass.insert(shape.className, gathered.size());
        gathered.push_back(shape);
    }
    return gathered;
}

QJsonArray jsonPoint(const QPointF& p)
{
    return QJsonArray { p.x(), p.y() };
}

QJsonArray jsonPoints(const std::vector<QPointF>& points)
{
    QJsonArray array;
    for (const QPointF& p : points)
        array.append(jsonPoint(p));
    return array;
}

QByteArray fileContents(const QString& path)
{
    if (const QString reason = notRegularFileReason(path); !reason.isEmpty())
        throw unreadable(path, reason);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw unreadable(path, file.errorString());
    if (file.size() > kLargestSet)
        throw unreadable(
            path, QCoreApplication::translate("Interchange", "Sie ist größer als 256 MiB."));
    return file.read(file.size());
}

using Row = std::array<QString, 7>;

bool isEmptyRow(const Row& row)
{
    return std::all_of(
        row.cbegin(), row.cend(), [](const QString& cell) { return cell.isEmpty(); });
}

} // namespace

QByteArray roiSet(const std::vector<MeasurementShape>& shapes, const QColor& color,
    const QDateTime& written, const ClassList& classes)
{
    std::vector<ZipEntry> entries;
    for (const MeasurementShape& shape : withPointsGathered(shapes)) {
        const ImageJRoi roi = roiOf(shape, color, classes);
        entries.push_back({ roi.name + QStringLiteral(".roi"), encodeImageJRoi(roi) });
    }
    return storedZip(entries, written);
}

QByteArray geoJson(
    const std::vector<MeasurementShape>& shapes, const QColor& color, const ClassList& classes)
{
    QJsonArray features;
    for (const MeasurementShape& shape : withPointsGathered(shapes)) {
        const std::vector<QPointF> points = imagePoints(shape);
        QJsonObject geometry;
        const QString& kind = shape.kind;
        if (isAreaKind(kind)) {
            QJsonArray ring = jsonPoints(points);
            ring.append(jsonPoint(points.front()));
            geometry.insert(QStringLiteral("type"), QStringLiteral("Polygon"));
            // Not QJsonArray { ring }: a braced list of one array copies that array.
            QJsonArray rings;
            rings.append(ring);
            geometry.insert(QStringLiteral("coordinates"), rings);
        } else if (kind == kindAngle || kind == kindCountPoint) {
            geometry.insert(QStringLiteral("type"), QStringLiteral("MultiPoint"));
            geometry.insert(QStringLiteral("coordinates"), jsonPoints(points));
        } else if (kind == kindText) {
            geometry.insert(QStringLiteral("type"), QStringLiteral("Point"));
            geometry.insert(QStringLiteral("coordinates"), jsonPoint(points.front()));
        } else {
            geometry.insert(QStringLiteral("type"), QStringLiteral("LineString"));
            geometry.insert(QStringLiteral("coordinates"), jsonPoints(points));
        }
        QJsonObject properties;
        properties.insert(QStringLiteral("objectType"), QStringLiteral("annotation"));
        properties.insert(QStringLiteral("name"),
            kind == kindText
                ? QString(shape.text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
                : shapeName(shape));
        properties.insert(QStringLiteral("kind"), kind);
        std::optional<double> value = shape.value;
        if (kind == kindReference && !shape.realLength.isEmpty())
            value = NumberTexts(QLatin1Char('.')).toReal(NumberTexts::withPoint(shape.realLength));
        if (value) {
            properties.insert(QStringLiteral("measurements"),
                QJsonObject {
                    { QStringLiteral("value"), *value }, { QStringLiteral("unit"), shape.unit } });
        }
        const QColor shown = classOf(shape, color, classes).first;
        const QJsonArray rgb { shown.red(), shown.green(), shown.blue() };
        properties.insert(QStringLiteral("color"), rgb);
        if (!shape.className.isEmpty())
            properties.insert(QStringLiteral("classification"),
                QJsonObject { { QStringLiteral("name"), shape.className },
                    { QStringLiteral("color"), rgb } });
        features.append(QJsonObject { { QStringLiteral("type"), QStringLiteral("Feature") },
            { QStringLiteral("geometry"), geometry },
            { QStringLiteral("properties"), properties } });
    }
    const QJsonObject collection { { QStringLiteral("type"), QStringLiteral("FeatureCollection") },
        { QStringLiteral("features"), features } };
    return QJsonDocument(collection).toJson(QJsonDocument::Indented);
}

ImportedSet readRoiSet(const QString& path)
{
    const QByteArray bytes = fileContents(path);
    ImportedSet set;
    try {
        if (bytes.startsWith("Iout")) {
            addRoi(set, decodeImageJRoi(bytes, QFileInfo(path).fileName()));
            return set;
        }
        if (!bytes.startsWith("PK"))
            throw FileError(QCoreApplication::translate(
                "Interchange", "Sie ist weder ein ZIP-Archiv noch eine ImageJ-Auswahl."));
        forEachZipEntry(bytes, kLargestSet, [&set](ZipEntry&& entry) {
            if (entry.name.endsWith(QStringLiteral(".roi"), Qt::CaseInsensitive))
                addRoi(set, decodeImageJRoi(entry.data, QFileInfo(entry.name).fileName()));
        });
    } catch (const FileError& error) {
        throw unreadable(path, error.message());
    }
    return set;
}

ImportedSet readGeoJson(const QString& path)
{
    return geoJsonSet(fileContents(path), path);
}

MeasurementState withImported(const MeasurementState& current, const ImportedSet& imported,
    int imageWidth, const NumberTexts& numbers, const QString& path)
{
    if (imageWidth <= 0)
        throw unreadable(
            path, QCoreApplication::translate("Interchange", "Es ist kein Bild geöffnet."));
    MeasurementState state = current;
    // Table points are pixels of the picture.
    state.referenceWidth = imageWidth;
    auto coordinate = [&](double imagePixels) {
        const double table = roundHalfEven(imagePixels);
        if (!(std::abs(table) <= kCoordinateLimit))
            throw unreadable(path,
                QCoreApplication::translate(
                    "Interchange", "Ein Punkt liegt mit %1 Pixeln zu weit außerhalb des Bildes.")
                    .arg(imagePixels));
        return NumberTexts::integer(qint64(table));
    };

    // The table must stay a measurement file that reads back.
    qsizetype points = pointsOfTable(current.rows);
    for (const ImportedMeasurement& measurement : imported.measurements)
        points += qsizetype(measurement.points.size());
    if (points > limits::kPointsInAll)
        throw unreadable(path,
            QCoreApplication::translate("Interchange",
                "Mit ihr hätten die Messungen mehr als %1 Punkte; mehr lassen sich nicht "
                "speichern.")
                .arg(limits::kPointsInAll));

    QList<Row>& rows = state.rows;
    while (rows.size() > 1 && isEmptyRow(rows.last()))
        rows.removeLast();
    if (rows.isEmpty())
        rows.append(Row {});
    bool referenceFree = rows[0][X1].isEmpty() && rows[0][X2].isEmpty();

    for (const ImportedMeasurement& measurement : imported.measurements) {
        std::vector<std::array<QString, 2>> points;
        for (const QPointF& p : measurement.points)
            points.push_back({ coordinate(p.x()), coordinate(p.y()) });
        const QString& kind = measurement.kind;
        // A reference without a length brings no calibration; it is kept as a segment.
        if (kind == kindReference && referenceFree && !measurement.realLength.isEmpty()) {
            if (points[0] == points[1])
                throw unreadable(path,
                    QCoreApplication::translate("Interchange",
                        "Ihre Referenz ist auf diesem Bild 0 Pixel lang und kann nicht "
                        "kalibrieren."));
            referenceFree = false;
            Row& reference = rows[0];
            reference = Row { kindReference, points[0][0], points[0][1], points[1][0], points[1][1],
                QString(), QString() };
            double length = 0;
            try {
                length = numbers.toTypedReal(measurement.realLength);
            } catch (const ConversionError&) {
            }
            if (length > 0) {
                reference[RealLength] = numbers.withOwnSeparator(measurement.realLength);
                state.unit = measurement.unit.left(5);
                state.shownUnit = measurement.unit;
                state.column6Header = QStringLiteral("entspricht [%1]").arg(measurement.unit);
            }
            continue;
        }
        const QString rowKind = kind == kindReference ? kindSeparateSegment : kind;
        if (!measurement.className.isEmpty())
            state.identities.append({ rows.size(), 0, QString(), measurement.className });
        if (rowKind == kindCountPoint) {
            rows.append(Row { rowKind, points[0][0], points[0][1] });
        } else if (rowKind == kindSeparateSegment || rowKind == kindArrow) {
            rows.append(Row { rowKind, points[0][0], points[0][1], points[1][0], points[1][1] });
        } else if (rowKind == kindConnectedSegments) {
            for (size_t i = 0; i + 1 < points.size(); ++i)
                rows.append(Row { i == 0 ? rowKind : QString(), points[i][0], points[i][1],
                    points[i + 1][0], points[i + 1][1] });
        } else if (isAreaKind(rowKind)) {
            for (size_t i = 0; i < points.size(); ++i)
                rows.append(Row { i == 0 ? rowKind : QString(), points[i][0], points[i][1] });
        } else if (rowKind == kindAngle) {
            const auto at = [&](size_t i, int axis) { return NumberTexts::toInt(points[i][axis]); };
            const double angle = clockwiseAngle(
                at(0, 0), at(0, 1), at(1, 0), at(1, 1), at(1, 0), at(1, 1), at(2, 0), at(2, 1));
            rows.append(Row { rowKind, points[0][0], points[0][1], points[1][0], points[1][1] });
            rows.append(Row { QString(), points[1][0], points[1][1], points[2][0], points[2][1],
                numbers.real(angle) + QStringLiteral("° ") });
        } else if (rowKind == kindText) {
            rows.append(Row { rowKind, points[0][0], points[0][1], measurement.text });
        }
    }
    // The open row.
    rows.append(Row {});
    return state;
}

} // namespace mensorix
