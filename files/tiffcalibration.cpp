#include "files/tiffcalibration.h"

#include "files/regularfile.h"
#include "files/tiffio.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QXmlStreamReader>
#include <charconv>
#include <cmath>

namespace mensorix {

namespace {

// Each unit as its power of ten in metres.
struct LengthUnit {
    const char16_t* name;
    int exponent;
};
constexpr LengthUnit kUnits[] = { { u"pm", -12 }, { u"nm", -9 }, { u"\u00B5m", -6 }, { u"mm", -3 },
    { u"cm", -2 }, { u"m", 0 } };

int unitExponent(const QString& unit)
{
    for (const LengthUnit& known : kUnits) {
        if (unit == QStringView(known.name))
            return known.exponent;
    }
    return 0;
}

// A length in one unit as a length in another; powers of ten up to 10^22 are
// exact doubles, so only one rounding happens.
double convertLength(double value, const QString& from, const QString& to)
{
    const int shift = unitExponent(from) - unitExponent(to);
    const double factor = std::pow(10.0, std::abs(shift));
    return shift >= 0 ? value * factor : value / factor;
}

// A size in metres in the unit that gives it a few digits before the point.
FilePixelSize inConvenientUnit(double metres)
{
    const QString unit = metres < 1e-6 ? QStringLiteral("nm")
        : metres < 1e-3                ? QStringLiteral("\u00B5m")
                                       : QStringLiteral("mm");
    return { convertLength(metres, QStringLiteral("m"), unit), unit };
}

// A plain decimal number, as files write them: a point (or a comma) and an
// optional exponent; nothing else, no infinity and no NaN.
std::optional<double> fileNumber(QString text)
{
    text = text.trimmed();
    if (text.count(u',') == 1 && !text.contains(u'.'))
        text.replace(u',', u'.');
    const QByteArray latin = text.toLatin1();
    if (latin.isEmpty() || latin.contains('?') || latin.startsWith('+'))
        return std::nullopt;
    double value = 0;
    const char* end = latin.constData() + latin.size();
    const auto [ptr, ec] = std::from_chars(latin.constData(), end, value);
    if (ec != std::errc() || ptr != end || !std::isfinite(value))
        return std::nullopt;
    return value;
}

QString decodedText(const QByteArray& bytes)
{
    QByteArray text = bytes;
    if (const qsizetype nul = text.indexOf('\0'); nul >= 0)
        text.truncate(nul);
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString decoded = utf8(text);
    // Instruments of older days write Latin-1 ("\xB5m").
    return utf8.hasError() ? QString::fromLatin1(text) : decoded;
}

QString quoted(const QString& text)
{
    return QStringLiteral("\u201E%1\u201C").arg(text.left(40));
}

struct Reading {
    std::optional<FilePixelSize> width;
    std::optional<FilePixelSize> height;
    QString problem;
    bool found() const { return width.has_value() || !problem.isEmpty(); }
};

Reading problemReading(const QString& problem)
{
    Reading reading;
    reading.problem = problem;
    return reading;
}

// A size given as a number text and a unit text of the file.
std::optional<FilePixelSize> sizeOf(
    const QString& number, const QString& unitText, const QString& what, QString& problem)
{
    const QString unit = normalizedLengthUnit(unitText);
    if (unit.isEmpty()) {
        problem
            = QCoreApplication::translate("FileCalibration", "%1 hat die unbekannte Einheit %2.")
                  .arg(what, quoted(unitText));
        return std::nullopt;
    }
    const std::optional<double> value = fileNumber(number);
    if (!value || !(*value > 0)) {
        problem = QCoreApplication::translate("FileCalibration", "%1 ist %2, keine positive Zahl.")
                      .arg(what, quoted(number));
        return std::nullopt;
    }
    return FilePixelSize { *value, unit };
}

bool looksLikeOmeXml(const QByteArray& description)
{
    const QByteArray start = description.left(512).trimmed();
    return (start.startsWith("<?xml") || start.startsWith("<OME")) && description.contains("<OME");
}

Reading readOmeXml(const QByteArray& description)
{
    QXmlStreamReader xml(description);
    Reading reading;
    bool pixelsSeen = false;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement || pixelsSeen
            || xml.name() != u"Pixels")
            continue;
        pixelsSeen = true; // the first image's
        const QXmlStreamAttributes attributes = xml.attributes();
        for (const bool width : { true, false }) {
            const QString axis = width ? QStringLiteral("X") : QStringLiteral("Y");
            const QString name = QStringLiteral("PhysicalSize") + axis;
            if (!attributes.hasAttribute(name))
                continue;
            const QString unitName = name + QStringLiteral("Unit");
            const QString unit = attributes.hasAttribute(unitName)
                ? attributes.value(unitName).toString()
                : QStringLiteral("\u00B5m");
            QString problem;
            const auto size = sizeOf(attributes.value(name).toString(), unit,
                QCoreApplication::translate("FileCalibration", "Die OME-XML-Angabe %1").arg(name),
                problem);
            if (!problem.isEmpty() && reading.problem.isEmpty())
                reading.problem = problem;
            (width ? reading.width : reading.height) = size;
        }
    }
    if (xml.hasError()) {
        return problemReading(QCoreApplication::translate("FileCalibration",
            "Die OME-XML-Beschreibung ist unvollständig oder fehlerhaft (Zeile %1: "
            "%2).")
                                  .arg(xml.lineNumber())
                                  .arg(xml.errorString()));
    }
    if (!reading.problem.isEmpty())
        reading.width.reset();
    else if (!reading.width)
        reading.height.reset();
    return reading;
}

