// ImagePainter: paints an ImageRecipe into pixels on the CPU, its shapes in order, each edge smoothed
// over a pixel by its distance field.
//
// Colours are composed as a screen shows them. Clear pixels take the colour of the painted pixels
// nearest them (with no coverage), so a picture sampled between texels or shrunk into its mipmaps keeps
// no dark fringe round its edges.
#pragma once

#include "device/RgbaImage.h"
#include "device/images/ImageRecipe.h"

namespace device::images {

class ImagePainter {
public:
    static RgbaImage Paint(const ImageRecipe& recipe);
};

} // namespace device::images
