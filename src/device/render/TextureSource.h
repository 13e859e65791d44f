// TextureSource: where the renderer's textures come from, by resource name. The renderer asks once per
// name; a source that has no such texture answers nothing and the surface draws in its plain colour.
#pragma once

#include "device/RgbaImage.h"

#include <optional>
#include <string_view>

namespace device::render {

class TextureSource {
public:
    virtual ~TextureSource() = default;
    // The texture's pixels as a screen shows them (sRGB-encoded), or nothing for a name it lacks.
    virtual std::optional<RgbaImage> Make(std::string_view name) = 0;
};

} // namespace device::render