// [Scan] PixelWidth and PixelHeight, in metres.
Reading readSemIni(const QByteArray& ini)
{
    const QStringList lines = decodedText(ini).split(QRegularExpression(QStringLiteral("[\r\n]+")));
    QString section;
    QString width;
    QString height;
    for (const QString& raw : lines) {
        const QString line = raw.trimmed();
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            section = line.mid(1, line.size() - 2).trimmed();
            continue;
        }
        if (section != u"Scan")
            continue;
        const qsizetype equals = line.indexOf(u'=');
        if (equals < 0)
            continue;
        const QString key = line.left(equals).trimmed();
        if (key == u"PixelWidth")
            width = line.mid(equals + 1);
        else if (key == u"PixelHeight")
            height = line.mid(equals + 1);
    }
    Reading reading;
    if (width.isNull())
        return reading;
    for (const bool isWidth : { true, false }) {
        const QString& text = isWidth ? width : height;
        if (text.isNull())
            continue;
        const std::optional<double> metres = fileNumber(text);
        if (!metres || !(*metres > 0)) {
            return problemReading(
                QCoreApplication::translate("FileCalibration",
                    "Die Angabe [Scan] %1 des Elektronenmikroskops ist %2, keine "
                    "positive Zahl.")
                    .arg(isWidth ? QStringLiteral("PixelWidth") : QStringLiteral("PixelHeight"),
                        quoted(text.trimmed())));
        }
        (isWidth ? reading.width : reading.height) = inConvenientUnit(*metres);
    }
    return reading;
}

// "AP_IMAGE_PIXEL_SIZE = 2.5 nm", or the name on a line of its own and
// "Image Pixel Size = 2.5 nm" on the next.
Reading readSemParameters(const QByteArray& parameters)
{
    const QStringList lines
        = decodedText(parameters).split(QRegularExpression(QStringLiteral("[\r\n]+")));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        if (!line.startsWith(QStringLiteral("AP_IMAGE_PIXEL_SIZE")))
            continue;
        QString value = line.section(u'=', 1);
        if (!line.contains(u'=') && i + 1 < lines.size())
            value = lines[i + 1].section(u'=', 1);
        value = value.trimmed();
        // The number, then the unit after a blank or straight after the digits.
        qsizetype split = 0;
        while (split < value.size()
            && (value[split].isDigit() || QStringLiteral(".,-+eE").contains(value[split]))) {
            ++split;
        }
        // An exponent's letter belongs to the unit when no digit follows.
        while (split > 0 && (value[split - 1] == u'e' || value[split - 1] == u'E'))
            --split;
        QString problem;
        const auto size = sizeOf(value.left(split), value.mid(split).trimmed(),
            QCoreApplication::translate(
                "FileCalibration", "Die Angabe AP_IMAGE_PIXEL_SIZE des Elektronenmikroskops"),
            problem);
        if (!problem.isEmpty())
            return problemReading(problem);
        Reading reading;
        reading.width = size;
        return reading;
    }
    return {};
}

