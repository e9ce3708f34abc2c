#pragma once

// libtiff over a QIODevice: the reader of tags and the writer of measured
// images open files through Qt, so that any path and QSaveFile work.

#include <QIODevice>
#include <cstdio>
#include <tiffio.h>

namespace mensorix::tiffio {

inline tmsize_t readDevice(thandle_t handle, void* buffer, tmsize_t size)
{
    return static_cast<QIODevice*>(handle)->read(static_cast<char*>(buffer), size);
}

// A short write (disk full) is retried, so that the library sees its error.
inline tmsize_t writeDevice(thandle_t handle, void* buffer, tmsize_t size)
{
    auto* device = static_cast<QIODevice*>(handle);
    const auto* data = static_cast<const char*>(buffer);
    tmsize_t written = 0;
    while (written < size) {
        const qint64 count = device->write(data + written, size - written);
        if (count <= 0)
            return -1;
        written += tmsize_t(count);
    }
    return written;
}

inline toff_t seekDevice(thandle_t handle, toff_t offset, int whence)
{
    auto* device = static_cast<QIODevice*>(handle);
    qint64 position = qint64(offset);
    if (whence == SEEK_CUR)
        position += device->pos();
    else if (whence == SEEK_END)
        position += device->size();
    if (position < 0 || !device->seek(position))
        return toff_t(-1);
    return toff_t(position);
}

inline int closeNothing(thandle_t)
{
    return 0;
}

inline toff_t deviceSize(thandle_t handle)
{
    return toff_t(static_cast<QIODevice*>(handle)->size());
}

inline int mapNothing(thandle_t, void**, toff_t*)
{
    return 0;
}

inline void unmapNothing(thandle_t, void*, toff_t) { }

} // namespace mensorix::tiffio
