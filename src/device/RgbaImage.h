// RgbaImage: pixels as four 8-bit channels (red, green, blue, alpha), the top row first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace device {

struct RgbaImage {
    static constexpr int kChannels = 4;

    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;

    // The first channel of the pixel at column x, row y (row 0 at the top).
    std::size_t IndexOf(int x, int y) const {
        return (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) *
               kChannels;
    }
};

} // namespace device
