#pragma once

#include <QSize>
#include <QString>
#include <optional>

namespace mensorix {

// Pictures are measured in memory at 4 bytes a pixel. A file whose header asks
// for far more than its own size is a decompression bomb, or a picture too
// large for the memory left; either is decoded only when the user asks for it.

// A picture that decodes to more than this many times its file's size.
inline constexpr qint64 kBombRatio = 1000;
// Pictures of this many decoded bytes or fewer are never taken for bombs: one
// colour of a few thousand pixels square packs that well and costs little.
inline constexpr qint64 kSmallestBomb = qint64(64) << 20;

// The memory decoded pictures may take: MENSORIX_MAX_PICTURE_MB megabytes
// (of 2^20 bytes) when that holds a whole number above 0, otherwise half of
// what the system reports available, and no more than half the address space
// the process may still take under a limit.
qint64 pictureBudget();

// The size the picture's header states, read without decoding, in the way its
// name chooses for opening (JPEG, PNG, TIFF, else BMP). Invalid for anything
// but a regular file, and for a header that states none.
QSize pictureFileSize(const QString& path);

// A picture that should not be decoded unasked, with the sizes that say why.
struct OversizedPicture {
    QSize size;
    qint64 fileBytes = 0;
    qint64 decodedBytes = 0; // 4 bytes a pixel
    qint64 budget = 0;
    bool bomb = false; // more than kBombRatio times the file
    bool overBudget = false; // more than the budget
};

// The picture's verdict, decided from its header alone; nothing when it may be
// decoded or its size is unknown (decoding then gives its own reason).
std::optional<OversizedPicture> oversizedPicture(
    const QString& path, qint64 budget = pictureBudget());
// The same for a picture of the size from a file of fileBytes.
std::optional<OversizedPicture> oversizedPicture(QSize size, qint64 fileBytes, qint64 budget);
// "Das Bild hat 40000 × 40000 Pixel und bräuchte 6,0 GB Arbeitsspeicher, mehr
// als das 1000-Fache seiner Datei (2,7 MB)."; over the budget it names that.
QString oversizedPictureReason(const OversizedPicture& picture);
// The memory size as the messages show it, in the user's locale ("6,0 GB").
QString memoryText(qint64 bytes);

} // namespace mensorix
