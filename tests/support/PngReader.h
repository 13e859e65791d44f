// ReadPng: reads a PNG back as RGBA8 with stb_image, for tests that check written pictures.
#pragma once

#include "device/RgbaImage.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

// The reader comes from stb too, compiled static into each test file that reads pictures.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wconversion"
#pragma GCC diagnostic ignored "-Wsign-conversion"
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace testing_support {

struct StbFree {
    void operator()(stbi_uc* pixels) const { stbi_image_free(pixels); }
};

// An empty image when the file can not be read as a PNG.
inline device::RgbaImage ReadPng(const std::string& path) {
    int width = 0;
    int height = 0;
    int channels = 0;
    const std::unique_ptr<stbi_uc, StbFree> pixels(
        stbi_load(path.c_str(), &width, &height, &channels, device::RgbaImage::kChannels));
    if (pixels == nullptr) {
        return {};
    }
    const std::size_t size = static_cast<std::size_t>(width) * height * device::RgbaImage::kChannels;
    return {.width = width,
            .height = height,
            .pixels = std::vector<std::uint8_t>(pixels.get(), pixels.get() + size)};
}

// How many different colours (alpha aside) the image holds.
inline std::size_t CountColours(const device::RgbaImage& image) {
    std::set<std::uint32_t> colours;
    for (std::size_t i = 0; i + 3 < image.pixels.size(); i += device::RgbaImage::kChannels) {
        colours.insert(static_cast<std::uint32_t>(image.pixels[i]) << 16 |
                       static_cast<std::uint32_t>(image.pixels[i + 1]) << 8 | image.pixels[i + 2]);
    }
    return colours.size();
}

} // namespace testing_support
