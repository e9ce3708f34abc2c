#pragma once

#include "files/tiffcalibration.h"

#include <QImage>
#include <QString>
#include <optional>

namespace mensorix {

// The picture formats the terminal batch writes its results in.
enum class OutputFormat { Bmp, Jpeg, Png, Tiff };

// "bmp", "jpg", "png", "tif" (also "jpeg" and "tiff"), in any case.
std::optional<OutputFormat> outputFormatNamed(const QString& name);
// "bmp", "jpg", "png" or "tif".
QString outputExtension(OutputFormat format);

// The reason a pattern of --name cannot name results, or an empty text: it
// must name a file, not a folder, and know each placeholder it uses.
QString namePatternProblem(const QString& pattern);
// Why a result of this name cannot be written into the output directory: it
// starts with ":" (Qt's files take such a name for one of the program's
// resources), it names a device (an existing file there that is no regular
// file, or on Windows a device name such as NUL), or it leads out of the
// directory. Empty when it may be written. A symbolic link is the writer's to
// replace.
QString outputNameProblem(const QString& directory, const QString& name);
// The result's absolute path: the directory and the name joined as text, so
// that a name starting with ":" is never taken for a resource.
QString outputFilePath(const QString& directory, const QString& name);

// The name of the result of the input at `position` (from 0): the pattern
// with {stem} (the input's name without its last extension), {ext} (the
// format's extension) and {n} (the position) filled in. Without a pattern,
// "tmp" + n + "." + extension, the names of the window's batch run.
QString outputFileName(
    const QString& pattern, const QString& input, int position, OutputFormat format);

// Writes a result: BMP 24-bit as the window's batch run does, JPEG baseline at
// the quality given, PNG through Qt's writer, TIFF 8-bit RGB with LZW and the
// pixel size, as a saved measured image. The file is replaced whole or not at
// all, and so is a link at its name, never written through; throws FileError
// naming it.
void writeOutputPicture(const QString& path, const QImage& picture, OutputFormat format,
    int jpegQuality = 90, const std::optional<FilePixelSize>& pixelSize = std::nullopt);

} // namespace mensorix
