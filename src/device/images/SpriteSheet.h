// SpriteSheet: the UI's sprites painted and packed side by side into one picture, so the UI draws them
// all from one texture.
//
// Rows of sprites, tallest first, each sprite kept `kGap` pixels from its neighbours; the gap repeats
// the sprite's edge colours with no coverage, so shrunk copies of the sheet (mipmaps) do not bleed one
// sprite into the next.
#pragma once

#include "device/RgbaImage.h"
#include "device/images/ImageRecipe.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace device::images {

struct SpritePlace {
    // The sprite's pixels in the sheet, from its top-left corner.
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int slice = 0;
    int margin = 0;
};

class SpriteSheet {
public:
    static constexpr int kGap = 4;
    static constexpr int kWidth = 2048;
    static constexpr unsigned kThreads = 8;

    // Painted on up to `threads` threads (a browser has one); the sheet is the same however many.
    static SpriteSheet Pack(const std::vector<const ImageRecipe*>& sprites, unsigned threads = kThreads);

    const RgbaImage& Image() const { return image_; }
    const SpritePlace* Find(std::string_view name) const;
    const std::map<std::string, SpritePlace, std::less<>>& Places() const { return places_; }

private:
    RgbaImage image_;
    std::map<std::string, SpritePlace, std::less<>> places_;
};

} // namespace device::images
