// The samples a picture is measured on keep the file's own values.
#include "files/rawsamples.h"
#include "files/textfile.h"
#include "model/errors.h"
#include "support/tiffwriter.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace mensorix;

namespace {

QList<quint16> wideValues(int count)
{
    QList<quint16> values;
    for (int i = 0; i < count; ++i)
        values.append(quint16(i * 4099 % 65536));
    return values;
}

quint16 wideSample(const QImage& image, int x, int y)
{
    return reinterpret_cast<const quint16*>(image.constScanLine(y))[x];
}

} // namespace

TEST(RawSamples, SixteenBitTiffAndPngKeepTheirRawValues)
{
    QTemporaryDir folder;
    const QList<quint16> values = wideValues(7 * 5);
    const QString tiff = folder.filePath(QStringLiteral("wide.tif"));
    writeFileBytes(tiff, greyTiff({ GreyTiffPage { 7, 5, 16, values } }));
    QImage wide(7, 5, QImage::Format_Grayscale16);
    for (int i = 0; i < values.size(); ++i)
        reinterpret_cast<quint16*>(wide.scanLine(i / 7))[i % 7] = values[i];
    const QString png = folder.filePath(QStringLiteral("wide.PNG"));
    ASSERT_TRUE(wide.save(png, "png"));
    for (const QString& path : { tiff, png }) {
        const QImage samples = readRawSamples(path);
        ASSERT_EQ(samples.format(), QImage::Format_Grayscale16) << path.toStdString();
        ASSERT_EQ(samples.size(), QSize(7, 5));
        for (int i = 0; i < values.size(); ++i)
            EXPECT_EQ(wideSample(samples, i % 7, i / 7), values[i])
                << path.toStdString() << " " << i;
    }
}

TEST(RawSamples, EightBitGreyStaysGreyAndColourIsTheOpenedPicture)
{
    QTemporaryDir folder;
    QImage grey(3, 2, QImage::Format_Grayscale8);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            grey.scanLine(y)[x] = uchar(40 * x + 100 * y);
    const QString greyPath = folder.filePath(QStringLiteral("grey.png"));
    ASSERT_TRUE(grey.save(greyPath));
    const QImage greySamples = readRawSamples(greyPath);
    ASSERT_EQ(greySamples.format(), QImage::Format_Grayscale8);
    EXPECT_EQ(greySamples.constScanLine(1)[2], 180);

    QImage colour(2, 2, QImage::Format_RGB32);
    colour.fill(qRgb(10, 200, 30));
    for (const char* name : { "colour.png", "colour.bmp" }) {
        const QString path = folder.filePath(QLatin1String(name));
        ASSERT_TRUE(colour.save(path));
        const QImage samples = readRawSamples(path);
        ASSERT_EQ(samples.format(), QImage::Format_RGB32) << name;
        EXPECT_EQ(samples.pixel(1, 1), qRgb(10, 200, 30)) << name;
    }
}

TEST(RawSamples, MissingOrDamagedFilesThrowTheOpeningError)
{
    QTemporaryDir folder;
    const QString damaged = folder.filePath(QStringLiteral("damaged.tif"));
    writeFileBytes(damaged, QByteArrayLiteral("II*\0garbage"));
    for (const QString& path : { folder.filePath(QStringLiteral("missing.png")), damaged })
        EXPECT_THROW(readRawSamples(path), FileError) << path.toStdString();
}
