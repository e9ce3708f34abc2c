#pragma once

// Fixtures and comparisons that the tests of opening and writing pictures share.
#include "files/imagefile.h"
#include "files/jpegcodec.h"
#include "model/errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QTemporaryDir>
#include <QtEndian>
#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <tuple>
#include <vector>

namespace imagefiletesting {

using namespace mensorix;

// A fixture of tests/data; a missing one fails the test that asks for it, so that
// no refusal is taken for the file's own.
inline QString fixture(const QString& relativePath)
{
    const QString path = QStringLiteral(MENSORIX_TESTDATA_DIR "/") + relativePath;
    EXPECT_TRUE(QFileInfo::exists(path)) << "missing fixture " << path.toStdString();
    return path;
}

inline QString bmpSuite(const QString& name)
{
    return fixture(QStringLiteral("bmpsuite/") + name);
}

inline QString jpegData(const QString& name)
{
    return fixture(QStringLiteral("jpeg/") + name);
}

inline QString realPicture(const QString& name)
{
    return fixture(QStringLiteral("real/") + name);
}

inline QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline void putFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// The reference pictures are 8-bit RGBA PAM ("P7"), which Qt does not read.
inline QImage readPam(const QString& path)
{
    const QByteArray bytes = fileBytes(path);
    const qsizetype end = bytes.indexOf("ENDHDR\n");
    if (!bytes.startsWith("P7\n") || end < 0)
        return {};
    int width = 0, height = 0, depth = 0, maxval = 0;
    for (const QByteArray& line : bytes.left(end).split('\n')) {
        const QList<QByteArray> field = line.simplified().split(' ');
        if (field.size() != 2)
            continue;
        if (field[0] == "WIDTH")
            width = field[1].toInt();
        else if (field[0] == "HEIGHT")
            height = field[1].toInt();
        else if (field[0] == "DEPTH")
            depth = field[1].toInt();
        else if (field[0] == "MAXVAL")
            maxval = field[1].toInt();
    }
    const qsizetype start = end + 7;
    if (depth != 4 || maxval != 255 || bytes.size() - start < qsizetype(width) * height * 4)
        return {};
    QImage image(width, height, QImage::Format_ARGB32);
    const auto* p = reinterpret_cast<const uchar*>(bytes.constData() + start);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x, p += 4)
            image.setPixel(x, y, qRgba(p[0], p[1], p[2], p[3]));
    }
    return image;
}

// Largest difference of one colour channel. Pixels transparent in the reference
// `b` are undefined there and skipped; alpha is not compared (RGB32 has none).
inline int maxChannelDifference(const QImage& a, const QImage& b)
{
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            if (qAlpha(q) == 0)
                continue;
            largest = std::max({ largest, std::abs(qRed(p) - qRed(q)),
                std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q)) });
        }
    }
    return largest;
}

inline double meanChannelDifference(const QImage& a, const QImage& b)
{
    double sum = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q))
                + std::abs(qBlue(p) - qBlue(q));
        }
    }
    return sum / (3.0 * a.width() * a.height());
}

// Expects FileError whose message names the file; returns the message.
inline QString fileErrorOf(const std::function<void()>& action, const QString& path)
{
    try {
        action();
    } catch (const FileError& error) {
        EXPECT_TRUE(error.message().contains(QDir::toNativeSeparators(path)))
            << error.message().toStdString();
        return error.message();
    }
    ADD_FAILURE() << "no FileError for " << path.toStdString();
    return {};
}

// Offset of the first SOFn marker of a JPEG, walking the marker segments; -1 if none.
inline qsizetype frameMarkerOffset(const QByteArray& bytes)
{
    const auto* p = reinterpret_cast<const uchar*>(bytes.constData());
    qsizetype i = 2;
    while (i + 10 <= bytes.size() && p[i] == 0xFF) {
        const int marker = p[i + 1];
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC)
            return i;
        i += 2 + qFromBigEndian<quint16>(p + i + 2);
    }
    return -1;
}

} // namespace imagefiletesting
