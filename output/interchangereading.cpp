// How the selections of ImageJ and the features of GeoJSON become
// measurements, within what one file may make.
#include "output/interchangereading.h"

#include "files/imagejroi.h"
#include "model/contentlimits.h"
#include "model/measurementkind.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <limits>

namespace mensorix {

FileError unreadable(const QString& path, const QString& why)
{
    return FileError(
        QCoreApplication::translate("Interchange", "Die Datei \"%1\" kann nicht gelesen werden: %2")
            .arg(QDir::toNativeSeparators(path), why));
}

namespace {

QString tooManyPointsIn(const QString& name, qsizetype points)
{
    return QCoreApplication::translate("Interchange",
        "Die Messung \u201E%1\u201C hat %2 Punkte; eine Messung darf höchstens %3 haben.")
        .arg(quotedInput(name))
        .arg(points)
        .arg(limits::kPointsPerMeasurement);
}

// The one outline of a path, or nothing when it has several or none. Flattened
// one curve at a time as QPainterPath::toSubpathPolygons() does, so that the
// points are counted as they are made: a few bytes of curves can ask for
// millions of them.
std::optional<std::vector<QPointF>> outlineOf(const QPainterPath& path, const QString& name)
{
    int outlines = 0;
    std::vector<QPointF> kept;
    std::vector<QPointF> current;
    const auto endOutline = [&] {
        if (current.size() > 1) {
            ++outlines;
            kept = std::move(current);
        }
        current.clear();
    };
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        switch (e.type) {
        case QPainterPath::MoveToElement:
            endOutline();
            if (outlines > 1)
                return std::nullopt;
            current.emplace_back(e.x, e.y);
            break;
        case QPainterPath::LineToElement:
            current.emplace_back(e.x, e.y);
            break;
        case QPainterPath::CurveToElement: {
            const QPainterPath::Element before = path.elementAt(i - 1);
            QPainterPath curve(QPointF(before.x, before.y));
            curve.cubicTo(e, path.elementAt(i + 1), path.elementAt(i + 2));
            const QList<QPolygonF> flat = curve.toSubpathPolygons();
            if (!flat.isEmpty() && !flat[0].isEmpty())
                current.insert(current.end(), flat[0].cbegin() + 1, flat[0].cend());
            i += 2;
            break;
        }
        case QPainterPath::CurveToDataElement:
            break;
        }
        // One more for the closing point that is dropped below.
        if (qsizetype(current.size()) > limits::kPointsPerMeasurement + 1)
            throw FileError(tooManyPointsIn(name, qsizetype(current.size())));
    }
    endOutline();
    if (outlines != 1)
        return std::nullopt;
    std::vector<QPointF> points = std::move(kept);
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

// Adds a measurement within what one file may make; refuses the file at the
// first one beyond a limit.
void keep(ImportedSet& set, ImportedMeasurement made, const QString& name)
{
    const qsizetype points = qsizetype(made.points.size());
    if (points > limits::kPointsPerMeasurement)
        throw FileError(tooManyPointsIn(name, points));
    set.points += points;
    if (set.points > limits::kPointsInAll)
        throw FileError(QCoreApplication::translate(
            "Interchange", "Sie hat mehr als %1 Punkte; eine Datei darf höchstens so viele haben.")
                            .arg(limits::kPointsInAll));
    if (made.text.size() > limits::kTextCharacters)
        throw FileError(QCoreApplication::translate("Interchange",
            "Der Text \u201E%1\u201C hat %2 Zeichen; ein Text darf höchstens %3 haben.")
                            .arg(quotedInput(made.text))
                            .arg(made.text.size())
                            .arg(limits::kTextCharacters));
    set.textCharacters += made.text.size();
    if (set.textCharacters > limits::kTextCharactersInAll)
        throw FileError(QCoreApplication::translate("Interchange",
            "Ihre Texte haben zusammen mehr als %1 Zeichen; eine Datei darf höchstens so viele "
            "haben.")
                            .arg(limits::kTextCharactersInAll));
    set.measurements.push_back(std::move(made));
}

// Notes a class the set's measurements name, once, with the first colour
// given; returns its name, or none for a name no class can have ("Ohne
// Klasse", line breaks).
QString noteClass(ImportedSet& set, const QString& name, const QColor& color)
{
    if (!ClassList().refusal(name).isEmpty())
        return {};
    for (MeasurementClass& known : set.classes) {
        if (known.name == name) {
            if (!known.color.isValid())
                known.color = color;
            return name;
        }
    }
    set.classes.push_back({ name, color });
    return name;
}

// A selection's class: its property, else ImageJ's group.
QString roiClass(const ImageJRoi& roi)
{
    const QString named = roiProperty(roi.properties, kClassKey);
    if (!named.isEmpty() || roi.group <= 0)
        return named.left(200);
    return QStringLiteral("Gruppe %1").arg(roi.group);
}

// A reference's length, as a file states it with a point, is a calibration
// only when it is a finite number greater than 0 that keeps every value finite.
void checkReferenceLength(double value, const QString& length, const QString& name)
{
    if (!(value > 0 && value <= limits::kLargestReferenceLength))
        throw FileError(QCoreApplication::translate("Interchange",
            "Die Referenz \u201E%1\u201C hat die Länge \u201E%2\u201C; kalibriert wird nur mit "
            "einer Länge größer als 0 und höchstens %3.")
                            .arg(quotedInput(name), quotedInput(length))
                            .arg(limits::kLargestReferenceLength));
}

void checkReferenceLength(const QString& length, const QString& name)
{
    double value = std::numeric_limits<double>::quiet_NaN();
    try {
        value = NumberTexts(QLatin1Char('.')).toTypedReal(length);
    } catch (const ConversionError&) {
    }
    checkReferenceLength(value, length, name);
}

// QJsonDocument spends about a hundred bytes on each array and object and a
// few dozen on each value. A file within the points of a file has a few of
// them per point; counted before parsing, a file of millions of tiny arrays is
// refused before they are made.
bool jsonWithinLimits(const QByteArray& bytes)
{
    constexpr qsizetype kContainers = 2 * limits::kPointsInAll;
    constexpr qsizetype kValues = 8 * limits::kPointsInAll;
    qsizetype containers = 0;
    qsizetype values = 0;
    bool inString = false;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            ++containers;
            ++values;
        } else if (c == ',') {
            ++values;
        }
    }
    return containers <= kContainers && values <= kValues;
}

} // namespace

