#include "app/runtimedirectory.h"
#include "support/testfiles.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdlib>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace mensorix;

namespace {

// Puts the two variables back as they were.
class RuntimeDirectory : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        runtime = qgetenv("XDG_RUNTIME_DIR");
        hadRuntime = qEnvironmentVariableIsSet("XDG_RUNTIME_DIR");
        temp = qgetenv("TMPDIR");
        hadTemp = qEnvironmentVariableIsSet("TMPDIR");
        qunsetenv("XDG_RUNTIME_DIR");
        qputenv("TMPDIR", dir.path().toLocal8Bit());
    }
    void TearDown() override
    {
        hadRuntime ? qputenv("XDG_RUNTIME_DIR", runtime) : qunsetenv("XDG_RUNTIME_DIR");
        hadTemp ? qputenv("TMPDIR", temp) : qunsetenv("TMPDIR");
    }
    static int modeOf(const QByteArray& path)
    {
        struct stat info { };
        EXPECT_EQ(lstat(path.constData(), &info), 0) << path.constData();
        return int(info.st_mode & 0777);
    }

    QTemporaryDir dir;
    const QByteArray named = dir.path().toLocal8Bit() + "/runtime-" + QByteArray::number(geteuid());
    QByteArray runtime, temp;
    bool hadRuntime = false, hadTemp = false;
};

TEST_F(RuntimeDirectory, aPrivateFolderIsMadeAndSetBeforeQtAsks)
{
    EXPECT_EQ(ensureRuntimeDirectory(), named);
    EXPECT_EQ(qgetenv("XDG_RUNTIME_DIR"), named);
    EXPECT_EQ(modeOf(named), 0700);
    // Once set, it stays.
    qputenv("XDG_RUNTIME_DIR", "/anderswo");
    EXPECT_EQ(ensureRuntimeDirectory(), "/anderswo");
    EXPECT_EQ(qgetenv("XDG_RUNTIME_DIR"), "/anderswo");
}

TEST_F(RuntimeDirectory, anOpenFolderOfOursIsClosedAndAnythingElseLeftAlone)
{
    ASSERT_EQ(mkdir(named.constData(), 0755), 0);
    EXPECT_EQ(ensureRuntimeDirectory(), named);
    EXPECT_EQ(modeOf(named), 0700);

    // A file, a link or another user's folder in its place: a fresh folder beside it.
    ASSERT_EQ(rmdir(named.constData()), 0);
    putFile(QString::fromLocal8Bit(named), "kein Ordner");
    qunsetenv("XDG_RUNTIME_DIR");
    const QByteArray fresh = ensureRuntimeDirectory();
    EXPECT_TRUE(fresh.startsWith(named + "-")) << fresh.constData();
    EXPECT_EQ(modeOf(fresh), 0700);
    EXPECT_EQ(fileBytes(QString::fromLocal8Bit(named)), "kein Ordner");

    ASSERT_EQ(unlink(named.constData()), 0);
    ASSERT_EQ(symlink(dir.path().toLocal8Bit().constData(), named.constData()), 0);
    qunsetenv("XDG_RUNTIME_DIR");
    EXPECT_NE(ensureRuntimeDirectory(), named);

    if (geteuid() == 0) {
        ASSERT_EQ(unlink(named.constData()), 0);
        ASSERT_EQ(mkdir(named.constData(), 0777), 0);
        ASSERT_EQ(chown(named.constData(), 4321, 4321), 0);
        const int before = modeOf(named);
        qunsetenv("XDG_RUNTIME_DIR");
        EXPECT_NE(ensureRuntimeDirectory(), named);
        EXPECT_EQ(modeOf(named), before);
    }
}

} // namespace
