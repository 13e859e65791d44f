/*
 * Lays the pictures out in one row on a cream sheet. The largest half-size width and height set a
 * common tile, the sheet is filled at its final size, and each picture is then shrunk into its
 * tile and labelled below. Sizes must come first, because PlaceHalf relies on the sheet having
 * room.
 */
#include "app/pictures/ContactSheet.h"

#include "app/pictures/ImageText.h"

#include <algorithm>

namespace app {
namespace {

// The palette's cream and ink, as sRGB bytes.
constexpr glm::u8vec3 kCream{0xFF, 0xF4, 0xE6};
constexpr glm::u8vec3 kInk{0x3B, 0x30, 0x49};

device::RgbaImage Filled(int width, int height, glm::u8vec3 colour) {
    device::RgbaImage image{.width = width, .height = height, .pixels = {}};
    // The index of the row just past the last is the full byte count, so the inserts below never
    // reallocate.
    image.pixels.reserve(image.IndexOf(0, height));
    for (int i = 0; i < width * height; ++i) {
        image.pixels.insert(image.pixels.end(), {colour.r, colour.g, colour.b, 0xFF});
    }
    return image;
}

// `picture` at half size (each pixel the mean of four) with its top left at `at` on the sheet.
void PlaceHalf(device::RgbaImage& sheet, const device::RgbaImage& picture, glm::ivec2 at) {
    // Halving rounds down, so an odd last row or column is dropped: a width of 5 gives 2 pixels.
    for (int y = 0; y < picture.height / 2; ++y) {
        for (int x = 0; x < picture.width / 2; ++x) {
            const std::size_t to = sheet.IndexOf(at.x + x, at.y + y);
            for (std::size_t c = 0; c < 3; ++c) {
                const int sum = picture.pixels[picture.IndexOf(2 * x, 2 * y) + c] +
                                picture.pixels[picture.IndexOf(2 * x + 1, 2 * y) + c] +
                                picture.pixels[picture.IndexOf(2 * x, 2 * y + 1) + c] +
                                picture.pixels[picture.IndexOf(2 * x + 1, 2 * y + 1) + c];
                // Adding 2 rounds to nearest: a sum of 42 gives 11, not 10. Alpha keeps the 0xFF
                // from Filled.
                sheet.pixels[to + c] = static_cast<std::uint8_t>((sum + 2) / 4);
            }
        }
    }
}

} // namespace

device::RgbaImage ContactSheet::Compose(const std::vector<StagePicture>& pictures,
                                        const device::FontAtlas* atlas) {
    int tileWidth = 0;
    int tileHeight = 0;
    for (const StagePicture& picture : pictures) {
        tileWidth = std::max(tileWidth, picture.image.width / 2);
        tileHeight = std::max(tileHeight, picture.image.height / 2);
    }
    const int count = static_cast<int>(pictures.size());
    // Three tiles 400 wide need 16 + 3 * 416 = 1264 pixels.
    device::RgbaImage sheet = Filled(kMargin + count * (tileWidth + kMargin),
                                     kMargin + (count > 0 ? tileHeight + kLabelHeight + kMargin : 0), kCream);
    for (int i = 0; i < count; ++i) {
        const glm::ivec2 at{kMargin + i * (tileWidth + kMargin), kMargin};
        PlaceHalf(sheet, pictures[static_cast<std::size_t>(i)].image, at);
        if (atlas != nullptr) {
            // Placed below the common tile height, so labels line up under shorter pictures too.
            ImageText::Write(sheet, *atlas, pictures[static_cast<std::size_t>(i)].label, kLabelSize,
                             glm::vec2(at.x, at.y + tileHeight),
                             glm::vec2(static_cast<float>(tileWidth), static_cast<float>(kLabelHeight)),
                             kInk);
        }
    }
    return sheet;
}

} // namespace app