void addRoi(ImportedSet& set, const ImageJRoi& roi)
{
    using Type = ImageJRoi::Type;
    ImportedMeasurement made;
    made.points = roi.points;
    // ImageJ writes no alpha where a colour was never set.
    made.className = noteClass(set, roiClass(roi),
        roi.strokeColor != 0 ? QColor::fromRgb(roi.strokeColor | 0xFF000000u) : QColor());
    auto area = [&](const QString& kind, std::optional<std::vector<QPointF>> outline) {
        if (!outline) {
            ++set.skipped;
            return;
        }
        made.kind = kind;
        made.points = std::move(*outline);
        keep(set, made, roi.name);
    };
    if (!roi.shape.empty()) {
        const std::optional<QPainterPath> path = compositePath(roi.shape);
        area(kindRoundArea, path ? outlineOf(*path, roi.name) : std::nullopt);
        return;
    }
    switch (roi.type) {
    case Type::Line:
        if (roi.subtype == ImageJRoi::Arrow) {
            made.kind = kindArrow;
        } else if (roiProperty(roi.properties, kKindKey) == kindReference) {
            made.kind = kindReference;
            made.realLength = roiProperty(roi.properties, kValueKey);
            if (!made.realLength.isEmpty())
                checkReferenceLength(made.realLength, roi.name);
            made.unit = roiProperty(roi.properties, kUnitKey);
        } else {
            made.kind = kindSeparateSegment;
        }
        keep(set, made, roi.name);
        return;
    case Type::PolyLine:
    case Type::FreeLine:
        if (made.points.size() < 2) {
            ++set.skipped;
            return;
        }
        made.kind = kindConnectedSegments;
        keep(set, made, roi.name);
        return;
    case Type::Polygon:
    case Type::Freehand:
    case Type::Traced:
        if (made.points.size() < 3) {
            ++set.skipped;
            return;
        }
        made.kind = roi.type == Type::Polygon ? kindPolygonArea : kindRoundArea;
        keep(set, made, roi.name);
        return;
    case Type::Angle:
        if (made.points.size() != 3) {
            ++set.skipped;
            return;
        }
        made.kind = kindAngle;
        keep(set, made, roi.name);
        return;
    case Type::Point:
        if (roiProperty(roi.properties, kKindKey) == kindCountPoint || !made.className.isEmpty()) {
            for (const QPointF& p : roi.points)
                keep(set, { kindCountPoint, { p }, {}, {}, {}, made.className }, roi.name);
        } else {
            for (const QPointF& p : roi.points)
                keep(set, { kindText, { p }, roi.name, {}, {}, made.className }, roi.name);
        }
        if (roi.points.empty())
            ++set.skipped;
        return;
    case Type::Rectangle:
        if (roi.subtype == ImageJRoi::Text) {
            keep(set,
                { kindText, { roi.bounds.topLeft() }, withWindowsBreaks(roi.text), {}, {},
                    made.className },
                roi.name);
            return;
        }
        if (roi.bounds.isEmpty()) {
            ++set.skipped;
            return;
        }
        if (roi.cornerDiameter > 0) {
            QPainterPath path;
            path.addRoundedRect(roi.bounds, roi.cornerDiameter / 2.0, roi.cornerDiameter / 2.0);
            area(kindRoundArea, outlineOf(path, roi.name));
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
        area(kindRoundArea, outlineOf(path, roi.name));
        return;
    }
    case Type::NoRoi:
        ++set.skipped;
        return;
    }
}

