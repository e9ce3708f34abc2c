#include "model/errors.h"
#include "render/poolthreadpainting.h"

#include <QThread>
#include <QThreadPool>
#include <QtConcurrent>
#include <gtest/gtest.h>
#include <vector>

using namespace mensorix;

namespace {

bool onPoolThread()
{
    return QThreadPool::globalInstance()->contains(QThread::currentThread());
}

TEST(PoolThreadPainting, paintsOnAPoolThreadAndHandsBackWhatItThrows)
{
    bool pooled = false;
    paintOnPoolThread([&] { pooled = onPoolThread(); });
    EXPECT_TRUE(pooled);

    try {
        paintOnPoolThread([] { throw ConversionError(QStringLiteral("kein Wert")); });
        FAIL() << "nothing thrown";
    } catch (const ConversionError& error) {
        EXPECT_EQ(error.message(), QStringLiteral("kein Wert"));
    }
}

// Painting that already runs on the pool's threads, with every one of them
// busy (a batch over many pictures), paints at once instead of waiting for
// a thread that never comes free.
TEST(PoolThreadPainting, paintingOnTheBusyPoolItselfPaintsRightThere)
{
    QThreadPool& pool = *QThreadPool::globalInstance();
    const int threads = pool.maxThreadCount();
    pool.setMaxThreadCount(2);
    std::vector<int> painted(4, 0);
    QtConcurrent::blockingMap(painted, [](int& done) { paintOnPoolThread([&] { done = 1; }); });
    pool.setMaxThreadCount(threads);
    EXPECT_EQ(painted, std::vector<int>(4, 1));
}

} // namespace
