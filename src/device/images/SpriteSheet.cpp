#include "device/images/SpriteSheet.h"

#include "device/ParallelWork.h"
#include "device/images/ImagePainter.h"

#include <glm/ext/vector_int2.hpp>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace device::images {
namespace {

// Copies `from` into `sheet` (`size` pixels) at (x, y) and repeats its edge colours, clear, into the
// gap round it; a row at a time, as a build made for size would call out for every pixel's copy.
void Place(std::uint8_t* sheet, glm::ivec2 size, const RgbaImage& from, int x, int y) {
    const int gap = SpriteSheet::kGap;
    constexpr std::size_t kPixel = RgbaImage::kChannels;
    // The columns of `from` that land on the sheet.
    const int left = std::max(0, -x);
    const int right = std::min(from.width, size.x - x);
    for (int row = -gap; row < from.height + gap; ++row) {
        const int ty = y + row;
        if (ty < 0 || ty >= size.y) {
            continue;
        }
        const int sy = std::clamp(row, 0, from.height - 1);
        const std::uint8_t* source = from.pixels.data() + from.IndexOf(0, sy);
        std::uint8_t* target =
            sheet + (static_cast<std::size_t>(ty) * static_cast<std::size_t>(size.x)) * kPixel;
        if (right > left) {
            std::uint8_t* inside = target + static_cast<std::size_t>(x + left) * kPixel;
            std::memcpy(inside, source + static_cast<std::size_t>(left) * kPixel,
                        static_cast<std::size_t>(right - left) * kPixel);
            if (sy != row) {
                for (int column = left; column < right; ++column) {
                    inside[static_cast<std::size_t>(column - left) * kPixel + 3] = 0;
                }
            }
        }
        // The gap at each end of the row.
        const auto edge = [&](int column) {
            const int tx = x + column;
            if (tx >= 0 && tx < size.x) {
                std::uint8_t* pixel = target + static_cast<std::size_t>(tx) * kPixel;
                const int sx = std::clamp(column, 0, from.width - 1);
                std::memcpy(pixel, source + static_cast<std::size_t>(sx) * kPixel, kPixel);
                pixel[3] = 0;
            }
        };
        for (int column = -gap; column < 0; ++column) {
            edge(column);
        }
        for (int column = from.width; column < from.width + gap; ++column) {
            edge(column);
        }
    }
}

} // namespace

SpriteSheet SpriteSheet::Pack(const std::vector<const ImageRecipe*>& sprites, unsigned threads) {
    std::vector<const ImageRecipe*> order = sprites;
    std::stable_sort(order.begin(), order.end(),
                     [](const ImageRecipe* a, const ImageRecipe* b) { return a->height > b->height; });
    SpriteSheet sheet;
    // Shelves: each row as tall as its first (tallest) sprite.
    int x = kGap;
    int y = kGap;
    int rowHeight = 0;
    for (const ImageRecipe* recipe : order) {
        if (x + recipe->width + kGap > kWidth && x > kGap) {
            x = kGap;
            y += rowHeight + kGap * 2;
            rowHeight = 0;
        }
        sheet.places_[recipe->name] = {.x = x,
                                       .y = y,
                                       .width = recipe->width,
                                       .height = recipe->height,
                                       .slice = recipe->slice,
                                       .margin = recipe->margin};
        x += recipe->width + kGap * 2;
        rowHeight = std::max(rowHeight, recipe->height);
    }
    sheet.image_.width = kWidth;
    sheet.image_.height = std::max(y + rowHeight + kGap, 1);
    const glm::ivec2 size{sheet.image_.width, sheet.image_.height};
    const std::size_t bytes = sheet.image_.IndexOf(0, size.y);
    // Clear, then copied in whole: a vector filled byte by byte costs a call a byte in a build made for
    // size.
    const auto pixels = std::make_unique<std::uint8_t[]>(bytes);
    // Each sprite into its own place, so the sheet is the same however many threads paint it.
    ParallelWork::ForEach(order.size(), threads, [&](std::size_t i) {
        const SpritePlace& place = sheet.places_.at(order[i]->name);
        Place(pixels.get(), size, ImagePainter::Paint(*order[i]), place.x, place.y);
    });
    sheet.image_.pixels.assign(pixels.get(), pixels.get() + bytes);
    return sheet;
}

const SpritePlace* SpriteSheet::Find(std::string_view name) const {
    const auto found = places_.find(name);
    return found == places_.end() ? nullptr : &found->second;
}

} // namespace device::images
