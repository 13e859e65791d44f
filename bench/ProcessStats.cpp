/*
 * Replaces the global operator new and delete to count live heap blocks, and reads processor time
 * and memory figures from the system. The count covers the whole program that links this code, not
 * just one benchmark.
 */
#include "ProcessStats.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <new>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// The benchmark program counts its heap blocks itself: every operator new and delete passes here.
std::atomic<std::int64_t> liveBlocks{0};

void* Allocate(std::size_t size) {
    // malloc(0) may return null, which would be taken for exhausted memory, so an empty request
    // asks for one byte.
    void* block = std::malloc(size == 0 ? 1 : size);
    if (block == nullptr) {
        throw std::bad_alloc();
    }
    // Relaxed order is enough: the number stands alone and no other data is published through it.
    liveBlocks.fetch_add(1, std::memory_order_relaxed);
    return block;
}

void Free(void* block) noexcept {
    // Deleting null is legal and was never counted, so it must not lower the count.
    if (block != nullptr) {
        liveBlocks.fetch_sub(1, std::memory_order_relaxed);
        std::free(block);
    }
}

} // namespace

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void operator delete(void* block) noexcept {
    Free(block);
}
void operator delete[](void* block) noexcept {
    Free(block);
}
void operator delete(void* block, std::size_t) noexcept {
    Free(block);
}
void operator delete[](void* block, std::size_t) noexcept {
    Free(block);
}

namespace bench {

double ProcessStats::CpuSeconds() {
    timespec now{};
    // This clock adds up all threads of the process, so it can run faster than wall time.
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double ProcessStats::ThreadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double ProcessStats::ResidentMegabytes() {
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    if (statm == nullptr) {
        return 0.0;
    }
    long size = 0;
    long resident = 0;
    const int read = std::fscanf(statm, "%ld %ld", &size, &resident);
    std::fclose(statm);
    if (read != 2) {
        return 0.0;
    }
    // statm counts pages: 2560 resident pages of 4096 bytes make 10 megabytes.
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

double ProcessStats::PeakResidentMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
}

std::int64_t ProcessStats::LiveAllocations() {
    return liveBlocks.load(std::memory_order_relaxed);
}

} // namespace bench
