// ImageText: writes a line of text into an RgbaImage on the CPU, with the game's font atlas, for labels
// on pictures the program composes itself (the contact sheet), where no GL frame draws.
#pragma once

#include "device/RgbaImage.h"
#include <glm/vec3.hpp>

#include <glm/vec2.hpp>
#include <string_view>

namespace device {
class FontAtlas;
}

namespace app {

class ImageText {
public:
    // `text` centred in the box from `topLeft` (image pixels, y down) of `size`, `fontSize` pixels to the
    // em, blended over what is there in `colour` (bytes as the image stores them).
    static void Write(device::RgbaImage& image, const device::FontAtlas& atlas, std::string_view text,
                      float fontSize, glm::vec2 topLeft, glm::vec2 size, glm::u8vec3 colour);
};

} // namespace app
