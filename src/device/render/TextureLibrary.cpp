/*
 * Makes a GL texture the first time a name is asked for and answers later requests from a map.
 * Names that gave no texture are remembered too, so the source is asked once per name until
 * SetSource replaces it.
 */
#include "device/render/TextureLibrary.h"

#include <GLES3/gl3.h>

namespace device::render {
namespace {

gl::GlObject Upload(const RgbaImage& image) {
    gl::GlObject texture(gl::GlKind::Texture);
    glBindTexture(GL_TEXTURE_2D, texture.Name());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_SRGB8_ALPHA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.pixels.data());
    // The minifying filter reads mipmaps, and without a full chain the texture would be incomplete
    // and sample as black.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glBindTexture(GL_TEXTURE_2D, 0);
    return texture;
}

} // namespace

TextureLibrary::TextureLibrary(std::unique_ptr<TextureSource> source) : source_(std::move(source)) {}

void TextureLibrary::SetSource(std::unique_ptr<TextureSource> source) {
    source_ = std::move(source);
    // Drops the remembered failures as well, so the new source gets asked for those names.
    textures_.clear();
}

unsigned TextureLibrary::Find(const std::string& name, std::string_view objectName) {
    auto found = textures_.find(name);
    if (found == textures_.end()) {
        gl::GlObject texture;
        if (source_) {
            // The pixel count must match the dimensions exactly, since glTexImage2D would read
            // past the end of a shorter buffer.
            if (const auto image = source_->Make(name);
                image && image->width > 0 && image->height > 0 &&
                image->pixels.size() == image->IndexOf(0, image->height)) {
                texture = Upload(*image);
            }
        }
        found = textures_.emplace(name, std::move(texture)).first;
    }
    if (!found->second) {
        warnings_.Warn(name, objectName);
    }
    return found->second.Name();
}

} // namespace device::render
