// UiRenderer: the UI part of a frame, drawn over the 3D view: every enabled canvas in sorting order,
// its images, buttons, sliders, input fields and labels, batched into few draw calls.
//
// UiDrawListBuilder walks the scene into quads on the CPU (the order, the rectangles, the tints);
// UiBatchRenderer draws them with one program and one draw call per texture change. Labels sample the
// UI font's distance-field atlas; pictures come from a UiSpriteSource, and a picture it does not know
// draws as a rounded placeholder in the image's colour, with one warning per name.
#pragma once

#include "device/gl/GlObject.h"
#include "device/render/FrameStats.h"
#include "device/render/RenderTarget.h"
#include "device/render/UiBatchRenderer.h"
#include "device/render/UiDrawList.h"
#include "device/render/UiDrawListBuilder.h"
#include "device/render/UiSpriteSource.h"
#include "device/text/FontAtlas.h"

#include <memory>
#include <optional>
#include <string>

namespace platform {
class Scene;
}

namespace device::render {

class UiRenderer {
    struct Token {
        explicit Token() = default;
    };

public:
    // Null with `error` set when the GPU programs can not be made. Labels use the atlas the build baked
    // in `atlasPath`, else the one baked from `fontPath` (UiFontAtlas). Neither is an error: one warning
    // each, and labels draw as placeholders. Needs a current context.
    static std::unique_ptr<UiRenderer> Create(const std::string& fontPath, const std::string& atlasPath,
                                              std::string& error);

    UiRenderer(Token token, std::optional<FontAtlas> atlas, std::unique_ptr<UiBatchRenderer> batches);
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;
    UiRenderer(UiRenderer&&) = delete;
    UiRenderer& operator=(UiRenderer&&) = delete;
    ~UiRenderer() = default;

    // Where images find their pictures from now on; null for none.
    void SetSprites(std::unique_ptr<UiSpriteSource> sprites);

    void Draw(platform::Scene& scene, const RenderTarget& target, FrameStats& stats);
    // The quads of the last frame drawn, for tests and benchmarks.
    const UiDrawList& LastDrawList() const { return list_; }

private:
    static gl::GlObject UploadAtlas(const FontAtlas& atlas);

    std::optional<FontAtlas> atlas_;
    gl::GlObject atlasTexture_;
    std::unique_ptr<UiBatchRenderer> batches_;
    std::unique_ptr<UiSpriteSource> sprites_;
    UiDrawListBuilder builder_;
    UiDrawList list_;
};

} // namespace device::render
