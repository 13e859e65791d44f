/*
 * Hands out indexes from one shared atomic counter to the helper threads and the caller alike,
 * then joins the helpers, so the locals they use by reference outlive them.
 */
#include "device/ParallelWork.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace device {

void ParallelWork::ForEach(std::size_t count, unsigned maxThreads,
                           const std::function<void(std::size_t)>& work) {
    std::atomic<std::size_t> next{0};
    const auto worker = [&] {
        for (std::size_t i = next++; i < count; i = next++) {
            work(i);
        }
    };
#ifdef __EMSCRIPTEN_PTHREADS__
    constexpr bool kThreads = true;
#elif defined(__EMSCRIPTEN__)
    constexpr bool kThreads = false;
#else
    constexpr bool kThreads = true;
#endif
    // With 8 hardware threads and a maximum of 4 this gives 3 helpers; a reported 0 gives none.
    const unsigned helpers =
        kThreads ? std::clamp(std::thread::hardware_concurrency(), 1U, std::max(maxThreads, 1U)) - 1U : 0U;
    std::vector<std::thread> threads;
    // A count of 3 starts at most 2 helpers.
    for (unsigned i = 0; i < helpers && i + 1 < count; ++i) {
        threads.emplace_back(worker);
    }
    worker();
    for (std::thread& thread : threads) {
        thread.join();
    }
}

} // namespace device
