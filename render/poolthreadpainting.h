#pragma once

#include <functional>

namespace mensorix {

// Runs the painting on a thread of Qt's global thread pool and waits for it;
// what it throws is thrown here. Qt's raster engine hands every fill of about
// a hundred rows or more to that pool and waits for it, unless it paints on
// one of the pool's own threads. Where waking a thread is slow (as on
// virtual machines), the many hand-overs of drawing measurements anew cost
// more than the drawing; this is one hand-over for all of them. Runs the
// painting right here when this thread is one of the pool's already, or
// when the pool is gone.
void paintOnPoolThread(const std::function<void()>& painting);

} // namespace mensorix
