#include "batch/outputnames.h"

#include "files/imagefile.h"
#include "files/jpegcodec.h"
#include "files/textfile.h"
#include "files/tiffwriter.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFileInfo>
#include <QImageWriter>
#include <QRegularExpression>

namespace mensorix {

namespace {

const QString kStem = QStringLiteral("{stem}");
const QString kExtension = QStringLiteral("{ext}");
const QString kPosition = QStringLiteral("{n}");

} // namespace

std::optional<OutputFormat> outputFormatNamed(const QString& name)
{
    const QString lower = name.toLower();
    if (lower == QLatin1String("bmp"))
        return OutputFormat::Bmp;
    if (lower == QLatin1String("jpg") || lower == QLatin1String("jpeg"))
        return OutputFormat::Jpeg;
    if (lower == QLatin1String("png"))
        return OutputFormat::Png;
    if (lower == QLatin1String("tif") || lower == QLatin1String("tiff"))
        return OutputFormat::Tiff;
    return std::nullopt;
}

QString outputExtension(OutputFormat format)
{
    switch (format) {
    case OutputFormat::Bmp:
        return QStringLiteral("bmp");
    case OutputFormat::Jpeg:
        return QStringLiteral("jpg");
    case OutputFormat::Png:
        return QStringLiteral("png");
    case OutputFormat::Tiff:
        return QStringLiteral("tif");
    }
    return QStringLiteral("bmp");
}

QString namePatternProblem(const QString& pattern)
{
    if (pattern.trimmed().isEmpty())
        return QCoreApplication::translate("Batch",
            "--name braucht einen Dateinamen, zum Beispiel "
            "'{stem}_Massstab.{ext}'.");
    if (pattern.contains(u'/') || pattern.contains(u'\\'))
        return QCoreApplication::translate("Batch",
            "--name \"%1\" nennt einen Ordner; der Ordner der Ergebnisse ist "
            "der von --output.")
            .arg(pattern);
    QString rest = pattern;
    rest.remove(kStem).remove(kExtension).remove(kPosition);
    if (rest.contains(u'{') || rest.contains(u'}'))
        return QCoreApplication::translate(
            "Batch", "--name \"%1\" kennt nur die Platzhalter {stem}, {ext} und {n}.")
            .arg(pattern);
    return {};
}

QString outputFileName(
    const QString& pattern, const QString& input, int position, OutputFormat format)
{
    const QString extension = outputExtension(format);
    if (pattern.isEmpty())
        return QStringLiteral("tmp") + QString::number(position) + u'.' + extension;
    QString name = pattern;
    name.replace(kStem, QFileInfo(input).completeBaseName());
    name.replace(kExtension, extension);
    name.replace(kPosition, QString::number(position));
    return name;
}

void writeOutputPicture(const QString& path, const QImage& picture, OutputFormat format,
    int jpegQuality, const std::optional<FilePixelSize>& pixelSize)
{
    switch (format) {
    case OutputFormat::Bmp:
        writeBmpFile(path, picture, ExistingLink::Replace);
        return;
    case OutputFormat::Jpeg:
        encodeJpeg(path, picture, jpegQuality, ExistingLink::Replace);
        return;
    case OutputFormat::Tiff:
        writeTiffFile(path, picture, pixelSize, TiffCompression::Lzw, ExistingLink::Replace);
        return;
    case OutputFormat::Png:
        break;
    }
    const QImage rgb = rgb32ForWriting(path, picture);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(rgb))
        throw imageWriteError(path, writer.errorString());
    writeFileBytes(path, bytes, ExistingLink::Replace);
}

} // namespace mensorix
