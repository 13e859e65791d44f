// CompressedBytes: bytes the build compressed (a zlib stream, as the asset packer writes its data files),
// made whole again as the program starts.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace device {

class CompressedBytes {
public:
    CompressedBytes() = delete;

    // The `size` bytes `compressed` holds. Throws std::runtime_error, saying so, when they are damaged: a
    // stream that does not inflate, inflates to another size, or fails its checksum.
    static std::string Inflate(std::string_view compressed, std::size_t size);
};

} // namespace device
