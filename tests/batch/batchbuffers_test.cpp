#include "batch/batchrun.h"
#include "batch/terminalbatch.h"
#include "files/jpegcodec.h"
#include "model/errors.h"
#include "model/measurementkind.h"
#include "model/numbertext.h"
#include "session/session.h"
#include "support/tiffwriter.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QThreadPool>
#include <gtest/gtest.h>
#include <vector>

using namespace mensorix;

namespace {

const QStringList kScales
    = { QStringLiteral("Objektiv 10x"), QStringLiteral("90"), QStringLiteral("µm") };

QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Noise over gradients, so that pixels left over from an earlier picture or a
// shifted row would show in the output.
QImage noisePicture(int width, int height, quint32 seed)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            seed = seed * 1664525u + 1013904223u;
            row[x]
                = qRgb((x + (seed >> 24)) & 255, (y * 3 + (seed >> 16)) & 255, (seed >> 8) & 255);
        }
    }
    return image;
}

// Pictures whose sizes shrink and grow, large ones (on reused memory) among
// small ones (ordinary memory), in the three formats that decode into a
// batch's memory.
class BatchBuffers : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        const QSize sizes[] = { { 1000, 800 }, { 900, 700 }, { 1300, 900 }, { 1000, 800 },
            { 200, 150 }, { 1300, 900 }, { 700, 900 } };
        int n = 0;
        for (const QSize size : sizes) {
            const QString path = dir.filePath(QStringLiteral("in%1.jpg").arg(n));
            encodeJpeg(path, noisePicture(size.width(), size.height(), quint32(n)), 90);
            files << path;
            ++n;
        }
        const QString png = dir.filePath(QStringLiteral("in%1.png").arg(n++));
        ASSERT_TRUE(noisePicture(1100, 800, 99).save(png, "png"));
        files << png;
        GreyTiffPage page { 1000, 750, 16, {} };
        for (int i = 0; i < page.width * page.height; ++i)
            page.values.append(quint16(300 + (qint64(i) * 7919) % 40000));
        const QString tiff = dir.filePath(QStringLiteral("in%1.tif").arg(n++));
        QFile file(tiff);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(greyTiff({ page }));
        file.close();
        files << tiff;
        files << files[1] << files[0];
    }

    // Each file in a run of its own: fresh memory for every picture.
    QByteArray alone(const QString& file, const QString& name)
    {
        const QString program = dir.filePath(name);
        QDir().mkpath(program);
        Session session(program, NumberTexts(QLatin1Char(',')));
        session.scales.setLines(kScales);
        EXPECT_TRUE(runBatch(session, { file }, kScales[0], QStringLiteral("25"), {}, {}));
        return contents(QDir(program).filePath(QStringLiteral("tmp0.bmp")));
    }

    QTemporaryDir dir;
    QStringList files;
};

TEST_F(BatchBuffers, ReusedMemoryGivesTheFilesOfFreshMemory)
{
    const QString program = dir.filePath(QStringLiteral("window"));
    QDir().mkpath(program);
    Session session(program, NumberTexts(QLatin1Char(',')));
    session.scales.setLines(kScales);
    // The window keeps the picture it shows until the next one comes.
    QImage shown;
    ASSERT_TRUE(runBatch(session, files, kScales[0], QStringLiteral("25"), {},
        [&shown](const QImage& image) { shown = image; }));

    const QString terminal = dir.filePath(QStringLiteral("terminal"));
    QDir().mkpath(terminal);
    // Two workers, so that each takes several pictures one after another.
    const int threads = QThreadPool::globalInstance()->maxThreadCount();
    QThreadPool::globalInstance()->setMaxThreadCount(2);
    TerminalBatchJob job { kScales, kScales[0], QStringLiteral("25"), terminal, files };
    const int result = runTerminalBatch(job, NumberTexts(QLatin1Char(',')), {});
    QThreadPool::globalInstance()->setMaxThreadCount(threads);
    ASSERT_EQ(result, 0);

    for (int n = 0; n < files.size(); ++n) {
        SCOPED_TRACE(files[n].toStdString());
        const QByteArray fresh = alone(files[n], QStringLiteral("alone%1").arg(n));
        ASSERT_GT(fresh.size(), 54);
        const QString name = batchOutputFileName(n);
        EXPECT_TRUE(contents(QDir(program).filePath(name)) == fresh);
        EXPECT_TRUE(contents(QDir(terminal).filePath(name)) == fresh);
    }
    // The last picture stays the session's, unstamped, and the display stamped.
    const QImage last = noisePicture(1000, 800, 0);
    EXPECT_EQ(session.source().size(), last.size());
    EXPECT_NE(session.source(), session.renderer.wholePicture());
}

// The next image is decoded while the one before is written: a broken one
// still stops the run in its own turn, after the image before it was written
// and shown, with the session on that image and the table emptied.
TEST_F(BatchBuffers, ABrokenImageDecodedAheadStopsTheRunInItsTurn)
{
    const QString broken = dir.filePath(QStringLiteral("kaputt.jpg"));
    {
        QFile file(broken);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(contents(files[0]).left(5000));
    }
    const QString program = dir.filePath(QStringLiteral("broken"));
    QDir().mkpath(program);
    Session session(program, NumberTexts(QLatin1Char(',')));
    session.scales.setLines(kScales);
    std::vector<QImage> shown;
    const QString error = [&] {
        try {
            runBatch(session, { files[1], broken, files[0] }, kScales[0], QStringLiteral("25"), {},
                [&shown](const QImage& image) { shown.push_back(image); });
        } catch (const FileError& e) {
            return e.message();
        }
        return QString();
    }();
    EXPECT_TRUE(error.contains(QStringLiteral("kaputt.jpg"))) << error.toStdString();
    EXPECT_TRUE(QFile::exists(QDir(program).filePath(QStringLiteral("tmp0.bmp"))));
    EXPECT_FALSE(QFile::exists(QDir(program).filePath(QStringLiteral("tmp1.bmp"))));
    EXPECT_FALSE(QFile::exists(QDir(program).filePath(QStringLiteral("tmp2.bmp"))));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(session.source().size(), QSize(900, 700));
    EXPECT_EQ(session.table.rows(), 2);
    EXPECT_TRUE(session.table.cell(RealLength, 1).isEmpty());
}

} // namespace
