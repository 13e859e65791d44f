// ContactSheet: the pictures of an order's stages side by side on one sheet, each at half size with its
// stage's name written under it in the game's font.
#pragma once

#include "app/pictures/StagePictures.h"
#include "device/RgbaImage.h"

#include <vector>

namespace device {
class FontAtlas;
}

namespace app {

class ContactSheet {
public:
    static constexpr int kMargin = 16;
    static constexpr int kLabelHeight = 48;
    static constexpr float kLabelSize = 28.0f;

    // One row of tiles on the shop's cream; without an atlas (no font) the labels are left out. An empty
    // sheet (one margin square) when there are no pictures.
    static device::RgbaImage Compose(const std::vector<StagePicture>& pictures,
                                     const device::FontAtlas* atlas);
};

} // namespace app
