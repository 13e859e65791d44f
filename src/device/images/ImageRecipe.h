// ImageRecipe: how to draw one named picture: its size and its shapes, painted in order over a clear
// picture.
#pragma once

#include "device/images/ImageShape.h"

#include <string>
#include <vector>

namespace device::images {

struct ImageRecipe {
    std::string name;
    // Where it was read from, for messages.
    std::string file;
    int width = 0;
    int height = 0;
    // A UI sprite (packed into the UI's atlas) rather than a texture that repeats on meshes and lines.
    bool sprite = false;
    // Sprites: pixels at each edge that keep their size when the sprite is stretched (nine-slice).
    int slice = 0;
    // Sprites: pixels at each edge drawn outside the image's rectangle (room for a soft shadow).
    int margin = 0;
    std::vector<ImageShape> shapes;
};

} // namespace device::images
