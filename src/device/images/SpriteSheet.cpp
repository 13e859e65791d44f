#include "device/images/SpriteSheet.h"

#include "device/ParallelWork.h"
#include "device/images/ImagePainter.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace device::images {
namespace {

// Copies `from` into `sheet` at (x, y) and repeats its edge colours, clear, into the gap round it.
void Place(RgbaImage& sheet, const RgbaImage& from, int x, int y) {
    const int gap = SpriteSheet::kGap;
    for (int row = -gap; row < from.height + gap; ++row) {
        const int sy = std::clamp(row, 0, from.height - 1);
        const int ty = y + row;
        if (ty < 0 || ty >= sheet.height) {
            continue;
        }
        for (int column = -gap; column < from.width + gap; ++column) {
            const int sx = std::clamp(column, 0, from.width - 1);
            const int tx = x + column;
            if (tx < 0 || tx >= sheet.width) {
                continue;
            }
            std::uint8_t* target = &sheet.pixels[sheet.IndexOf(tx, ty)];
            std::memcpy(target, &from.pixels[from.IndexOf(sx, sy)], RgbaImage::kChannels);
            if (sx != column || sy != row) {
                target[3] = 0;
            }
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
    sheet.image_.pixels.assign(sheet.image_.IndexOf(0, sheet.image_.height), 0);
    // Each sprite into its own place, so the sheet is the same however many threads paint it.
    ParallelWork::ForEach(order.size(), threads, [&](std::size_t i) {
        const SpritePlace& place = sheet.places_.at(order[i]->name);
        Place(sheet.image_, ImagePainter::Paint(*order[i]), place.x, place.y);
    });
    return sheet;
}

const SpritePlace* SpriteSheet::Find(std::string_view name) const {
    const auto found = places_.find(name);
    return found == places_.end() ? nullptr : &found->second;
}

} // namespace device::images
