#include "app/MemoryReserve.h"

#include <cstddef>
#include <new>
#include <vector>

namespace app {
namespace {

// Enough for the unwinding of the largest scene a file may describe. Reserved, never written, so it
// takes address space, not pages.
constexpr std::size_t kReserveBytes = std::size_t{16} << 20;

std::vector<char>& Reserve() {
    static std::vector<char> reserve;
    return reserve;
}

void Release() {
    std::vector<char>().swap(Reserve());
}

void GiveBack() {
    // Once given back, allocations fail as they would have without it.
    std::set_new_handler(nullptr);
    Release();
    throw std::bad_alloc();
}

} // namespace

void MemoryReserve::Keep() {
    try {
        Reserve().reserve(kReserveBytes);
        std::set_new_handler(&GiveBack);
    } catch (const std::bad_alloc&) {
        Release();
    }
}

} // namespace app
