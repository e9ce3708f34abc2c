#include "files/jpegcodec.h"

#include "files/imagefile.h"
#include "files/picturememory.h"
#include "files/regularfile.h"
#include "model/errors.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <algorithm>
#include <climits>
#include <csetjmp>
#include <cstdio>
#include <jerror.h>
#include <jpeglib.h>

#if !defined(JCS_ALPHA_EXTENSIONS)
#error "Mensorix needs libjpeg-turbo: it decodes straight into QImage rows (JCS_EXT_BGRA)"
#endif

namespace mensorix {

namespace {

// QImage::Format_RGB32 is one 0xAARRGGBB word a pixel; the alpha variant makes the
// library set the fourth byte to 0xFF, which RGB32 requires.
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
constexpr J_COLOR_SPACE kRgb32Output = JCS_EXT_BGRA;
constexpr J_COLOR_SPACE kRgb32Input = JCS_EXT_BGRX;
#else
constexpr J_COLOR_SPACE kRgb32Output = JCS_EXT_ARGB;
constexpr J_COLOR_SPACE kRgb32Input = JCS_EXT_XRGB;
#endif

// libjpeg reports fatal errors by calling error_exit, which must not return. It
// jumps back to the setjmp of the step that called the library. Those steps
// (readHeader, readPixels, startCompress, writeRows, finishCompress) own no object
// with a destructor, so the jump skips no C++ cleanup; everything they use lives
// in the caller's frame.
struct ErrorManager {
    jpeg_error_mgr base; // first, so that cinfo->err can be cast back
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void exitWithError(j_common_ptr cinfo)
{
    auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, err->message);
    std::longjmp(err->jump, 1);
}

// Warnings that leave the pixels intact; every other warning means missing or
// damaged picture data (premature end, bad entropy codes) and fails the decoding,
// because a measurement on a half-grey picture is worse than none.
bool isHarmlessWarning(int code)
{
    switch (code) {
    case JWRN_ADOBE_XFORM:
    case JWRN_BOGUS_ICC:
    case JWRN_EXTRANEOUS_DATA:
    case JWRN_JFIF_MAJOR:
        return true;
    default:
        return false;
    }
}

void emitMessage(j_common_ptr cinfo, int level)
{
    if (level >= 0)
        return; // trace output
    ++cinfo->err->num_warnings;
    if (!isHarmlessWarning(cinfo->err->msg_code))
        (*cinfo->err->error_exit)(cinfo);
}

void installErrorManager(ErrorManager* err)
{
    jpeg_std_error(&err->base);
    err->base.error_exit = exitWithError;
    err->base.emit_message = emitMessage;
    err->message[0] = '\0';
}

struct Decoder {
    jpeg_decompress_struct info;
    ErrorManager err;
};

bool readHeader(Decoder* d, const unsigned char* data, unsigned long size)
{
    if (setjmp(d->err.jump))
        return false;
    jpeg_create_decompress(&d->info);
    jpeg_mem_src(&d->info, data, size);
    jpeg_read_header(&d->info, TRUE);
    // The library does not convert CMYK to RGB; readPixels does.
    const bool cmyk = d->info.jpeg_color_space == JCS_CMYK || d->info.jpeg_color_space == JCS_YCCK;
    d->info.out_color_space = cmyk ? JCS_CMYK : kRgb32Output;
    jpeg_calc_output_dimensions(&d->info);
    return true;
}

// x * y / 255, rounded, for bytes.
inline int mulDiv255(int x, int y)
{
    const int t = x * y + 128;
    return (t + (t >> 8)) >> 8;
}

// In place: a CMYK row has 4 bytes a pixel, like the RGB32 row it becomes.
void cmykToRgb32(unsigned char* row, JDIMENSION width, bool adobeInverted)
{
    auto* out = reinterpret_cast<QRgb*>(row);
    for (JDIMENSION x = 0; x < width; ++x) {
        const unsigned char* p = row + 4 * std::size_t(x);
        int c = p[0], m = p[1], y = p[2], k = p[3];
        // Adobe writes inverted CMYK (255 = no ink), and so do most CMYK JPEGs.
        if (!adobeInverted) {
            c = 255 - c;
            m = 255 - m;
            y = 255 - y;
            k = 255 - k;
        }
        out[x] = qRgb(mulDiv255(c, k), mulDiv255(m, k), mulDiv255(y, k));
    }
}

// Told after each call of the library; the callee does not throw.
using RowsRead = void (*)(void* context, int first, int count);

bool readPixels(Decoder* d, unsigned char* bits, qsizetype bytesPerLine,
    RowsRead rowsRead = nullptr, void* context = nullptr)
{
    if (setjmp(d->err.jump))
        return false;
    jpeg_start_decompress(&d->info);
    const bool cmyk = d->info.out_color_space == JCS_CMYK;
    constexpr JDIMENSION kRowsPerCall = 16;
    JSAMPROW rows[kRowsPerCall];
    while (d->info.output_scanline < d->info.output_height) {
        const JDIMENSION first = d->info.output_scanline;
        const JDIMENSION count = std::min(kRowsPerCall, d->info.output_height - first);
        for (JDIMENSION i = 0; i < count; ++i)
            rows[i] = bits + qsizetype(first + i) * bytesPerLine;
        const JDIMENSION read = jpeg_read_scanlines(&d->info, rows, count);
        if (cmyk) {
            for (JDIMENSION i = 0; i < read; ++i)
                cmykToRgb32(rows[i], d->info.output_width, d->info.saw_Adobe_marker);
        }
        if (rowsRead && read > 0)
            rowsRead(context, int(first), int(read));
    }
    jpeg_finish_decompress(&d->info);
    return true;
}

struct Encoder {
    jpeg_compress_struct info;
    ErrorManager err;
    jpeg_destination_mgr destination;
    QSaveFile* file;
    bool writeFailed;
    unsigned char buffer[256 * 1024];
};

bool writeAll(QSaveFile* file, const unsigned char* data, qint64 size)
{
    for (qint64 written = 0; written < size;) {
        const qint64 count
            = file->write(reinterpret_cast<const char*>(data) + written, size - written);
        if (count <= 0)
            return false;
        written += count;
    }
    return true;
}

Encoder* encoderOf(j_compress_ptr cinfo)
{
    return static_cast<Encoder*>(cinfo->client_data);
}

void initDestination(j_compress_ptr cinfo)
{
    Encoder* e = encoderOf(cinfo);
    e->destination.next_output_byte = e->buffer;
    e->destination.free_in_buffer = sizeof e->buffer;
}

boolean emptyOutputBuffer(j_compress_ptr cinfo)
{
    Encoder* e = encoderOf(cinfo);
    if (!writeAll(e->file, e->buffer, sizeof e->buffer)) {
        e->writeFailed = true;
        std::longjmp(e->err.jump, 1);
    }
    initDestination(cinfo);
    return TRUE;
}

void termDestination(j_compress_ptr cinfo)
{
    Encoder* e = encoderOf(cinfo);
    const qint64 used = qint64(sizeof e->buffer - e->destination.free_in_buffer);
    if (!writeAll(e->file, e->buffer, used)) {
        e->writeFailed = true;
        std::longjmp(e->err.jump, 1);
    }
}

bool startCompress(Encoder* e, int width, int height, int quality)
{
    if (setjmp(e->err.jump))
        return false;
    jpeg_create_compress(&e->info);
    e->destination.init_destination = initDestination;
    e->destination.empty_output_buffer = emptyOutputBuffer;
    e->destination.term_destination = termDestination;
    e->info.dest = &e->destination;
    e->info.image_width = JDIMENSION(width);
    e->info.image_height = JDIMENSION(height);
    e->info.input_components = 4;
    e->info.in_color_space = kRgb32Input;
    jpeg_set_defaults(&e->info);
    jpeg_set_quality(&e->info, quality, TRUE);
    jpeg_start_compress(&e->info, TRUE);
    return true;
}

// The library only reads the input rows.
bool writeRows(Encoder* e, JSAMPROW* rows, JDIMENSION count)
{
    if (setjmp(e->err.jump))
        return false;
    for (JDIMENSION written = 0; written < count;)
        written += jpeg_write_scanlines(&e->info, rows + written, count - written);
    return true;
}

bool finishCompress(Encoder* e)
{
    if (setjmp(e->err.jump))
        return false;
    jpeg_finish_compress(&e->info);
    return true;
}

} // namespace

namespace {

QImage decodeJpegBytes(const uchar* data, std::size_t size, const QString& path,
    PictureBuffers* buffers, const DecodedRows* decoded);

} // namespace

QImage decodeJpeg(const QString& path, PictureBuffers* buffers)
{
    return decodeJpeg(path, buffers, DecodedRows());
}

QImage decodeJpeg(const QString& path, PictureBuffers* buffers, const DecodedRows& decoded)
{
    requireRegularPicture(path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw imageOpenError(path, file.errorString());
    // Mapped when possible: the compressed bytes are then read once, by the decoder.
    qint64 size = file.size();
    const uchar* data = size > 0 ? file.map(0, size) : nullptr;
    QByteArray contents;
    if (!data) {
        contents = file.read(size);
        if (file.error() != QFileDevice::NoError)
            throw imageOpenError(path, file.errorString());
        data = reinterpret_cast<const uchar*>(contents.constData());
        size = contents.size();
    }

    return decodeJpegBytes(data, std::size_t(size), path, buffers, decoded ? &decoded : nullptr);
}

QImage decodeJpegData(
    const uchar* data, std::size_t size, const QString& path, PictureBuffers* buffers)
{
    return decodeJpegBytes(data, size, path, buffers, nullptr);
}

QSize jpegFileSize(const QString& path)
{
    if (!notRegularFileReason(path).isEmpty())
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() <= 0
        || quint64(file.size()) > quint64(ULONG_MAX))
        return {};
    // Mapped, the header's pages are the only ones read.
    qint64 size = file.size();
    const uchar* data = file.map(0, size);
    QByteArray contents;
    if (!data) {
        contents = file.read(size);
        data = reinterpret_cast<const uchar*>(contents.constData());
        size = contents.size();
    }
    struct Guard {
        Decoder d {};
        ~Guard() { jpeg_destroy_decompress(&d.info); }
    } guard;
    installErrorManager(&guard.d.err);
    guard.d.info.err = &guard.d.err.base;
    if (size <= 0 || !readHeader(&guard.d, data, static_cast<unsigned long>(size)))
        return {};
    return QSize(int(guard.d.info.output_width), int(guard.d.info.output_height));
}

namespace {

struct RowsContext {
    const DecodedRows* decoded;
    const QImage* picture;
};

void tellRows(void* context, int first, int count)
{
    const auto* c = static_cast<const RowsContext*>(context);
    (*c->decoded)(*c->picture, first, count);
}

QImage decodeJpegBytes(const uchar* data, std::size_t size, const QString& path,
    PictureBuffers* buffers, const DecodedRows* decoded)
{
    // Zero-initialised so that destroying is safe even if creating failed midway.
    struct Guard {
        Decoder d {};
        ~Guard() { jpeg_destroy_decompress(&d.info); }
    } guard;
    Decoder* d = &guard.d;
    installErrorManager(&d->err);
    d->info.err = &d->err.base;

    if (size > ULONG_MAX)
        throw imageOpenError(
            path, QCoreApplication::translate("ImageFile", "Die Datei ist zu groß."));
    if (!readHeader(d, data, static_cast<unsigned long>(size)))
        throw imageOpenError(path, QString::fromLatin1(d->err.message));
    checkDecodedSize(path, d->info.output_width, d->info.output_height);
    // What the picture leaves of the limit is all the decoder may take for itself:
    // a progressive header that asks for coefficient buffers beyond it is refused
    // by the library before it allocates them.
    const qint64 pictureBytes = qint64(d->info.output_width) * qint64(d->info.output_height) * 4;
    d->info.mem->max_memory_to_use
        = long(std::clamp<qint64>(imageMemoryLimit() - pictureBytes, 1, LONG_MAX));
    const QSize pictureSize(int(d->info.output_width), int(d->info.output_height));
    QImage image = buffers ? buffers->take(pictureSize, QImage::Format_RGB32)
                           : allocatePicture(pictureSize, QImage::Format_RGB32);
    if (image.isNull()) {
        throw imageOpenError(path,
            QCoreApplication::translate(
                "ImageFile", "Für %1 × %2 Pixel ist nicht genug Arbeitsspeicher frei.")
                .arg(d->info.output_width)
                .arg(d->info.output_height));
    }
    RowsContext context { decoded, &image };
    if (!readPixels(
            d, image.bits(), image.bytesPerLine(), decoded ? tellRows : nullptr, &context)) {
        // The library asks for backing store when its buffers exceed the limit.
        if (d->err.base.msg_code == JERR_NO_BACKING_STORE) {
            throw imageOpenError(path,
                QCoreApplication::translate(
                    "ImageFile", "Für %1 × %2 Pixel ist nicht genug Arbeitsspeicher frei.")
                    .arg(d->info.output_width)
                    .arg(d->info.output_height));
        }
        throw imageOpenError(path, QString::fromLatin1(d->err.message));
    }
    return image;
}

} // namespace

void encodeJpeg(const QString& path, const QImage& image, int quality, ExistingLink link)
{
    const QImage rgb = rgb32ForWriting(path, image);
    // The library takes the rows as they come; one band is the whole picture.
    encodeJpegBands(path, rgb.size(), quality, rgb.height(), bandsOf(rgb), link);
}

bool encodeJpegBands(const QString& path, QSize size, int quality, int bandRows,
    const PictureBands& bands, ExistingLink link)
{
    const auto fail = [&path](const QString& reason) { return imageWriteError(path, reason); };
    if (size.isEmpty())
        throw fail(QCoreApplication::translate("ImageFile", "Es ist kein Bild vorhanden."));

    // Unbuffered: the encoder writes large blocks itself, and a short write (disk
    // full) must show as an error instead of a commit of part of the file. Not
    // committed, the file is discarded.
    QSaveFile file(path);
    if (const QString reason = openForSaving(file, link); !reason.isEmpty())
        throw fail(reason);

    struct Guard {
        Encoder* e = new Encoder {};
        ~Guard()
        {
            jpeg_destroy_compress(&e->info);
            delete e;
        }
    } guard;
    Encoder* e = guard.e;
    installErrorManager(&e->err);
    e->info.err = &e->err.base;
    e->info.client_data = e; // kept by jpeg_create_compress
    e->file = &file;
    const auto libraryError = [&] {
        return fail(e->writeFailed ? file.errorString() : QString::fromLatin1(e->err.message));
    };
    if (!startCompress(e, size.width(), size.height(), std::clamp(quality, 1, 100)))
        throw libraryError();

    // The bands are asked for here and not in the steps above, whose errors jump
    // past any destructor.
    bandRows = std::clamp(bandRows, 1, size.height());
    for (int top = 0; top < size.height();) {
        const int rows = std::min(bandRows, size.height() - top);
        const QImage band = bands(top, rows);
        if (band.isNull())
            return false;
        const QImage rgb = rgb32BandForWriting(path, band, size.width(), rows);
        constexpr int kRowsPerCall = 16;
        JSAMPROW pointers[kRowsPerCall];
        for (int first = 0; first < rows; first += kRowsPerCall) {
            const int count = std::min(kRowsPerCall, rows - first);
            for (int i = 0; i < count; ++i)
                pointers[i] = const_cast<unsigned char*>(rgb.constScanLine(first + i));
            if (!writeRows(e, pointers, JDIMENSION(count)))
                throw libraryError();
        }
        top += rows;
    }
    if (!finishCompress(e))
        throw libraryError();
    if (!file.commit())
        throw fail(file.errorString());
    return true;
}

} // namespace mensorix
