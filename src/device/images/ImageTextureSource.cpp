/*
 * Copies each listed recipe under its name, the first winning where a name repeats, and paints
 * afresh on every request; an unknown name gives no image.
 */
#include "device/images/ImageTextureSource.h"

#include "device/images/ImagePainter.h"

namespace device::images {

ImageTextureSource::ImageTextureSource(const ImageLibrary& library) {
    for (const ImageRecipe* recipe : library.Textures()) {
        recipes_.emplace(recipe->name, *recipe);
    }
}

std::optional<RgbaImage> ImageTextureSource::Make(std::string_view name) {
    const auto found = recipes_.find(name);
    if (found == recipes_.end()) {
        return std::nullopt;
    }
    return ImagePainter::Paint(found->second);
}

} // namespace device::images
