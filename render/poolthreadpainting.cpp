/*
 * Hands one callable to the global thread pool and blocks on a semaphore until it has run,
 * carrying an exception back to the caller.
 */
#include "render/poolthreadpainting.h"

#include <QSemaphore>
#include <QThread>
#include <QThreadPool>
#include <exception>

namespace mensorix {

void paintOnPoolThread(const std::function<void()>& painting)
{
    QThreadPool* pool = QThreadPool::globalInstance();
    if (!pool || pool->contains(QThread::currentThread())) {
        painting();
        return;
    }
    std::exception_ptr failure;
    QSemaphore done;
    pool->start([&] {
        try {
            painting();
        } catch (...) {
            failure = std::current_exception();
        }
        // Reached after a throw as well; otherwise acquire() would wait forever.
        done.release();
    });
    done.acquire();
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace mensorix
