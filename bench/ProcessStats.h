// ProcessStats: what the benchmark process has used so far: processor time, resident memory now and
// at its peak, and the heap blocks it holds.
#pragma once

#include <cstdint>

namespace bench {

class ProcessStats {
public:
    // Processor time of the whole process (user and system), in seconds.
    static double CpuSeconds();
    // Processor time of the calling thread alone: a driver's worker threads are not in it.
    static double ThreadCpuSeconds();
    // Resident set size now, from /proc/self/statm; 0 where there is none.
    static double ResidentMegabytes();
    // The highest resident set size so far.
    static double PeakResidentMegabytes();
    // Heap blocks allocated with operator new and not yet deleted.
    static std::int64_t LiveAllocations();
};

} // namespace bench
