#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace {

// Where address space is limited (login nodes of clusters, containers, strict
// overcommit), zooming must cost what the view costs, not what the zoomed
// picture would: a 24-megapixel picture at 500 % would be 2.4 GB whole.
TEST(ZoomUnderLimit, aLargePictureZoomsScrollsAndSavesWithinLittleAddressSpace)
{
#ifdef MENSORIX_ADDRESS_SANITIZER
    GTEST_SKIP() << "AddressSanitizer reserves terabytes of shadow memory";
#endif
    for (const rlim_t megabytes : { rlim_t(3072), rlim_t(1536) }) {
        SCOPED_TRACE(megabytes);
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        QProcess child;
        child.setChildProcessModifier([megabytes] {
            const rlimit limit { megabytes << 20, megabytes << 20 };
            setrlimit(RLIMIT_AS, &limit);
        });
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QStringLiteral(MENSORIX_ZOOM_UNDER_LIMIT), { folder.path() });
        ASSERT_TRUE(child.waitForFinished(120000));
        EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(child.exitCode(), 0) << "2: out of memory, 3: failed otherwise";
    }
}

} // namespace
