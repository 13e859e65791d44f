// ImageLibrary: every picture of the image files in a folder (assets/images/*.json), by name.
//
// Only recipes: nothing is painted until a texture source or the sprite sheet asks. A name may be
// defined once across all files.
#pragma once

#include "device/images/ImageRecipe.h"
#include "platform/data/Palette.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace device::images {

class ImageLibrary {
public:
    // Every *.json file in `folder`, in name order. Throws platform::SceneFileError with one clear
    // message for a broken file, a name defined twice, or a folder that can not be read.
    static ImageLibrary Load(const std::string& folder, const platform::Palette& palette);
    // The palette at `palettePath`, then the folder.
    static ImageLibrary Load(const std::string& folder, const std::string& palettePath);

    // Throws platform::SceneFileError when `recipe`'s name is taken.
    void Add(ImageRecipe recipe);

    const ImageRecipe* Find(std::string_view name) const;
    // Every texture or every sprite, in name order.
    std::vector<const ImageRecipe*> Textures() const;
    std::vector<const ImageRecipe*> Sprites() const;

private:
    std::map<std::string, ImageRecipe, std::less<>> recipes_;
};

} // namespace device::images
