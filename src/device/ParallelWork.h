// ParallelWork: runs work(i) for every i below a count on up to a given number of threads, this one
// included; each index is taken once. Without threads (hardware_concurrency 0 or 1, as in a browser built
// without them) this thread does it all.
#pragma once

#include <cstddef>
#include <functional>

namespace device {

class ParallelWork {
public:
    static void ForEach(std::size_t count, unsigned maxThreads, const std::function<void(std::size_t)>& work);
};

} // namespace device
