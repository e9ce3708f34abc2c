#pragma once

#include "files/picturebands.h"
#include "files/savefile.h"
#include "model/errors.h"

#include <QImage>
#include <QString>

namespace mensorix {

class PictureBuffers;

// Whether a picture that its header shows to be a decompression bomb or larger
// than the memory budget (picturebudget.h) is refused before decoding, or
// decoded as far as the machine's memory allows because the user asked for it.
enum class OversizedPictures { Refuse, Decode };

// Opens a picture the way the open dialog offers them: ".jpg" and ".jpeg" (in any
// case) are decoded as JPEG, ".png", ".tif" and ".tiff" through Qt's image plugins,
// every other name is read as BMP, whatever the content says. The result is QImage::Format_RGB32 at
// the stored size. Throws FileError with one message naming the file and the reason: missing,
// empty, truncated, not a picture of that kind, an impossible header, or too large for the memory.
// A JPEG, PNG or TIFF decodes into memory of buffers when given (a batch reuses it).
// Only a regular file is opened; an oversized picture is refused unless asked.
// With rawGrey, a 16-bit grey PNG's or TIFF's own samples come out there as
// well (QImage::Format_Grayscale16), for measuring their intensities; it stays
// null for every other picture.
QImage readImageFile(const QString& path, PictureBuffers* buffers = nullptr,
    OversizedPictures oversized = OversizedPictures::Refuse, QImage* rawGrey = nullptr);

// readImageFile and then writeBmpFile(bmpPath, the picture), with the same
// picture, file and errors (those of reading first); a JPEG's rows are written
// while the next ones decode. A link at bmpPath is replaced.
QImage readImageFileWithBmpCopy(const QString& path, const QString& bmpPath,
    PictureBuffers* buffers = nullptr, OversizedPictures oversized = OversizedPictures::Refuse,
    QImage* rawGrey = nullptr);
// Throws the opening error naming both sizes for a picture that would be
// refused (oversizedPicture) and fits into the machine's memory; decoding
// refuses larger ones from their header with the machine's size.
void refuseOversizedPicture(const QString& path);

// The BMP path of readImageFile over bytes already in memory; path only names the
// picture in messages.
QImage readBmpData(const QByteArray& bytes, const QString& path);

// The size a BMP file's header states; invalid for anything but a regular
// file with a BMP header.
QSize bmpFileSize(const QString& path);

// Writes a 24-bit uncompressed bottom-up BMP (the temporary copy of every opened
// picture). The file is replaced whole or not at all; throws FileError naming the
// file and the reason.
void writeBmpFile(
    const QString& path, const QImage& image, ExistingLink link = ExistingLink::Follow);
// The same file from a picture of `size` given in bands of `bandRows` rows, asked
// for from the bottom of the picture upwards, as the rows are stored (the top band
// may be shorter), each row once. Holds one band of converted rows at a time.
// Returns false when the source cancelled: then no file is left behind and an
// existing one is unchanged.
bool writeBmpBands(const QString& path, QSize size, int bandRows, const PictureBands& bands,
    ExistingLink link = ExistingLink::Follow);

// Throws the opening error when a picture of this size would not fit into the
// machine's physical memory at 4 bytes a pixel. Checked before anything is allocated.
void checkDecodedSize(const QString& path, qint64 width, qint64 height);
// The memory a decoded picture and its decoder may take; the physical memory
// unless set. Fuzzing and tests set a small machine; 0 or less restores the default.
qint64 imageMemoryLimit();
void setImageMemoryLimit(qint64 bytes);

// Throws the opening error for anything but a regular file (a FIFO, a device,
// a folder), before it is opened.
void requireRegularPicture(const QString& path);
// "Die Bilddatei "<path>" kann nicht geöffnet werden: <reason>"
FileError imageOpenError(const QString& path, const QString& reason);
// "Die Bilddatei "<path>" kann nicht geschrieben werden: <reason>"
FileError imageWriteError(const QString& path, const QString& reason);
// The picture as 32-bit RGB, ready for an encoder; throws the write error for
// no picture or no memory for the conversion.
QImage rgb32ForWriting(const QString& path, const QImage& image);
// One band of a banded writer as 32-bit RGB; throws the write error for a band of
// another size than asked for or no memory for the conversion.
QImage rgb32BandForWriting(const QString& path, const QImage& band, int width, int rows);

} // namespace mensorix
