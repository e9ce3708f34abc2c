#include "files/imagejroi.h"

#include "model/contentlimits.h"
#include "model/errors.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace mensorix {

namespace {

// Offsets of the header, as ImageJ's RoiDecoder names them.
constexpr int kVersionOffset = 4;
constexpr int kTypeOffset = 6;
constexpr int kTop = 8;
constexpr int kLeft = 10;
constexpr int kBottom = 12;
constexpr int kRight = 14;
constexpr int kCoordinateCount = 16;
constexpr int kX1 = 18;
constexpr int kY1 = 22;
constexpr int kX2 = 26;
constexpr int kY2 = 30;
constexpr int kStrokeColor = 40;
constexpr int kShapeSize = 36;
constexpr int kSubtype = 48;
constexpr int kOptions = 50;
constexpr int kArrowStyle = 52;
constexpr int kArrowHeadSize = 53;
constexpr int kCornerDiameter = 54;
constexpr int kHeader2Offset = 60;
constexpr int kHeaderSize = 64;
constexpr int kHeader2Size = 64;
// Within the second header.
constexpr int kNameOffset = 16;
constexpr int kNameLength = 20;
constexpr int kGroup = 30;
constexpr int kPropertiesOffset = 40;
constexpr int kPropertiesLength = 44;

constexpr int kSubPixelResolution = 128;
// 1.52t: what the installed ImageJ and every later one read.
constexpr int kVersion = 228;

// Far beyond any picture, and safe to convert: the float coordinates carry
// what the 16-bit ones cannot.
int wholePixel(double value)
{
    return int(std::clamp(value, -1e9, 1e9));
}

// ImageJ's integer coordinates are 16-bit, relative to the bounds.
bool fitsShorts(double value)
{
    return value >= -5000 && value <= 30000;
}

class Writer {
public:
    explicit Writer(int size)
        : m_data(size, '\0')
    {
    }
    void putByte(int at, int value) { m_data[at] = char(value); }
    void putShort(int at, int value)
    {
        m_data[at] = char(value >> 8);
        m_data[at + 1] = char(value);
    }
    void putInt(int at, quint32 value) { qToBigEndian(value, m_data.data() + at); }
    void putFloat(int at, float value)
    {
        quint32 bits;
        std::memcpy(&bits, &value, 4);
        putInt(at, bits);
    }
    void putChars(int at, const QString& text)
    {
        for (qsizetype i = 0; i < text.size(); ++i)
            putShort(at + int(i) * 2, text[i].unicode());
    }
    QByteArray& data() { return m_data; }

private:
    QByteArray m_data;
};

class Reader {
public:
    explicit Reader(const QByteArray& data)
        : m_data(data)
    {
    }
    int size() const { return int(m_data.size()); }
    bool holds(qint64 at, qint64 length) const
    {
        return at >= 0 && length >= 0 && at + length <= m_data.size();
    }
    void need(qint64 at, qint64 length) const
    {
        if (!holds(at, length))
            throw FileError(QCoreApplication::translate(
                "Interchange", "Die Auswahl ist kürzer, als ihr Kopf angibt."));
    }
    int byte(int at) const
    {
        need(at, 1);
        return quint8(m_data[at]);
    }
    int unsignedShort(int at) const
    {
        need(at, 2);
        return (quint8(m_data[at]) << 8) | quint8(m_data[at + 1]);
    }
    // As ImageJ reads it: signed, but far negative values are taken as
    // unsigned ones beyond 32767.
    int imageJShort(int at) const
    {
        const int value = qint16(unsignedShort(at));
        return value < -5000 ? unsignedShort(at) : value;
    }
    qint32 integer(int at) const
    {
        need(at, 4);
        return qFromBigEndian<qint32>(m_data.constData() + at);
    }
    float real(int at) const
    {
        const quint32 bits = quint32(integer(at));
        float value;
        std::memcpy(&value, &bits, 4);
        return value;
    }
    QString chars(qint64 at, qint64 count) const
    {
        need(at, count * 2);
        QString text(count, Qt::Uninitialized);
        for (qint64 i = 0; i < count; ++i)
            text[i] = QChar(char16_t(unsignedShort(int(at + i * 2))));
        return text;
    }

private:
    const QByteArray& m_data;
};

float finite(float value)
{
    if (!std::isfinite(value))
        throw FileError(QCoreApplication::translate(
            "Interchange", "Die Auswahl hat eine Koordinate, die keine Zahl ist."));
    return value;
}

// A name, a property list or a text longer than a label may be.
void checkTextLength(qint64 length, const QString& roiName)
{
    if (length > limits::kTextCharacters)
        throw FileError(QCoreApplication::translate("Interchange",
            "Ein Text der Auswahl \u201E%1\u201C hat %2 Zeichen; ein Text darf höchstens %3 haben.")
                            .arg(roiName)
                            .arg(length)
                            .arg(limits::kTextCharacters));
}

QRectF boundsOf(const std::vector<QPointF>& points)
{
    if (points.empty())
        return QRectF();
    double left = points[0].x(), right = left, top = points[0].y(), bottom = top;
    for (const QPointF& p : points) {
        left = std::min(left, p.x());
        right = std::max(right, p.x());
        top = std::min(top, p.y());
        bottom = std::max(bottom, p.y());
    }
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

QString escapedProperties(const QString& properties)
{
    // Java reads properties as ISO 8859-1; escapes keep every other letter.
    QString escaped;
    for (QChar c : properties) {
        if (c.unicode() > 0x7E)
            escaped += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        else
            escaped += c;
    }
    return escaped;
}

} // namespace

QByteArray encodeImageJRoi(const ImageJRoi& roi)
{
    const bool polygonal = roi.type != ImageJRoi::Type::Line
        && roi.type != ImageJRoi::Type::Rectangle && roi.type != ImageJRoi::Type::Oval;
    const bool textRoi = roi.type == ImageJRoi::Type::Rectangle && roi.subtype == ImageJRoi::Text;
    const std::vector<QPointF> noPoints;
    const std::vector<QPointF>& points = polygonal ? roi.points : noPoints;
    const int n = int(points.size());
    if (n > 65535)
        throw FileError(
            QCoreApplication::translate("Interchange", "Eine Auswahl hat mehr als 65535 Punkte."));

    const QRectF exact
        = polygonal || roi.type == ImageJRoi::Type::Line ? boundsOf(roi.points) : roi.bounds;
    const int left = wholePixel(std::floor(exact.left()));
    const int top = wholePixel(std::floor(exact.top()));
    const int right = wholePixel(std::ceil(exact.right()));
    const int bottom = wholePixel(std::ceil(exact.bottom()));
    bool subPixel = !fitsShorts(left) || !fitsShorts(top) || !fitsShorts(right)
        || !fitsShorts(bottom) || right - left > 30000 || bottom - top > 30000;
    for (const QPointF& p : points)
        subPixel = subPixel || p.x() != std::floor(p.x()) || p.y() != std::floor(p.y());

    const QString properties = escapedProperties(roi.properties);
    const int textBytes = textRoi ? 16 + int(roi.fontName.size() + roi.text.size()) * 2 + 4 : 0;
    const int coordinateBytes = n * 4 + (subPixel ? n * 8 : 0);
    const int header2 = kHeaderSize + coordinateBytes + textBytes;
    const int nameAt = header2 + kHeader2Size;
    const int propertiesAt = nameAt + int(roi.name.size()) * 2;
    Writer out(propertiesAt + int(properties.size()) * 2);

    out.data().replace(0, 4, "Iout");
    out.putShort(kVersionOffset, kVersion);
    out.putByte(kTypeOffset, int(roi.type));
    out.putShort(kTop, std::clamp(top, -5000, 65535));
    out.putShort(kLeft, std::clamp(left, -5000, 65535));
    out.putShort(kBottom, std::clamp(bottom, -5000, 65535));
    out.putShort(kRight, std::clamp(right, -5000, 65535));
    out.putShort(kCoordinateCount, n);
    out.putInt(kStrokeColor, roi.strokeColor);
    out.putShort(kSubtype, roi.subtype);
    int options = 0;
    if (roi.type == ImageJRoi::Type::Line) {
        const QPointF from = roi.points.size() > 0 ? roi.points[0] : QPointF();
        const QPointF to = roi.points.size() > 1 ? roi.points[1] : from;
        out.putFloat(kX1, float(from.x()));
        out.putFloat(kY1, float(from.y()));
        out.putFloat(kX2, float(to.x()));
        out.putFloat(kY2, float(to.y()));
        if (roi.subtype == ImageJRoi::Arrow) {
            out.putByte(kArrowStyle, 0); // filled
            out.putByte(kArrowHeadSize, 10);
        }
    }
    const bool boxed = roi.type == ImageJRoi::Type::Rectangle || roi.type == ImageJRoi::Type::Oval;
    if (boxed
        && (subPixel || roi.bounds.left() != left || roi.bounds.top() != top
            || roi.bounds.right() != right || roi.bounds.bottom() != bottom)) {
        out.putFloat(kX1, float(roi.bounds.x()));
        out.putFloat(kY1, float(roi.bounds.y()));
        out.putFloat(kX2, float(roi.bounds.width()));
        out.putFloat(kY2, float(roi.bounds.height()));
        options |= kSubPixelResolution;
    }
    if (roi.type == ImageJRoi::Type::Rectangle && roi.cornerDiameter > 0)
        out.putShort(kCornerDiameter, roi.cornerDiameter);
    if (subPixel && n > 0)
        options |= kSubPixelResolution;
    out.putShort(kOptions, options);

    for (int i = 0; i < n; ++i) {
        out.putShort(
            kHeaderSize + i * 2, std::clamp(int(std::floor(points[i].x())) - left, 0, 65535));
        out.putShort(kHeaderSize + n * 2 + i * 2,
            std::clamp(int(std::floor(points[i].y())) - top, 0, 65535));
        if (subPixel) {
            out.putFloat(kHeaderSize + n * 4 + i * 4, float(points[i].x()));
            out.putFloat(kHeaderSize + n * 8 + i * 4, float(points[i].y()));
        }
    }
    if (textRoi) {
        const int at = kHeaderSize;
        out.putInt(at, quint32(roi.fontSize));
        out.putInt(at + 4, 0); // plain, left-justified
        out.putInt(at + 8, quint32(roi.fontName.size()));
        out.putInt(at + 12, quint32(roi.text.size()));
        out.putChars(at + 16, roi.fontName);
        out.putChars(at + 16 + int(roi.fontName.size()) * 2, roi.text);
        out.putFloat(header2 - 4, 0); // no rotation
    }

    out.putInt(kHeader2Offset, quint32(header2));
    out.putByte(header2 + kGroup, std::clamp(roi.group, 0, 255));
    if (!roi.name.isEmpty()) {
        out.putInt(header2 + kNameOffset, quint32(nameAt));
        out.putInt(header2 + kNameLength, quint32(roi.name.size()));
        out.putChars(nameAt, roi.name);
    }
    if (!properties.isEmpty()) {
        out.putInt(header2 + kPropertiesOffset, quint32(propertiesAt));
        out.putInt(header2 + kPropertiesLength, quint32(properties.size()));
        out.putChars(propertiesAt, properties);
    }
    return std::move(out.data());
}

ImageJRoi decodeImageJRoi(const QByteArray& bytes, const QString& fileName)
{
    const Reader in(bytes);
    if (bytes.size() < kHeaderSize || !bytes.startsWith("Iout"))
        throw FileError(
            QCoreApplication::translate("Interchange", "\u201E%1\u201C ist keine ImageJ-Auswahl.")
                .arg(fileName));
    const int version = in.unsignedShort(kVersionOffset);
    const int type = in.byte(kTypeOffset);
    ImageJRoi roi;
    roi.subtype = in.imageJShort(kSubtype);
    const int top = in.imageJShort(kTop);
    const int left = in.imageJShort(kLeft);
    const int bottom = in.imageJShort(kBottom);
    const int right = in.imageJShort(kRight);
    const int options = in.imageJShort(kOptions);
    const bool subPixel = (options & kSubPixelResolution) && version >= 222;
    roi.strokeColor = quint32(in.integer(kStrokeColor));

    roi.name = fileName.endsWith(QStringLiteral(".roi"), Qt::CaseInsensitive) ? fileName.chopped(4)
                                                                              : fileName;
    const qint64 header2 = in.integer(kHeader2Offset);
    if (header2 > 0 && in.holds(header2, kHeader2Size)) {
        const qint64 nameAt = in.integer(int(header2) + kNameOffset);
        const qint64 nameLength = in.integer(int(header2) + kNameLength);
        if (nameAt > 0 && nameLength > 0 && in.holds(nameAt, nameLength * 2)) {
            checkTextLength(nameLength, roi.name);
            roi.name = in.chars(nameAt, nameLength);
        }
        roi.group = in.byte(int(header2) + kGroup);
        const qint64 propertiesAt = in.integer(int(header2) + kPropertiesOffset);
        const qint64 propertiesLength = in.integer(int(header2) + kPropertiesLength);
        if (version >= 224 && propertiesAt > 0 && propertiesLength > 0
            && in.holds(propertiesAt, propertiesLength * 2)) {
            checkTextLength(propertiesLength, roi.name);
            roi.properties = in.chars(propertiesAt, propertiesLength);
        }
    }

    const qint32 shapeSize = in.integer(kShapeSize);
    if (shapeSize != 0) {
        if (shapeSize < 0 || !in.holds(kHeaderSize, qint64(shapeSize) * 4))
            throw FileError(QCoreApplication::translate("Interchange",
                "Die zusammengesetzte Auswahl \u201E%1\u201C gibt "
                "%2 Werte an, die Datei hält sie nicht.")
                                .arg(roi.name)
                                .arg(shapeSize));
        // A segment of the outline takes at most 7 values and makes at least
        // one point; with the closing marks, more values cannot stay within the
        // points of one measurement.
        constexpr qint64 kLargestShape = 8 * limits::kPointsPerMeasurement;
        if (shapeSize > kLargestShape)
            throw FileError(QCoreApplication::translate("Interchange",
                "Die zusammengesetzte Auswahl \u201E%1\u201C hat %2 Werte; gelesen werden "
                "höchstens %3, genug für %4 Punkte einer Messung.")
                                .arg(roi.name)
                                .arg(shapeSize)
                                .arg(kLargestShape)
                                .arg(limits::kPointsPerMeasurement));
        roi.type = ImageJRoi::Type::Rectangle;
        roi.shape.reserve(size_t(shapeSize));
        for (int i = 0; i < shapeSize; ++i)
            roi.shape.push_back(finite(in.real(kHeaderSize + i * 4)));
        return roi;
    }

    if (type > int(ImageJRoi::Type::Point))
        throw FileError(QCoreApplication::translate(
            "Interchange", "Die Auswahl \u201E%1\u201C hat den unbekannten Typ %2.")
                            .arg(roi.name)
                            .arg(type));
    roi.type = ImageJRoi::Type(type);
    switch (roi.type) {
    case ImageJRoi::Type::Rectangle:
    case ImageJRoi::Type::Oval:
        if (version >= 223 && subPixel)
            roi.bounds = QRectF(finite(in.real(kX1)), finite(in.real(kY1)), finite(in.real(kX2)),
                finite(in.real(kY2)));
        else
            roi.bounds = QRectF(left, top, right - left, bottom - top);
        if (roi.type == ImageJRoi::Type::Rectangle)
            roi.cornerDiameter = in.imageJShort(kCornerDiameter);
        if (roi.type == ImageJRoi::Type::Rectangle && roi.subtype == ImageJRoi::Text) {
            const qint64 fontNameLength = in.integer(kHeaderSize + 8);
            const qint64 textLength = in.integer(kHeaderSize + 12);
            if (fontNameLength < 0 || textLength < 0
                || !in.holds(kHeaderSize + 16, (fontNameLength + textLength) * 2))
                throw FileError(QCoreApplication::translate(
                    "Interchange", "Der Text der Auswahl \u201E%1\u201C ist beschädigt.")
                                    .arg(roi.name));
            checkTextLength(fontNameLength, roi.name);
            checkTextLength(textLength, roi.name);
            roi.fontSize = in.integer(kHeaderSize);
            roi.fontName = in.chars(kHeaderSize + 16, fontNameLength);
            roi.text = in.chars(kHeaderSize + 16 + fontNameLength * 2, textLength);
        }
        break;
    case ImageJRoi::Type::Line:
        roi.points = { QPointF(finite(in.real(kX1)), finite(in.real(kY1))),
            QPointF(finite(in.real(kX2)), finite(in.real(kY2))) };
        break;
    case ImageJRoi::Type::NoRoi:
        break;
    default: {
        qint64 n = in.unsignedShort(kCoordinateCount);
        if (n == 0)
            n = in.integer(kX1);
        if (n < 0 || !in.holds(kHeaderSize, n * (subPixel ? 12 : 4)))
            throw FileError(QCoreApplication::translate("Interchange",
                "Die Auswahl \u201E%1\u201C gibt %2 Punkte an, die Datei hält "
                "sie nicht.")
                                .arg(roi.name)
                                .arg(n));
        if (n > limits::kPointsPerMeasurement)
            throw FileError(QCoreApplication::translate("Interchange",
                "Die Auswahl \u201E%1\u201C hat %2 Punkte; eine Messung darf höchstens %3 "
                "haben.")
                                .arg(roi.name)
                                .arg(n)
                                .arg(limits::kPointsPerMeasurement));
        roi.points.reserve(size_t(n));
        for (qint64 i = 0; i < n; ++i) {
            if (subPixel) {
                roi.points.emplace_back(finite(in.real(int(kHeaderSize + n * 4 + i * 4))),
                    finite(in.real(int(kHeaderSize + n * 8 + i * 4))));
            } else {
                const int x = std::max(0, in.imageJShort(int(kHeaderSize + i * 2)));
                const int y = std::max(0, in.imageJShort(int(kHeaderSize + n * 2 + i * 2)));
                roi.points.emplace_back(left + x, top + y);
            }
        }
        break;
    }
    }
    return roi;
}

QString roiProperty(const QString& properties, const QString& key)
{
    for (const QString& line : properties.split(u'\n')) {
        const qsizetype separator = line.indexOf(QRegularExpression(QStringLiteral("[=:]")));
        if (separator < 0 || line.left(separator).trimmed() != key)
            continue;
        const QString raw = line.mid(separator + 1).trimmed();
        QString value;
        for (qsizetype i = 0; i < raw.size(); ++i) {
            if (raw[i] == u'\\' && i + 5 < raw.size() && raw[i + 1] == u'u') {
                bool ok = false;
                const ushort code = raw.mid(i + 2, 4).toUShort(&ok, 16);
                if (ok) {
                    value += QChar(code);
                    i += 5;
                    continue;
                }
            }
            if (raw[i] == u'\\' && i + 1 < raw.size()) {
                value += raw[++i];
                continue;
            }
            value += raw[i];
        }
        return value;
    }
    return QString();
}

} // namespace mensorix
