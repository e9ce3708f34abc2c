#pragma once

#include "files/picturememory.h"

#include <QtGlobal>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace mensorix {

// The memory of the terminal batch's workers. Each picture takes a set of
// picture buffers for its time and counts the bytes it will need against the
// budget; it waits while what the others count leaves too little, unless no
// other picture is being worked on, so that at least one always goes on. A
// set's bytes stay counted while the set is kept for reuse, and kept sets that
// no picture uses give their memory up before a picture has to wait.
class BatchMemory {
    struct Set {
        std::unique_ptr<PictureBuffers> buffers;
        qint64 counted = 0;
    };

public:
    explicit BatchMemory(qint64 budget);
    ~BatchMemory();
    BatchMemory(const BatchMemory&) = delete;
    BatchMemory& operator=(const BatchMemory&) = delete;

    // The buffers of one picture; given back when it goes.
    class Lease {
    public:
        Lease(Lease&& other) noexcept;
        Lease& operator=(Lease&&) = delete;
        ~Lease();
        PictureBuffers& buffers() const { return *m_set.buffers; }

    private:
        friend class BatchMemory;
        Lease(BatchMemory* memory, Set set);
        BatchMemory* m_memory;
        Set m_set;
    };

    // Waits until the bytes fit beside what is counted, or no picture is
    // being worked on.
    Lease take(qint64 bytes);
    // The same without waiting: nothing when take would wait.
    std::optional<Lease> tryTake(qint64 bytes);

    qint64 budget() const { return m_budget; }
    // The bytes counted now, of pictures being worked on and of kept sets.
    qint64 counted() const;
    // The pictures being worked on.
    int working() const;

private:
    std::optional<Set> admit(qint64 bytes);
    void giveBack(Set set);

    const qint64 m_budget;
    mutable std::mutex m_mutex;
    std::condition_variable m_released;
    std::vector<Set> m_kept;
    qint64 m_counted = 0;
    int m_working = 0;
};

} // namespace mensorix
