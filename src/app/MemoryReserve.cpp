#include "app/MemoryReserve.h"

#include <cstddef>
#include <memory>
#include <new>

namespace app {
namespace {

// Enough for the unwinding of the largest scene a file may describe. Never written, so it takes address
// space, not pages.
constexpr std::size_t kReserveBytes = std::size_t{16} << 20;

std::unique_ptr<char[]>& Reserve() {
    static std::unique_ptr<char[]> reserve;
    return reserve;
}

void GiveBack() {
    // Once given back, allocations fail as they would have without it.
    std::set_new_handler(nullptr);
    Reserve().reset();
    throw std::bad_alloc();
}

} // namespace

void MemoryReserve::Keep() {
    try {
        Reserve() = std::make_unique_for_overwrite<char[]>(kReserveBytes);
        std::set_new_handler(&GiveBack);
    } catch (const std::bad_alloc&) {
        Reserve().reset();
    }
}

} // namespace app