namespace {

// GeoJSON: what does not have the shape it must have ends the reading.
class GeoReader {
public:
    explicit GeoReader(const QString& path)
        : m_path(path)
    {
    }

    ImportedSet read(const QByteArray& bytes)
    {
        if (!jsonWithinLimits(bytes))
            throw wrong(QCoreApplication::translate("Interchange",
                "Sie hat mehr Listen und Werte, als %1 Punkte brauchen; eine Datei darf höchstens "
                "so viele haben.")
                            .arg(limits::kPointsInAll));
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
                m_featureNumber = 1;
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
            ++m_featureNumber;
            feature(value.toObject());
        }
    }

    void keepMade(ImportedMeasurement made)
    {
        try {
            keep(m_set, std::move(made), m_featureName);
        } catch (const FileError& error) {
            throw wrong(error.message());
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
        const QJsonArray list = value.toArray();
        if (list.size() > limits::kPointsPerMeasurement)
            throw wrong(tooManyPointsIn(m_featureName, list.size()));
        std::vector<QPointF> made;
        made.reserve(size_t(list.size()));
        for (const QJsonValue& each : list)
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
        m_featureName = name.isEmpty()
            ? QCoreApplication::translate("Interchange", "Feature %1").arg(m_featureNumber)
            : name;
        const QJsonValue geometryValue = object.value(QStringLiteral("geometry"));
        if (!geometryValue.isObject()) {
            ++m_set.skipped;
            return;
        }
        const QJsonObject geometry = geometryValue.toObject();
        const QString type = geometry.value(QStringLiteral("type")).toString();
        const QJsonValue coordinates = geometry.value(QStringLiteral("coordinates"));
        ImportedMeasurement made;
        made.className = classification(properties);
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
                if (value.isDouble()) {
                    checkReference(value.toDouble(),
                        QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest));
                    made.realLength = pointNumber(value.toDouble());
                } else if (!value.isUndefined()) {
                    checkReference(
                        std::numeric_limits<double>::quiet_NaN(), value.toVariant().toString());
                }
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
            // Points of a class are counted, as QuPath's point annotations are.
            const bool counted
                = kind == kindCountPoint || (kind.isEmpty() && !made.className.isEmpty());
            if (!counted && made.points.size() == 3 && (kind.isEmpty() || kind == kindAngle)) {
                made.kind = kindAngle;
            } else {
                for (const QPointF& p : made.points)
                    keepMade(counted ? ImportedMeasurement { kindCountPoint, { p }, {}, {}, {},
                                 made.className }
                                     : ImportedMeasurement { kindText, { p },
                                         withWindowsBreaks(name), {}, {}, made.className });
                if (made.points.empty())
                    ++m_set.skipped;
                return;
            }
        } else if (type == QStringLiteral("Point")) {
            made.points = { point(coordinates) };
            if (kind == kindCountPoint || (kind.isEmpty() && !made.className.isEmpty())) {
                made.kind = kindCountPoint;
            } else {
                made.kind = kindText;
                made.text = withWindowsBreaks(name);
            }
        } else {
            ++m_set.skipped;
            return;
        }
        keepMade(std::move(made));
    }

    // QuPath's classification: {"name": ..., "color": [r, g, b]}, or the
    // packed "colorRGB" of older versions; a name alone also names a class.
    QString classification(const QJsonObject& properties)
    {
        const QJsonValue value = properties.value(QStringLiteral("classification"));
        QString name;
        QColor color;
        if (value.isObject()) {
            const QJsonObject object = value.toObject();
            name = object.value(QStringLiteral("name")).toString();
            const QJsonArray rgb = object.value(QStringLiteral("color")).toArray();
            if (rgb.size() >= 3)
                color = QColor(std::clamp(rgb[0].toInt(), 0, 255),
                    std::clamp(rgb[1].toInt(), 0, 255), std::clamp(rgb[2].toInt(), 0, 255));
            else if (object.value(QStringLiteral("colorRGB")).isDouble())
                color = QColor::fromRgb(
                    QRgb(object.value(QStringLiteral("colorRGB")).toInteger()) | 0xFF000000u);
        } else if (value.isString()) {
            name = value.toString();
        }
        return noteClass(m_set, name.left(200), color);
    }

    void checkReference(double value, const QString& shown) const
    {
        try {
            checkReferenceLength(value, shown, m_featureName);
        } catch (const FileError& error) {
            throw wrong(error.message());
        }
    }

    QString m_path;
    ImportedSet m_set;
    // The feature being read, for messages: its name or its number.
    int m_featureNumber = 0;
    QString m_featureName;
};

} // namespace

ImportedSet geoJsonSet(const QByteArray& bytes, const QString& path)
{
    return GeoReader(path).read(bytes);
}

} // namespace mensorix
