// UiBatchRenderer: the GPU half of the UI: one program, one vertex buffer refilled each frame, and one
// draw call per run of quads that share a texture (UiDrawList).
//
// The program picks what a quad shows from its vertices' mode: a flat colour, a rounded rectangle whose
// edge is a distance to its outline, a glyph thresholded from the font's distance field, or a sprite's
// texels. Edges are smoothed over one pixel by screen-space derivatives, so a glyph or a corner is as
// sharp at 12 px as at 120 px, in a screen-space canvas or a world-space one.
//
// Blending is premultiplied alpha in display colour, over the 3D view, into a plain RGBA8 target
// (RenderTarget.h), so the bytes stored are the colours the scene asked for.
#pragma once

#include "device/gl/GlObject.h"
#include "device/gl/GlProgram.h"
#include "device/render/FrameStats.h"
#include "device/render/RenderTarget.h"
#include "device/render/UiDrawList.h"

#include <memory>
#include <string>
#include <vector>

namespace device::render {

class UiBatchRenderer {
    struct Token {
        explicit Token() = default;
    };

public:
    // Null with `error` set when the program does not build. Needs a current context. Glyph quads read
    // the distance field's edge at `glyphEdge` (0..1).
    static std::unique_ptr<UiBatchRenderer> Create(float glyphEdge, std::string& error);

    UiBatchRenderer(Token token, std::unique_ptr<gl::GlProgram> program, float glyphEdge);

    // Draws `list` into `target` and adds its draw calls and triangles to `stats`.
    void Draw(const UiDrawList& list, const RenderTarget& target, FrameStats& stats);

private:
    void Upload(const UiDrawList& list);
    void GrowIndices(int quads);

    std::unique_ptr<gl::GlProgram> program_;
    gl::GlObject vertexArray_;
    gl::GlObject vertices_;
    gl::GlObject indices_;
    std::vector<unsigned> indexData_;
    int indexQuads_ = 0;
    int textureUniform_ = -1;
    int spritesUniform_ = -1;
    int edgeUniform_ = -1;
    float glyphEdge_;
};

} // namespace device::render
