#include "files/recoveryfile.h"
#include "model/errors.h"
#include "model/measurementkind.h"
#include "support/testfiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace mensorix;

namespace {

MeasurementFile session(const QString& unit)
{
    MeasurementFile content;
    content.imagePath = QStringLiteral("/bilder/a.jpg");
    content.imageSha256 = QByteArray(64, '0');
    content.state.referenceWidth = 800;
    content.state.unit = unit;
    content.state.rows = { { "Referenzmessung", "1", "2", "3", "4", "2,83", "0,5" } };
    return content;
}

const NumberTexts kComma(QLatin1Char(','));
const NumberTexts kPoint(QLatin1Char('.'));

TEST(RecoveryFile, WritesAtOnceThenAtMostOnceASecondAndAlwaysTheLastChange)
{
    QTemporaryDir dir;
    RecoveryFile recovery(dir.path());
    qint64 sinceLastWrite = RecoveryFile::kMinimumIntervalMs;
    recovery.setClock([&sinceLastWrite] { return sinceLastWrite; });

    recovery.store(session("mm"));
    EXPECT_EQ(readMeasurementFile(recovery.path(), kComma).state.unit, "mm");

    sinceLastWrite = 200;
    recovery.store(session("µm"));
    recovery.store(session("nm"));
    EXPECT_EQ(readMeasurementFile(recovery.path(), kComma).state.unit, "mm");
    recovery.flush();
    EXPECT_EQ(readMeasurementFile(recovery.path(), kComma).state.unit, "nm");

    recovery.remove();
    EXPECT_FALSE(QFile::exists(recovery.path()));
}

TEST(RecoveryFile, ARunningWindowsFileIsNoOrphanAnUnlockedOneIs)
{
    QTemporaryDir dir;
    RecoveryFile running(dir.path());
    running.store(session("mm"));
    EXPECT_TRUE(RecoveryFile::orphans(dir.path()).isEmpty());

    const QString left = dir.filePath("sitzung-1-1.mxm");
    ASSERT_TRUE(QFile::copy(running.path(), left));
    EXPECT_EQ(RecoveryFile::orphans(dir.path()), QStringList { left });
    RecoveryFile::discardOrphan(left);
    EXPECT_TRUE(RecoveryFile::orphans(dir.path()).isEmpty());
}

// The next start may run under another locale; a file a redraw could not read
// is refused whole, naming the orphan and the line.
TEST(RecoveryFile, AnOrphanReadsWithTheSeparatorOfTheNextStartOrIsRefused)
{
    QTemporaryDir dir;
    QString left;
    {
        // Gone without removing its file, as in a crash.
        RecoveryFile ended(dir.path());
        ended.store(session("mm"));
        left = ended.path();
    }
    ASSERT_EQ(RecoveryFile::orphans(dir.path()), QStringList { left });
    const MeasurementState read = readMeasurementFile(left, kPoint).state;
    EXPECT_EQ(read.rows.value(0)[Distance], "2.83");
    EXPECT_EQ(read.rows.value(0)[RealLength], "0.5");

    const QString damaged = dir.filePath("sitzung-2-2.mxm");
    putFile(damaged, fileBytes(left).replace("\t1\t2\t", "\t1\t99999999999\t"));
    ASSERT_TRUE(RecoveryFile::orphans(dir.path()).contains(damaged));
    try {
        readMeasurementFile(damaged, kPoint);
        FAIL() << "no error";
    } catch (const FileError& error) {
        EXPECT_TRUE(
            error.message().contains(QStringLiteral("\"%1\" kann nicht gelesen werden: Zeile 10: ")
                                         .arg(QDir::toNativeSeparators(damaged))))
            << error.message().toStdString();
    }
}

} // namespace