// The unit of an ImageJ description ("ImageJ=1.53t\nunit=micron\n"); empty
// when the description is not ImageJ's or names none.
QString imageJUnit(const std::optional<QByteArray>& description)
{
    if (!description || !description->startsWith("ImageJ="))
        return QString();
    for (const QString& line : decodedText(*description).split(u'\n')) {
        if (!line.startsWith(QStringLiteral("unit=")))
            continue;
        QString unit = line.mid(5).trimmed();
        // ImageJ writes characters beyond ASCII as Java escapes.
        const QRegularExpression escape(QStringLiteral("\\\\u([0-9A-Fa-f]{4})"));
        for (auto match = escape.match(unit); match.hasMatch(); match = escape.match(unit)) {
            unit.replace(match.capturedStart(), match.capturedLength(),
                QChar(char16_t(match.captured(1).toUShort(nullptr, 16))));
        }
        return unit;
    }
    return QString();
}

// ImageJ names uncalibrated pictures so.
bool isPixelUnit(const QString& unit)
{
    return unit.isEmpty() || unit == u"pixel" || unit == u"pixels" || unit == u"inch"
        || unit == u"inches";
}

constexpr double kInchMicrometres = 25400;
// 2540 dpi: a pixel of 10 µm. Coarser densities are print or screen settings.
constexpr double kFinestPrintPixelMicrometres = 10;

Reading readResolution(const TiffCalibrationTags& tags, const NumberTexts& numbers)
{
    if (!tags.resolutionError.isEmpty())
        return problemReading(QCoreApplication::translate(
            "FileCalibration", "Die Auflösung der Datei ist ungültig (%1).")
                                  .arg(tags.resolutionError));
    if (!tags.xResolution)
        return {};
    for (const std::optional<double>& resolution : { tags.xResolution, tags.yResolution }) {
        if (resolution && !(*resolution > 0 && std::isfinite(*resolution)))
            return problemReading(
                QCoreApplication::translate("FileCalibration",
                    "Die Auflösung der Datei ist %1 Pixel pro "
                    "Einheit; ein Pixel hätte keine Größe.")
                    .arg(numbers.real(std::isfinite(*resolution) ? *resolution : 0)));
    }
    const QString described = imageJUnit(tags.description);
    QString unit;
    if (!isPixelUnit(described)) {
        unit = normalizedLengthUnit(described);
        if (unit.isEmpty())
            return problemReading(QCoreApplication::translate(
                "FileCalibration", "Die ImageJ-Beschreibung nennt die unbekannte Einheit %1.")
                                      .arg(quoted(described)));
    }

    Reading reading;
    const auto sizes = [&](const QString& from, const QString& to) {
        reading.width = FilePixelSize { convertLength(1.0 / *tags.xResolution, from, to), to };
        if (tags.yResolution)
            reading.height = FilePixelSize { convertLength(1.0 / *tags.yResolution, from, to), to };
    };
    const QString centimetre = QStringLiteral("cm");
    const QString micrometre = QStringLiteral("\u00B5m");
    switch (tags.resolutionUnit) {
    case 3: // centimetre
        if (!unit.isEmpty()) {
            sizes(centimetre, unit);
        } else if (convertLength(1.0 / *tags.xResolution, centimetre, micrometre)
            <= kFinestPrintPixelMicrometres) {
            sizes(centimetre, micrometre);
        }
        break;
    case 1: // none: pixels per the unit the description names
        if (!unit.isEmpty())
            sizes(unit, unit);
        break;
    case 2: // inch
        if (kInchMicrometres / *tags.xResolution <= kFinestPrintPixelMicrometres) {
            reading.width = FilePixelSize { kInchMicrometres / *tags.xResolution, micrometre };
            if (tags.yResolution)
                reading.height = FilePixelSize { kInchMicrometres / *tags.yResolution, micrometre };
        }
        break;
    default:
        break;
    }
    return reading;
}

QString tooLong(const QString& what, qsizetype bytes)
{
    return QCoreApplication::translate(
        "FileCalibration", "%1 ist %2 Bytes lang; mehr als 1 MB wird nicht gelesen.")
        .arg(what)
        .arg(bytes);
}

tmsize_t writeNothing(thandle_t, void*, tmsize_t)
{
    return -1;
}

struct Diagnostics {
    QString resolutionError;
};

int keepError(TIFF*, void* userData, const char*, const char* format, va_list arguments)
{
    char text[512];
    std::vsnprintf(text, sizeof text, format, arguments);
    const QString message = QString::fromLocal8Bit(text);
    auto* diagnostics = static_cast<Diagnostics*>(userData);
    if (message.contains(QStringLiteral("Resolution")) && diagnostics->resolutionError.isEmpty())
        diagnostics->resolutionError = message;
    return 1; // handled: nothing on standard error
}

