/*
 * Ties the parts of the UI pass together: loads the font atlas and uploads it as a texture, makes
 * the batch renderer, and for each frame has the builder fill `list_` and the batches draw it. The
 * builder holds raw pointers to the atlas and the sprite source, both owned here, so they must
 * stay in place while it is used.
 */
#include "device/render/UiRenderer.h"

#include "device/text/UiFontAtlas.h"
#include "platform/core/Log.h"

#include <GLES3/gl3.h>

namespace device::render {

std::unique_ptr<UiRenderer> UiRenderer::Create(const std::string& fontPath, const std::string& atlasPath,
                                               std::string& error) {
    // Kept apart from `error`, so a missing font ends in a warning and not in a failed Create.
    std::string fontError;
    std::optional<FontAtlas> atlas = UiFontAtlas::Load(fontPath, atlasPath, fontError);
    if (!atlas) {
        platform::Log::Warning("UI: " + fontError + "; labels draw as placeholders");
    }
    // A GL_R8 texel reads as its byte over 255, so the edge value is scaled alike: 128 becomes
    // about 0.502.
    const float glyphEdge = static_cast<float>(atlas ? atlas->OnEdge() : FontAtlasSettings{}.onEdge) / 255.0f;
    auto batches = UiBatchRenderer::Create(glyphEdge, error);
    if (!batches) {
        return nullptr;
    }
    return std::make_unique<UiRenderer>(Token{}, std::move(atlas), std::move(batches));
}

// Members initialise in declaration order: `atlas_` and its texture come before `builder_`, which
// takes a pointer into the one and the name of the other.
UiRenderer::UiRenderer(Token /*token*/, std::optional<FontAtlas> atlas,
                       std::unique_ptr<UiBatchRenderer> batches)
    : atlas_(std::move(atlas)), atlasTexture_(atlas_ ? UploadAtlas(*atlas_) : gl::GlObject{}),
      batches_(std::move(batches)), builder_(atlas_ ? &*atlas_ : nullptr, atlasTexture_.Name()) {}

void UiRenderer::SetSprites(std::unique_ptr<UiSpriteSource> sprites) {
    sprites_ = std::move(sprites);
    builder_.SetSprites(sprites_.get());
}

void UiRenderer::Draw(platform::Scene& scene, const RenderTarget& target, FrameStats& stats) {
    builder_.Build(scene, list_);
    batches_->Draw(list_, target, stats);
}

gl::GlObject UiRenderer::UploadAtlas(const FontAtlas& atlas) {
    gl::GlObject texture(gl::GlKind::Texture);
    glBindTexture(GL_TEXTURE_2D, texture.Name());
    // Rows are one byte a texel with no padding; the default alignment of 4 would misread widths
    // that are not multiples of four.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Row 0 of the image is texture row 0, so the atlas's own coordinates (from its top) sample it as is.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas.Width(), atlas.Height(), 0, GL_RED, GL_UNSIGNED_BYTE,
                 atlas.Pixels().data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // No mipmaps are uploaded, and a mipmap filter would leave the texture incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    return texture;
}

} // namespace device::render
