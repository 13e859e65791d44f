// BufferOffset: a byte offset into the bound GL buffer in the form GL's vertex and index calls take it,
// a pointer (a leftover of client-side arrays, which WebGL 2 does not have).
#pragma once

#include <cstddef>

namespace device::gl {

inline const void* BufferOffset(std::size_t bytes) {
    // NOLINTNEXTLINE(performance-no-int-to-ptr): GL's API takes buffer offsets as pointers.
    return reinterpret_cast<const void*>(bytes);
}

} // namespace device::gl