int dropWarning(TIFF*, void*, const char*, const char*, va_list)
{
    return 1;
}

// The text of a tag libtiff does not know: it keeps such tags with a count.
std::optional<QByteArray> unknownTagText(TIFF* tiff, ttag_t tag)
{
    const TIFFField* field = TIFFFindField(tiff, tag, TIFF_ANY);
    if (!field)
        return std::nullopt;
    // Damaged files give types beyond the enumeration: compared as numbers.
    const int type = int(TIFFFieldDataType(field));
    if (type != TIFF_ASCII && type != TIFF_BYTE && type != TIFF_UNDEFINED && type != TIFF_SBYTE)
        return std::nullopt;
    const void* data = nullptr;
    qsizetype count = 0;
    if (TIFFFieldPassCount(field)) {
        if (TIFFFieldReadCount(field) == TIFF_VARIABLE2) {
            uint32_t n = 0;
            if (!TIFFGetField(tiff, tag, &n, &data))
                return std::nullopt;
            count = qsizetype(n);
        } else {
            uint16_t n = 0;
            if (!TIFFGetField(tiff, tag, &n, &data))
                return std::nullopt;
            count = n;
        }
    } else if (type == TIFF_ASCII) {
        const char* text = nullptr;
        if (!TIFFGetField(tiff, tag, &text) || !text)
            return std::nullopt;
        data = text;
        count = qsizetype(qstrlen(text));
    } else {
        return std::nullopt;
    }
    if (!data || count <= 0)
        return QByteArray();
    return QByteArray(static_cast<const char*>(data), count);
}

// libtiff keeps resolutions as floats: 0.2 pixels per nm would become
// 4.99999992549419 nm a pixel. The shortest decimal that gives the float is
// what the writer meant.
double widened(float value)
{
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, value);
    double wide = value;
    std::from_chars(text, written.ptr, wide);
    return wide;
}

} // namespace

QString normalizedLengthUnit(const QString& spelling)
{
    const QString unit = spelling.trimmed();
    for (const LengthUnit& known : kUnits) {
        if (unit == QStringView(known.name))
            return unit;
    }
    static const QStringList micrometre
        = { QStringLiteral("um"), QStringLiteral("micron"), QStringLiteral("microns"),
              QStringLiteral("\u03BCm"), QStringLiteral("micrometer"), QStringLiteral("micrometre"),
              QStringLiteral("micrometers"), QStringLiteral("micrometres") };
    if (micrometre.contains(unit, Qt::CaseInsensitive))
        return QStringLiteral("\u00B5m");
    static const QStringList others[] = {
        { QStringLiteral("pm"), QStringLiteral("picometer"), QStringLiteral("picometre") },
        { QStringLiteral("nm"), QStringLiteral("nanometer"), QStringLiteral("nanometre") },
        { QStringLiteral("mm"), QStringLiteral("millimeter"), QStringLiteral("millimetre") },
        { QStringLiteral("cm"), QStringLiteral("centimeter"), QStringLiteral("centimetre") },
        { QStringLiteral("m"), QStringLiteral("meter"), QStringLiteral("metre") },
    };
    for (const QStringList& names : others) {
        if (names.contains(unit, Qt::CaseInsensitive) && unit != u"M" && unit != u"MM")
            return names.first();
    }
    return QString();
}

