#include "files/recoveryfile.h"
#include "model/errors.h"
#include "model/measurementkind.h"
#include "support/testfiles.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

using namespace mensorix;

namespace {

MeasurementFile session(const QString& unit)
{
    MeasurementFile content;
    content.imagePath = QStringLiteral("/bilder/a.jpg");
    content.imageSha256 = QByteArray(64, '0');
    content.state.referenceWidth = 800;
    content.state.unit = unit;
    // The last two texts carry a decimal comma. Read with kPoint, they must come back as 2.83 and
    // 0.5.
    content.state.rows = { { "Referenzmessung", "1", "2", "3", "4", "2,83", "0,5" } };
    return content;
}

const NumberTexts kComma(QLatin1Char(','));
const NumberTexts kPoint(QLatin1Char('.'));

// A lock as a window leaves it when it is killed: naming a process that ended.
void putDeadLock(const QString& lock)
{
    // Runs a short process to get a number that was really in use and whose owner has ended. The
    // number is taken before waiting for the end, since processId() gives 0 once nothing runs.
    QProcess ended;
    ended.start(QStringLiteral("true"), {});
    ASSERT_TRUE(ended.waitForStarted());
    const qint64 pid = ended.processId();
    ASSERT_TRUE(ended.waitForFinished());
    // QLockFile expects the process number, the application and the host, a line each. The host
    // must be this machine, as only here can the number be checked against the running processes.
    putFile(lock,
        QStringLiteral("%1\nmensorix\n%2\n").arg(pid).arg(QSysInfo::machineHostName()).toUtf8());
    qint64 read = 0;
    QString host;
    QString application;
    // Makes sure that QLockFile understands the forged text; otherwise the tests would exercise an
    // unreadable lock instead of a dead one. A failed ASSERT leaves only this helper, and the
    // calling test goes on.
    ASSERT_TRUE(QLockFile(lock).getLockInfo(&read, &host, &application));
    ASSERT_EQ(read, pid);
}

void setModified(const QString& path, const QDateTime& time)
{
    QFile file(path);
    // setFileTime needs an open file. ReadOnly suffices and, unlike WriteOnly, does not empty it.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    ASSERT_TRUE(file.setFileTime(time, QFileDevice::FileModificationTime));
}

TEST(RecoveryFile, WritesAtOnceThenAtMostOnceASecondAndAlwaysTheLastChange)
{
    QTemporaryDir dir;
    RecoveryFile recovery(dir.path());
    // The clock tells the milliseconds since the last write. It starts at the full interval, so
    // the first store is due at once, and it is captured by reference so that the test can move
    // it.
    qint64 sinceLastWrite = RecoveryFile::kMinimumIntervalMs;
    recovery.setClock([&sinceLastWrite] { return sinceLastWrite; });

    recovery.store(session("mm"));
    EXPECT_EQ(readMeasurementFile(recovery.path(), kComma).state.unit, "mm");

    sinceLastWrite = 200;
    // At 200 ms neither store is due, so the file keeps "mm". Only the newest content is held
    // back, which is why flush writes "nm" and "µm" never has to reach the disk.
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
    // The copy has the same content but no lock beside it, which alone makes it an orphan while
    // the original still is none.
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

// A crashed window's file is read within the limits of any measurement file:
// a text label pasted from a 100 KB text, or an area of 100 001 points.
TEST(RecoveryFile, AnOrphanBeyondTheLimitsOfAFileIsRefusedNamingIt)
{
    QTemporaryDir dir;
    QString left;
    {
        RecoveryFile ended(dir.path());
        MeasurementFile content = session("mm");
        content.state.rows.append({ kindText, "5", "6", QString(100'000, u'a'), "", "", "" });
        ended.store(content);
        left = ended.path();
    }
    MeasurementFile many = session("mm");
    many.state.rows.append({ kindPolygonArea, "0", "0", "", "", "", "" });
    for (int i = 1; i <= 100'000; ++i)
        many.state.rows.append({ "", QString::number(i % 2), "1", "", "", "", "" });
    const QString area = dir.filePath("sitzung-2-2-2.mxm");
    writeMeasurementFile(area, many);
    const struct {
        QString path;
        const char* reason;
    } cases[] = {
        { left, "Zeile 11: ein Text hat 100000 Zeichen, höchstens 65536 sind erlaubt" },
        { area, "Zeile 100011: eine Messung hat mehr als 100000 Punkte" },
    };
    ASSERT_EQ(RecoveryFile::orphans(dir.path()).size(), 2);
    for (const auto& c : cases) {
        try {
            readMeasurementFile(c.path, kComma);
            ADD_FAILURE() << c.reason << ": no error";
        } catch (const FileError& error) {
            EXPECT_TRUE(error.message().contains(QDir::toNativeSeparators(c.path)));
            EXPECT_TRUE(error.message().endsWith(QString::fromUtf8(c.reason)))
                << error.message().toStdString();
        }
    }
}

// What the start finds beside the recovery files, and whether the sweep keeps it.
struct LockCase {
    const char* name;
    // True gives a forged lock of an ended process, false the lock of a RecoveryFile that is still
    // alive.
    bool ownerDead;
    bool besideFile;
    bool kept;
};

class LockSweep : public testing::TestWithParam<LockCase> { };

TEST_P(LockSweep, LocksOfDeadWindowsWithoutAFileGo)
{
    const LockCase& c = GetParam();
    QTemporaryDir dir;
    // Declared outside the branch so that a running window's lock is still held during the sweep.
    // It stays null when the owner is dead.
    std::unique_ptr<RecoveryFile> running;
    QString file;
    if (c.ownerDead) {
        file = dir.filePath("sitzung-7-7-1.mxm");
        putDeadLock(file + ".lock");
    } else {
        running = std::make_unique<RecoveryFile>(dir.path());
        file = running->path();
    }
    // Constructing a RecoveryFile takes the lock but writes no session, so the file exists only
    // where the case asks for it.
    if (c.besideFile)
        writeMeasurementFile(file, session("mm"));
    ASSERT_TRUE(QFile::exists(file + ".lock"));

    RecoveryFile::sweep(dir.path());
    EXPECT_EQ(QFile::exists(file + ".lock"), c.kept);
    // Whoever owned the lock, sweep leaves the session file itself in place, since a dead window's
    // file is what the next start can recover.
    EXPECT_EQ(QFile::exists(file), c.besideFile);
}

INSTANTIATE_TEST_SUITE_P(RecoveryFile, LockSweep,
    testing::Values(LockCase { "DeadAlone", true, false, false },
        LockCase { "DeadBesideItsFile", true, true, true },
        LockCase { "RunningAlone", false, false, true },
        LockCase { "RunningBesideItsFile", false, true, true }),
    [](const testing::TestParamInfo<LockCase>& info) { return std::string(info.param.name); });

// A lock that does not say whose it is yet may be one a starting window is
// just writing; one that stays so for long is left from a crash.
TEST(RecoveryFile, AnUnreadableLockGoesOnlyOnceItIsOld)
{
    QTemporaryDir dir;
    const QString lock = dir.filePath("sitzung-7-7-1.mxm.lock");
    putFile(lock, QByteArray());
    RecoveryFile::sweep(dir.path());
    EXPECT_TRUE(QFile::exists(lock));
    // An empty lock names no owner, so only its age can decide: just written it stays, two minutes
    // old it goes.
    setModified(lock, QDateTime::currentDateTime().addSecs(-120));
    RecoveryFile::sweep(dir.path());
    EXPECT_FALSE(QFile::exists(lock));
}

TEST(RecoveryFile, AnOrphanTakenOverOrSetAsideGoesWithItsLock)
{
    QTemporaryDir dir;
    const QString taken = dir.filePath("sitzung-7-7-1.mxm");
    const QString declined = dir.filePath("sitzung-8-8-1.mxm");
    for (const QString& file : { taken, declined }) {
        writeMeasurementFile(file, session("mm"));
        putDeadLock(file + ".lock");
    }
    // Three days back, so that a kept time and a renewed one can be told apart: after setAside the
    // time must lie beyond lastChange plus two days.
    const QDateTime lastChange = QDateTime::currentDateTime().addDays(-3);
    setModified(declined, lastChange);
    const QByteArray content = fileBytes(declined);
    // Both files have a lock, but its process has ended, so they count as orphans all the same.
    // The comparison also fixes their order.
    EXPECT_EQ(RecoveryFile::orphans(dir.path()), QStringList({ taken, declined }));

    RecoveryFile::discardOrphan(taken);
    EXPECT_FALSE(QFile::exists(taken));
    EXPECT_FALSE(QFile::exists(taken + ".lock"));

    const QString aside = RecoveryFile::setAside(declined);
    EXPECT_EQ(aside, dir.filePath("Abgelehnt/sitzung-8-8-1.mxm"));
    EXPECT_EQ(RecoveryFile::declinedDirectory(dir.path()), dir.filePath("Abgelehnt"));
    EXPECT_EQ(fileBytes(aside), content);
    EXPECT_FALSE(QFile::exists(declined));
    EXPECT_FALSE(QFile::exists(declined + ".lock"));
    // Its days there count from now.
    EXPECT_GT(QFileInfo(aside).lastModified(), lastChange.addDays(2));
    EXPECT_TRUE(RecoveryFile::orphans(dir.path()).isEmpty());
    // Lists only the directory itself. The file set aside lies one level down, so an empty list
    // means that neither a session nor a lock is left here.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

struct DeclinedCase {
    const char* name;
    qint64 ageSeconds;
    bool kept;
};

class DeclinedSweep : public testing::TestWithParam<DeclinedCase> { };

TEST_P(DeclinedSweep, DeclinedFilesGoAfterThirtyDays)
{
    const DeclinedCase& c = GetParam();
    QTemporaryDir dir;
    const QString declined = RecoveryFile::declinedDirectory(dir.path());
    ASSERT_TRUE(QDir().mkpath(declined));
    const QString file = QDir(declined).filePath("sitzung-7-7-1.mxm");
    writeMeasurementFile(file, session("mm"));
    // One time serves both for the file's age and for the sweep. With two readings of the clock, a
    // slow run could carry a file over the limit.
    const QDateTime now = QDateTime::currentDateTime();
    setModified(file, now.addSecs(-c.ageSeconds));

    RecoveryFile::sweep(dir.path(), now);
    EXPECT_EQ(QFile::exists(file), c.kept);
}

constexpr qint64 kDay = 24 * 60 * 60;

// Two cases lie 60 seconds either side of the limit of 30 * 86400 = 2592000 seconds: 2591940 is
// kept, 2592060 goes. The names become part of the test names, where googletest allows no spaces
// or punctuation.
INSTANTIATE_TEST_SUITE_P(RecoveryFile, DeclinedSweep,
    testing::Values(DeclinedCase { "Today", 60, true },
        DeclinedCase { "TwentyNineDays", 29 * kDay, true },
        DeclinedCase { "AlmostThirtyDays", 30 * kDay - 60, true },
        DeclinedCase { "JustOverThirtyDays", 30 * kDay + 60, false },
        DeclinedCase { "AYear", 365 * kDay, false }),
    [](const testing::TestParamInfo<DeclinedCase>& info) { return std::string(info.param.name); });

} // namespace
