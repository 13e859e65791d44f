// ImageTextureSource: the renderer's textures painted from the image library's texture recipes, each
// when the renderer first asks for it.
#pragma once

#include "device/images/ImageLibrary.h"
#include "device/render/TextureSource.h"

#include <map>
#include <string>

namespace device::images {

class ImageTextureSource : public render::TextureSource {
public:
    explicit ImageTextureSource(const ImageLibrary& library);

    std::optional<RgbaImage> Make(std::string_view name) override;

private:
    std::map<std::string, ImageRecipe, std::less<>> recipes_;
};

} // namespace device::images
