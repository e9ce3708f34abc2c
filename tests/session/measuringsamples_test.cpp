// Intensities are measured on the file's own samples: a 16-bit grey picture
// keeps them beside the 8-bit picture that is shown, every other picture is
// measured on what is shown.
#include "files/textfile.h"
#include "model/errors.h"
#include "session/imageopening.h"
#include "session/session.h"
#include "support/tiffwriter.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace mensorix;

namespace {

quint16 wideSample(const QImage& image, int x, int y)
{
    return reinterpret_cast<const quint16*>(image.constScanLine(y))[x];
}

class MeasuringSamples : public ::testing::Test {
protected:
    QString path(const char* name) const { return folder.filePath(QString::fromLatin1(name)); }
    QString wideTiff()
    {
        QList<quint16> values;
        for (int i = 0; i < 6 * 4; ++i)
            values.append(quint16(1000 + i * 2311));
        writeFileBytes(path("wide.tif"), greyTiff({ GreyTiffPage { 6, 4, 16, values } }));
        return path("wide.tif");
    }
    QString colourPng()
    {
        QImage colour(5, 3, QImage::Format_RGB32);
        colour.fill(qRgb(10, 200, 30));
        colour.save(path("colour.png"), "png");
        return path("colour.png");
    }

    QTemporaryDir folder;
    Session session { folder.path(), NumberTexts(QLatin1Char(',')) };
};

} // namespace

TEST_F(MeasuringSamples, ASixteenBitPictureIsMeasuredOnItsOwnValuesUntilTheNextPicture)
{
    openImageFile(session, wideTiff());
    const QImage& wide = session.measuringSamples();
    ASSERT_EQ(wide.format(), QImage::Format_Grayscale16);
    ASSERT_EQ(wide.size(), session.source().size());
    EXPECT_EQ(wideSample(wide, 0, 0), 1000);
    EXPECT_EQ(wideSample(wide, 5, 3), 1000 + 23 * 2311);
    EXPECT_EQ(session.source().format(), QImage::Format_RGB32);

    openImageFile(session, colourPng());
    EXPECT_EQ(session.measuringSamples().cacheKey(), session.source().cacheKey());
}

TEST_F(MeasuringSamples, APictureThatCannotBeOpenedLeavesTheSamplesOfThePreviousOne)
{
    openImageFile(session, wideTiff());
    writeFileBytes(path("broken.png"), QByteArray("\x89PNG\r\n\x1a\n", 8));
    EXPECT_THROW(openImageFile(session, path("broken.png")), FileError);
    EXPECT_EQ(session.measuringSamples().format(), QImage::Format_Grayscale16);
    EXPECT_EQ(wideSample(session.measuringSamples(), 1, 0), 1000 + 2311);
}