FileCalibration calibrationFromTags(const TiffCalibrationTags& tags, const NumberTexts& numbers)
{
    FileCalibration result;
    for (const auto& [text, what] :
        { std::pair { &tags.description,
              QCoreApplication::translate("FileCalibration", "Die Bildbeschreibung der Datei") },
            std::pair { &tags.semIni,
                QCoreApplication::translate(
                    "FileCalibration", "Die Angaben des Elektronenmikroskops") },
            std::pair { &tags.semParameters,
                QCoreApplication::translate(
                    "FileCalibration", "Die Angaben des Elektronenmikroskops") } }) {
        if (*text && (*text)->size() >= kMaxMetadataTextBytes) {
            result.problem = tooLong(what, (*text)->size());
            return result;
        }
    }

    Reading reading;
    if (tags.description && looksLikeOmeXml(*tags.description))
        reading = readOmeXml(*tags.description);
    if (!reading.found() && tags.semIni)
        reading = readSemIni(*tags.semIni);
    if (!reading.found() && tags.semParameters)
        reading = readSemParameters(*tags.semParameters);
    if (!reading.found())
        reading = readResolution(tags, numbers);

    if (!reading.problem.isEmpty()) {
        result.problem = reading.problem;
        return result;
    }
    if (!reading.width)
        return result;
    // Beyond atoms and buildings lie only damaged files.
    for (const std::optional<FilePixelSize>& size : { reading.width, reading.height }) {
        if (!size)
            continue;
        const double metres = convertLength(size->size, size->unit, QStringLiteral("m"));
        if (!(metres >= 1e-13 && metres <= 1e3)) {
            result.problem = QCoreApplication::translate("FileCalibration",
                "Die Datei gibt %1 %2 pro Pixel an; so groß oder "
                "klein ist kein Pixel.")
                                 .arg(std::isfinite(size->size) ? numbers.real(size->size)
                                                                : QStringLiteral("\u221E"),
                                     size->unit);
            return result;
        }
    }
    if (reading.height) {
        const double width = reading.width->size;
        const double height
            = convertLength(reading.height->size, reading.height->unit, reading.width->unit);
        if (std::abs(width - height) > 1e-4 * std::max(width, height)) {
            result.problem
                = QCoreApplication::translate("FileCalibration",
                    "Die Pixel sind laut Datei %1 %2 breit, aber %3 %2 hoch; das "
                    "Programm misst mit einem Maßstab für beide Richtungen.")
                      .arg(numbers.real(width), reading.width->unit, numbers.real(height));
            return result;
        }
    }
    result.pixelSize = reading.width;
    return result;
}

TiffCalibrationTags readTiffCalibrationTags(QIODevice& device)
{
    TiffCalibrationTags tags;
    Diagnostics diagnostics;
    TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
    TIFFOpenOptionsSetErrorHandlerExtR(options, keepError, &diagnostics);
    TIFFOpenOptionsSetWarningHandlerExtR(options, dropWarning, nullptr);
    // Directories asking for more are damaged; the tags wanted here are small.
    // The offsets of strips and tiles ("D": deferred) are never needed.
    TIFFOpenOptionsSetMaxSingleMemAlloc(options, 64 << 20);
    TIFF* tiff = TIFFClientOpenExt("Bilddatei", "rmD", &device, tiffio::readDevice, writeNothing,
        tiffio::seekDevice, tiffio::closeNothing, tiffio::deviceSize, tiffio::mapNothing,
        tiffio::unmapNothing, options);
    TIFFOpenOptionsFree(options);
    if (!tiff)
        return tags;

    if (const char* description = nullptr;
        TIFFGetField(tiff, TIFFTAG_IMAGEDESCRIPTION, &description) && description)
        tags.description = QByteArray(description);
    float resolution = 0;
    if (TIFFGetField(tiff, TIFFTAG_XRESOLUTION, &resolution))
        tags.xResolution = widened(resolution);
    if (TIFFGetField(tiff, TIFFTAG_YRESOLUTION, &resolution))
        tags.yResolution = widened(resolution);
    if (uint16_t unit = 0; TIFFGetField(tiff, TIFFTAG_RESOLUTIONUNIT, &unit))
        tags.resolutionUnit = unit;
    for (const ttag_t tag : { 34682u, 34680u, 34683u }) {
        if (!tags.semIni)
            tags.semIni = unknownTagText(tiff, tag);
    }
    tags.semParameters = unknownTagText(tiff, 34118);
    tags.resolutionError = diagnostics.resolutionError;
    TIFFClose(tiff);
    return tags;
}

FileCalibration readTiffCalibration(const QByteArray& bytes, const NumberTexts& numbers)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return calibrationFromTags(readTiffCalibrationTags(buffer), numbers);
}

FileCalibration readFileCalibration(const QString& path, const NumberTexts& numbers)
{
    const QString suffix = QFileInfo(path).suffix();
    if (suffix.compare(u"tif", Qt::CaseInsensitive) != 0
        && suffix.compare(u"tiff", Qt::CaseInsensitive) != 0)
        return {};
    // The decoding of the picture reports what cannot be read.
    if (!notRegularFileReason(path).isEmpty())
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return calibrationFromTags(readTiffCalibrationTags(file), numbers);
}

} // namespace mensorix
