// UiSpriteAtlas: the UI's sprites on the GPU, one texture holding a SpriteSheet, found by name.
//
// The sheet's pixels are display colours with straight alpha, as the UI's own colours are, so they are
// uploaded as they are (no sRGB decoding) and mipmapped for world-space canvases seen from afar. Needs a
// current context.
#pragma once

#include "device/gl/GlObject.h"
#include "device/images/SpriteSheet.h"
#include "device/render/UiSpriteSource.h"

#include <map>
#include <string>

namespace device::render {

class UiSpriteAtlas : public UiSpriteSource {
public:
    explicit UiSpriteAtlas(const images::SpriteSheet& sheet);

    const UiSprite* Find(std::string_view name) const override;
    unsigned Texture() const { return texture_.Name(); }

private:
    gl::GlObject texture_;
    std::map<std::string, UiSprite, std::less<>> sprites_;
};

} // namespace device::render
