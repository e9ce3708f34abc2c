#include "batch/outputnames.h"

#include "files/imagefile.h"
#include "files/jpegcodec.h"
#include "files/textfile.h"
#include "files/tiffwriter.h"
#include "model/errors.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QRegularExpression>
#include <filesystem>
#include <system_error>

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
    if (pattern.startsWith(u':'))
        return QCoreApplication::translate("Batch",
            "--name \"%1\" beginnt mit \":\"; so beginnen die eingebauten Dateien des "
            "Programms, nicht die Ergebnisse.")
            .arg(pattern);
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

namespace {

// A folder or file as given, made absolute without Qt's resource paths.
QString plainAbsolutePath(const QString& path)
{
    return QFileInfo(path.startsWith(u':') ? QStringLiteral("./") + path : path).absoluteFilePath();
}

#if defined(Q_OS_WIN)
// Windows opens these devices under any folder and with any extension.
bool isDeviceName(const QString& name)
{
    static const QRegularExpression device(QStringLiteral("^(CON|PRN|AUX|NUL|COM[0-9]|LPT[0-9])$"),
        QRegularExpression::CaseInsensitiveOption);
    QString stem = name.section(u'.', 0, 0);
    while (stem.endsWith(u' '))
        stem.chop(1);
    return device.match(stem).hasMatch();
}
#endif

} // namespace

QString outputFilePath(const QString& directory, const QString& name)
{
    return QDir::cleanPath(plainAbsolutePath(directory) + u'/' + name);
}

QString outputNameProblem(const QString& directory, const QString& name)
{
    if (name.startsWith(u':'))
        return QCoreApplication::translate("Batch",
            "Der Name \"%1\" beginnt mit \":\" und stünde für eine eingebaute Datei des "
            "Programms; er wird nicht geschrieben.")
            .arg(quotedInput(name));
    const QString folder = QDir::cleanPath(plainAbsolutePath(directory));
    const QString path = outputFilePath(directory, name);
    bool separator = name.contains(u'/');
#if defined(Q_OS_WIN)
    separator = separator || name.contains(u'\\');
#endif
    if (separator || QFileInfo(path).absolutePath() != folder)
        return QCoreApplication::translate(
            "Batch", "Der Name \"%1\" führt aus dem Ausgabeordner \"%2\" hinaus.")
            .arg(quotedInput(name), QDir::toNativeSeparators(folder));
#if defined(Q_OS_WIN)
    if (isDeviceName(name))
        return QCoreApplication::translate("Batch", "Der Name \"%1\" nennt ein Gerät.")
            .arg(quotedInput(name));
#endif
    std::error_code error;
    // Not followed: a link at the name is replaced by the writer, never written through.
    const auto type = std::filesystem::symlink_status(
        std::filesystem::path(QFile::encodeName(path).toStdString()), error)
                          .type();
    if (type != std::filesystem::file_type::not_found && type != std::filesystem::file_type::none
        && type != std::filesystem::file_type::regular
        && type != std::filesystem::file_type::symlink)
        return QCoreApplication::translate("Batch",
            "\"%1\" ist keine gewöhnliche Datei (ein Gerät, eine benannte Pipe oder ein "
            "Ordner); das Ergebnis wird nicht dorthin geschrieben.")
            .arg(QDir::toNativeSeparators(path));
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
