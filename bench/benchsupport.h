#pragma once

#include <QImage>
#include <QPoint>
#include <QString>
#include <benchmark/benchmark.h>
#include <chrono>

namespace mensorix {
class MeasurementTable;
class Session;
}

namespace mensorix::bench {

// 1000 measurements of every kind on a calibrated reference, placed as on a
// 6000 x 4000 picture and scaled to the session's picture, so pictures of
// either size hold the same figures.
void fillThousandMeasurements(Session& session);
// A separate segment written into the table's open row, with a new open row
// after it, as a completed measurement leaves the table.
void addSegment(MeasurementTable& table, QPoint from, QPoint to);

// A photograph stand-in: smooth gradients with noise, so the JPEG coder has real work.
QImage syntheticPicture(int width, int height);
// The same with a white disc of radius 25 in the middle, about 2000 pixels,
// for the wand and the scissors.
QImage pictureWithDisc(int width, int height);

// Runs "djpeg -bmp -outfile output input" and returns its wall time in seconds;
// negative when djpeg is missing or fails.
double djpegToBmpSeconds(const QString& input, const QString& output);

// A field of this process's /proc/self/status in kB ("VmRSS:", "VmHWM:");
// negative when it cannot be read.
qint64 statusKilobytes(const char* field);
// Resets the high-water mark VmHWM to the current resident size, so that
// VmHWM afterwards is the peak of what follows; false when it cannot.
bool resetPeakMemory();

// Minor page faults of this process so far, all its threads (getrusage); of
// its waited-for children with children = true. Fresh memory costs one a page.
qint64 minorPageFaults(bool children = false);

// Counts the minor page faults of this process and its children from its
// construction, for a benchmark's "faults" counter (per iteration).
class FaultCounter {
public:
    FaultCounter()
        : m_own(minorPageFaults())
        , m_children(minorPageFaults(true))
    {
    }
    qint64 faults() const { return minorPageFaults() - m_own + minorPageFaults(true) - m_children; }
    // Sets state.counters["faults"] to the faults per iteration.
    void report(benchmark::State& state) const
    {
        state.counters["faults"]
            = benchmark::Counter(double(faults()), benchmark::Counter::kAvgIterations);
    }

private:
    qint64 m_own;
    qint64 m_children;
};

inline double secondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Keeps a benchmark's mean time per iteration for a ratio printed at the end.
inline void recordMean(benchmark::State& state, double total, double* mean)
{
    if (state.iterations() > 0)
        *mean = total / double(state.iterations());
}

} // namespace mensorix::bench
