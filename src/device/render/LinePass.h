// LinePass: draws the frame's lines as flat ribbons turned toward the camera, one triangle strip a line,
// their texture running along them (u as the line gives it, v across from 0 to textureScale.y). Lines
// are unlit: a tape or a guide reads in its own colour from any side.
#pragma once

#include "device/gl/GlObject.h"
#include "device/gl/GlProgram.h"
#include "device/render/FrameStats.h"
#include "device/render/RenderList.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

namespace device::render {

class TextureLibrary;

class LinePass {
public:
    // Null with `error` set when the program does not build.
    static std::unique_ptr<LinePass> Create(std::string& error);
    explicit LinePass(std::unique_ptr<gl::GlProgram> program);

    // The lines as `camera` sees them into the bound framebuffer, depth tested.
    void Draw(const RenderList& list, const CameraView& camera, TextureLibrary& textures, FrameStats& stats);

private:
    struct Vertex {
        glm::vec3 position;
        glm::vec2 uv;
    };

    // Two vertices a point, either side of the line across the view.
    void AddRibbon(const LineDraw& line, glm::vec3 eye);

    std::unique_ptr<gl::GlProgram> program_;
    gl::GlObject vertexArray_;
    gl::GlObject buffer_;
    std::size_t capacity_ = 0;
    std::vector<Vertex> vertices_;
};

} // namespace device::render
