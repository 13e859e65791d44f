// TextureLibrary: the GPU textures drawn by resource name, made once from a TextureSource and shared.
//
// A name the source lacks draws as plain colour, with one warning per texture name and object. Textures
// repeat and are mipmapped; their colours are decoded from sRGB as they are sampled. Needs a current
// context.
#pragma once

#include "device/gl/GlObject.h"
#include "device/render/MissingAssetWarnings.h"
#include "device/render/TextureSource.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace device::render {

class TextureLibrary {
public:
    // With no source every texture is missing.
    explicit TextureLibrary(std::unique_ptr<TextureSource> source = nullptr);

    // Textures from `source` from now on; names it was asked for before are asked again.
    void SetSource(std::unique_ptr<TextureSource> source);
    // The GL texture for `name` as the object `objectName` draws it; 0 for none (plain colour).
    unsigned Find(const std::string& name, std::string_view objectName);

private:
    std::unique_ptr<TextureSource> source_;
    // Every name asked for; an empty object for one the source lacks.
    std::map<std::string, gl::GlObject, std::less<>> textures_;
    MissingAssetWarnings warnings_{"texture", "drawing its plain colour",
                                   MissingAssetWarnings::Once::PerNameAndObject};
};

} // namespace device::render
