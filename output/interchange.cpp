#include "output/interchange.h"

#include "files/imagejroi.h"
#include "files/regularfile.h"
#include "files/textfile.h"
#include "files/ziparchive.h"
#include "model/arithmetic.h"
#include "model/errors.h"
#include "model/measurementkind.h"
#include "model/numbertext.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainterPath>
#include <cmath>

namespace mensorix {

namespace {

const QString kKindKey = QStringLiteral("Art");
const QString kValueKey = QStringLiteral("Wert");
const QString kUnitKey = QStringLiteral("Einheit");

// Table coordinates as measurement files take them.
constexpr double kCoordinateLimit = 1'000'000;
// A ROI set of a few thousand measurements is a few megabytes.
constexpr qint64 kLargestSet = qint64(256) << 20;

std::vector<QPointF> imagePoints(const MeasurementShape& shape, double tableToImage)
{
    std::vector<QPointF> points;
    for (const QPoint& p : shape.points)
        points.emplace_back(p.x() * tableToImage, p.y() * tableToImage);
    return points;
}

QString pointNumber(double value)
{
    return NumberTexts::withPoint(NumberTexts(QLatin1Char('.')).real(value));
}

ImageJRoi roiOf(const MeasurementShape& shape, double tableToImage, const QColor& color)
{
    ImageJRoi roi;
    roi.name = shapeName(shape);
    roi.strokeColor = color.rgba();
    roi.points = imagePoints(shape, tableToImage);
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
    roi.properties = properties;
    return roi;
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

FileError unreadable(const QString& path, const QString& why)
{
    return FileError(
        QCoreApplication::translate("Interchange", "Die Datei \"%1\" kann nicht gelesen werden: %2")
            .arg(QDir::toNativeSeparators(path), why));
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

// The one outline of a path, or nothing when it has several or none.
std::optional<std::vector<QPointF>> outlineOf(const QPainterPath& path)
{
    const QList<QPolygonF> parts = path.toSubpathPolygons();
    if (parts.size() != 1)
        return std::nullopt;
    std::vector<QPointF> points(parts[0].cbegin(), parts[0].cend());
    if (points.size() > 1 && points.front() == points.back())
        points.pop_back();
    if (points.size() < 3)
        return std::nullopt;
    return points;
}

std::optional<QPainterPath> compositePath(const std::vector<float>& shape)
{
    QPainterPath path;
    size_t i = 0;
    auto take = [&](int count) -> std::optional<std::vector<double>> {
        if (i + size_t(count) > shape.size())
            return std::nullopt;
        std::vector<double> values(
            shape.begin() + qsizetype(i), shape.begin() + qsizetype(i + count));
        i += size_t(count);
        return values;
    };
    while (i < shape.size()) {
        const float type = shape[i++];
        // Compared as a float: a huge value converted to int would be undefined.
        if (!(type >= 0 && type <= 4) || type != std::floor(type))
            return std::nullopt;
        const int segment = int(type);
        std::optional<std::vector<double>> v;
        switch (segment) {
        case 0:
            if (!(v = take(2)))
                return std::nullopt;
            path.moveTo((*v)[0], (*v)[1]);
            break;
        case 1:
            if (!(v = take(2)))
                return std::nullopt;
            path.lineTo((*v)[0], (*v)[1]);
            break;
        case 2:
            if (!(v = take(4)))
                return std::nullopt;
            path.quadTo((*v)[0], (*v)[1], (*v)[2], (*v)[3]);
            break;
        case 3:
            if (!(v = take(6)))
                return std::nullopt;
            path.cubicTo((*v)[0], (*v)[1], (*v)[2], (*v)[3], (*v)[4], (*v)[5]);
            break;
        case 4:
            path.closeSubpath();
            break;
        default:
            return std::nullopt;
        }
    }
    return path;
}

QString withWindowsBreaks(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\n', QStringLiteral("\r\n"));
    return text;
}

void addRoi(ImportedSet& set, const ImageJRoi& roi)
{
    using Type = ImageJRoi::Type;
    ImportedMeasurement made;
    made.points = roi.points;
    auto area = [&](const QString& kind, std::optional<std::vector<QPointF>> outline) {
        if (!outline) {
            ++set.skipped;
            return;
        }
        made.kind = kind;
        made.points = std::move(*outline);
        set.measurements.push_back(made);
    };
    if (!roi.shape.empty()) {
        const std::optional<QPainterPath> path = compositePath(roi.shape);
        area(kindRoundArea, path ? outlineOf(*path) : std::nullopt);
        return;
    }
    switch (roi.type) {
    case Type::Line:
        if (roi.subtype == ImageJRoi::Arrow) {
            made.kind = kindArrow;
        } else if (roiProperty(roi.properties, kKindKey) == kindReference) {
            made.kind = kindReference;
            made.realLength = roiProperty(roi.properties, kValueKey);
            made.unit = roiProperty(roi.properties, kUnitKey);
        } else {
            made.kind = kindSeparateSegment;
        }
        set.measurements.push_back(made);
        return;
    case Type::PolyLine:
    case Type::FreeLine:
        if (made.points.size() < 2) {
            ++set.skipped;
            return;
        }
        made.kind = kindConnectedSegments;
        set.measurements.push_back(made);
        return;
    case Type::Polygon:
    case Type::Freehand:
    case Type::Traced:
        if (made.points.size() < 3) {
            ++set.skipped;
            return;
        }
        made.kind = roi.type == Type::Polygon ? kindPolygonArea : kindRoundArea;
        set.measurements.push_back(made);
        return;
    case Type::Angle:
        if (made.points.size() != 3) {
            ++set.skipped;
            return;
        }
        made.kind = kindAngle;
        set.measurements.push_back(made);
        return;
    case Type::Point:
        for (const QPointF& p : roi.points)
            set.measurements.push_back({ kindText, { p }, roi.name, {}, {} });
        if (roi.points.empty())
            ++set.skipped;
        return;
    case Type::Rectangle:
        if (roi.subtype == ImageJRoi::Text) {
            set.measurements.push_back(
                { kindText, { roi.bounds.topLeft() }, withWindowsBreaks(roi.text), {}, {} });
            return;
        }
        if (roi.bounds.isEmpty()) {
            ++set.skipped;
            return;
        }
        if (roi.cornerDiameter > 0) {
            QPainterPath path;
            path.addRoundedRect(roi.bounds, roi.cornerDiameter / 2.0, roi.cornerDiameter / 2.0);
            area(kindRoundArea, outlineOf(path));
            return;
        }
        area(kindPolygonArea,
            std::vector<QPointF> { roi.bounds.topLeft(), roi.bounds.topRight(),
                roi.bounds.bottomRight(), roi.bounds.bottomLeft() });
        return;
    case Type::Oval: {
        if (roi.bounds.isEmpty()) {
            ++set.skipped;
            return;
        }
        QPainterPath path;
        path.addEllipse(roi.bounds);
        area(kindRoundArea, outlineOf(path));
        return;
    }
    case Type::NoRoi:
        ++set.skipped;
        return;
    }
}

// GeoJSON: what does not have the shape it must have ends the reading.
class GeoReader {
public:
    explicit GeoReader(const QString& path)
        : m_path(path)
    {
    }

    ImportedSet read(const QByteArray& bytes)
    {
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
        if (error.error != QJsonParseError::NoError)
            throw unreadable(m_path,
                QCoreApplication::translate("Interchange", "Sie ist kein JSON (%1 bei Zeichen %2).")
                    .arg(error.errorString())
                    .arg(error.offset));
        if (document.isArray()) {
            features(document.array());
        } else {
            const QJsonObject top = document.object();
            const QString type = top.value(QStringLiteral("type")).toString();
            if (type == QStringLiteral("FeatureCollection")) {
                if (!top.value(QStringLiteral("features")).isArray())
                    throw wrong(QCoreApplication::translate(
                        "Interchange", "Die FeatureCollection hat keine Liste \"features\"."));
                features(top.value(QStringLiteral("features")).toArray());
            } else if (type == QStringLiteral("Feature")) {
                feature(top);
            } else {
                throw wrong(QCoreApplication::translate(
                    "Interchange", "Sie hat den Typ \"%1\" statt \"FeatureCollection\".")
                                .arg(quotedInput(type)));
            }
        }
        return std::move(m_set);
    }

private:
    FileError wrong(const QString& why) const { return unreadable(m_path, why); }

    void features(const QJsonArray& list)
    {
        for (const QJsonValue& value : list) {
            if (!value.isObject())
                throw wrong(QCoreApplication::translate(
                    "Interchange", "Ein Eintrag der Liste ist kein Feature."));
            feature(value.toObject());
        }
    }

    QPointF point(const QJsonValue& value) const
    {
        const QJsonArray pair = value.toArray();
        if (!value.isArray() || pair.size() < 2 || !pair[0].isDouble() || !pair[1].isDouble())
            throw wrong(
                QCoreApplication::translate("Interchange", "Eine Koordinate ist kein Zahlenpaar."));
        return { pair[0].toDouble(), pair[1].toDouble() };
    }

    std::vector<QPointF> points(const QJsonValue& value) const
    {
        if (!value.isArray())
            throw wrong(
                QCoreApplication::translate("Interchange", "Die Koordinaten sind keine Liste."));
        std::vector<QPointF> made;
        for (const QJsonValue& each : value.toArray())
            made.push_back(point(each));
        return made;
    }

    void feature(const QJsonObject& object)
    {
        if (object.value(QStringLiteral("type")).toString() != QStringLiteral("Feature"))
            throw wrong(QCoreApplication::translate(
                "Interchange", "Ein Eintrag hat nicht den Typ \"Feature\"."));
        const QJsonObject properties = object.value(QStringLiteral("properties")).toObject();
        const QString name = properties.value(QStringLiteral("name")).toString();
        const QString kind = properties.value(QStringLiteral("kind")).toString();
        const QJsonValue geometryValue = object.value(QStringLiteral("geometry"));
        if (!geometryValue.isObject()) {
            ++m_set.skipped;
            return;
        }
        const QJsonObject geometry = geometryValue.toObject();
        const QString type = geometry.value(QStringLiteral("type")).toString();
        const QJsonValue coordinates = geometry.value(QStringLiteral("coordinates"));
        ImportedMeasurement made;
        if (type == QStringLiteral("LineString")) {
            made.points = points(coordinates);
            if (made.points.size() < 2) {
                ++m_set.skipped;
                return;
            }
            if (kind == kindArrow || kind == kindSeparateSegment || kind == kindConnectedSegments)
                made.kind = kind;
            else if (kind == kindReference)
                made.kind = kindReference;
            else
                made.kind = made.points.size() == 2 ? kindSeparateSegment : kindConnectedSegments;
            if ((made.kind != kindConnectedSegments) && made.points.size() != 2)
                made.kind = kindConnectedSegments;
            if (made.kind == kindReference) {
                const QJsonObject measurements
                    = properties.value(QStringLiteral("measurements")).toObject();
                const QJsonValue value = measurements.value(QStringLiteral("value"));
                if (value.isDouble() && std::isfinite(value.toDouble()))
                    made.realLength = pointNumber(value.toDouble());
                made.unit = measurements.value(QStringLiteral("unit")).toString();
            }
        } else if (type == QStringLiteral("Polygon")) {
            if (!coordinates.isArray() || coordinates.toArray().isEmpty())
                throw wrong(QCoreApplication::translate(
                    "Interchange", "Ein Polygon hat keine Koordinaten."));
            made.points = points(coordinates.toArray().at(0));
            if (made.points.size() > 1 && made.points.front() == made.points.back())
                made.points.pop_back();
            if (made.points.size() < 3) {
                ++m_set.skipped;
                return;
            }
            made.kind = kind == kindRoundArea ? kindRoundArea : kindPolygonArea;
        } else if (type == QStringLiteral("MultiPoint")) {
            made.points = points(coordinates);
            if (made.points.size() == 3 && (kind.isEmpty() || kind == kindAngle)) {
                made.kind = kindAngle;
            } else {
                for (const QPointF& p : made.points)
                    m_set.measurements.push_back(
                        { kindText, { p }, withWindowsBreaks(name), {}, {} });
                if (made.points.empty())
                    ++m_set.skipped;
                return;
            }
        } else if (type == QStringLiteral("Point")) {
            made.kind = kindText;
            made.points = { point(coordinates) };
            made.text = withWindowsBreaks(name);
        } else {
            ++m_set.skipped;
            return;
        }
        m_set.measurements.push_back(std::move(made));
    }

    QString m_path;
    ImportedSet m_set;
};

using Row = std::array<QString, 7>;

bool isEmptyRow(const Row& row)
{
    return std::all_of(
        row.cbegin(), row.cend(), [](const QString& cell) { return cell.isEmpty(); });
}

} // namespace

QByteArray roiSet(const std::vector<MeasurementShape>& shapes, double tableToImage,
    const QColor& color, const QDateTime& written)
{
    std::vector<ZipEntry> entries;
    for (const MeasurementShape& shape : shapes) {
        const ImageJRoi roi = roiOf(shape, tableToImage, color);
        entries.push_back({ roi.name + QStringLiteral(".roi"), encodeImageJRoi(roi) });
    }
    return storedZip(entries, written);
}

QByteArray geoJson(
    const std::vector<MeasurementShape>& shapes, double tableToImage, const QColor& color)
{
    QJsonArray features;
    for (const MeasurementShape& shape : shapes) {
        const std::vector<QPointF> points = imagePoints(shape, tableToImage);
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
        } else if (kind == kindAngle) {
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
        properties.insert(
            QStringLiteral("color"), QJsonArray { color.red(), color.green(), color.blue() });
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
        for (const ZipEntry& entry : readZip(bytes, kLargestSet)) {
            if (!entry.name.endsWith(QStringLiteral(".roi"), Qt::CaseInsensitive))
                continue;
            addRoi(set, decodeImageJRoi(entry.data, QFileInfo(entry.name).fileName()));
        }
    } catch (const FileError& error) {
        throw unreadable(path, error.message());
    }
    return set;
}

ImportedSet readGeoJson(const QString& path)
{
    return GeoReader(path).read(fileContents(path));
}

MeasurementState withImported(const MeasurementState& current, const ImportedSet& imported,
    int imageWidth, int displayWidth, const NumberTexts& numbers, const QString& path)
{
    MeasurementState state = current;
    if (state.referenceWidth == 0)
        state.referenceWidth = displayWidth;
    if (imageWidth <= 0 || state.referenceWidth <= 0)
        throw unreadable(
            path, QCoreApplication::translate("Interchange", "Es ist kein Bild geöffnet."));
    const double toTable = double(state.referenceWidth) / imageWidth;
    auto coordinate = [&](double imagePixels) {
        const double table = roundHalfEven(imagePixels * toTable);
        if (!(std::abs(table) <= kCoordinateLimit))
            throw unreadable(path,
                QCoreApplication::translate(
                    "Interchange", "Ein Punkt liegt mit %1 Pixeln zu weit außerhalb des Bildes.")
                    .arg(imagePixels));
        return NumberTexts::integer(qint64(table));
    };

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
        if (kind == kindReference && referenceFree) {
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
        if (rowKind == kindSeparateSegment || rowKind == kindArrow) {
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
