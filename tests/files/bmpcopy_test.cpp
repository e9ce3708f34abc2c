#include "files/imagefile.h"
#include "files/jpegcodec.h"
#include "model/errors.h"
#include "support/testfiles.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace mensorix;

namespace {

QString jpegData(const QString& name)
{
    const QString path = QStringLiteral(MENSORIX_TESTDATA_DIR "/jpeg/") + name;
    EXPECT_TRUE(QFile::exists(path)) << "missing fixture " << path.toStdString();
    return path;
}

QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QImage noisePicture(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    quint32 seed = quint32(width * 31 + height);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            seed = seed * 1664525u + 1013904223u;
            row[x] = qRgb(int(seed >> 24), (x + y) & 255, int(seed >> 8) & 255);
        }
    }
    return image;
}

class BmpCopy : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    QTemporaryDir dir;
};

// The copy written while the picture decodes is the file writeBmpFile writes
// of the decoded picture, for one row and many, every row padding, bands that
// do not divide the height, grey, CMYK and progressive sources.
TEST_F(BmpCopy, WrittenWhileDecodingGivesTheBytesOfWritingAfterwards)
{
    QStringList sources;
    for (const QSize size : { QSize(1, 1), QSize(5, 1), QSize(6, 7), QSize(7, 300),
             QSize(1203, 901), QSize(3001, 2003) }) {
        const QString file
            = dir.filePath(QStringLiteral("p%1x%2.jpg").arg(size.width()).arg(size.height()));
        encodeJpeg(file, noisePicture(size.width(), size.height()), 90);
        sources << file;
    }
    for (const char* name :
        { "testorig_gray.jpg", "testorig_cmyk.jpg", "testorig_progressive.jpg", "testimgari.jpg" })
        sources << jpegData(QString::fromLatin1(name));
    for (const QString& source : sources) {
        SCOPED_TRACE(source.toStdString());
        const QImage alone = readImageFile(source);
        writeBmpFile(path("after.bmp"), alone);
        const QImage picture = readImageFileWithBmpCopy(source, path("while.bmp"));
        EXPECT_EQ(picture, alone);
        const QByteArray expected = contents(path("after.bmp"));
        ASSERT_GT(expected.size(), 54);
        EXPECT_TRUE(contents(path("while.bmp")) == expected);
    }
}

// A damaged picture is the opening error, as without the copy, even where the
// copy cannot be written either; the copy there stays as it was.
TEST_F(BmpCopy, ADamagedPictureLeavesTheOldCopy)
{
    const QString good = path("gut.jpg");
    encodeJpeg(good, noisePicture(1500, 1200), 90);
    const QByteArray bytes = contents(good);
    const QString cut = path("kaputt.jpg");
    {
        QFile file(cut);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes.left(bytes.size() * 2 / 3));
    }
    const QString copy = path("tmp.bmp");
    readImageFileWithBmpCopy(good, copy);
    const QByteArray before = contents(copy);

    const auto message = [](const std::function<void()>& open) {
        try {
            open();
        } catch (const FileError& error) {
            return error.message();
        }
        return QString();
    };
    const QString expected = message([&] { readImageFile(cut); });
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_EQ(message([&] { readImageFileWithBmpCopy(cut, copy); }), expected);
    EXPECT_TRUE(contents(copy) == before);
    EXPECT_EQ(message([&] { readImageFileWithBmpCopy(cut, path("fehlt/tmp.bmp")); }), expected);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 3);
}

// A copy that cannot be written is the write error writeBmpFile gives, after
// the picture decoded.
TEST_F(BmpCopy, ACopyThatCannotBeWrittenIsTheWriteError)
{
    const QString good = path("gut.jpg");
    encodeJpeg(good, noisePicture(800, 600), 90);
    const QString missing = path("fehlt/tmp.bmp");
    QString expected;
    try {
        writeBmpFile(missing, readImageFile(good));
    } catch (const FileError& error) {
        expected = error.message();
    }
    ASSERT_FALSE(expected.isEmpty());
    try {
        readImageFileWithBmpCopy(good, missing);
        ADD_FAILURE() << "no error";
    } catch (const FileError& error) {
        EXPECT_EQ(error.message(), expected);
    }
    EXPECT_FALSE(QFile::exists(missing));
}

} // namespace
