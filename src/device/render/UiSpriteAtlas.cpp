/*
 * Uploads a sprite sheet as one mipmapped texture and turns each picture's pixel place into
 * texture coordinates, stored by name. All of it happens in the constructor and the table does not
 * change afterwards, so the pointers Find returns stay valid as long as the atlas lives.
 */
#include "device/render/UiSpriteAtlas.h"

#include <GLES3/gl3.h>

namespace device::render {

UiSpriteAtlas::UiSpriteAtlas(const images::SpriteSheet& sheet) : texture_(gl::GlKind::Texture) {
    const RgbaImage& image = sheet.Image();
    glBindTexture(GL_TEXTURE_2D, texture_.Name());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.pixels.data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // Must follow the upload of level 0, which it shrinks; the mipmap filter below needs the full
    // chain.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    const auto w = static_cast<float>(image.width);
    const auto h = static_cast<float>(image.height);
    // On a 256 by 128 sheet, a 64 by 32 picture at (64, 32) gets uvAtMin (0.25, 0.5) and uvAtMax
    // (0.5, 0.25).
    for (const auto& [name, place] : sheet.Places()) {
        // Row 0 of the sheet is texture row 0: the picture's bottom edge is its last row.
        sprites_[name] = {
            .texture = texture_.Name(),
            .uvAtMin = {static_cast<float>(place.x) / w, static_cast<float>(place.y + place.height) / h},
            .uvAtMax = {static_cast<float>(place.x + place.width) / w, static_cast<float>(place.y) / h},
            .width = place.width,
            .height = place.height,
            .slice = place.slice,
            .margin = place.margin};
    }
}

const UiSprite* UiSpriteAtlas::Find(std::string_view name) const {
    const auto found = sprites_.find(name);
    return found == sprites_.end() ? nullptr : &found->second;
}

} // namespace device::render
