// ParticlePass: draws every live particle of the frame in one instanced call, as small camera-facing
// rounded cards that spin and fade (RenderList's sprites). Depth tested against the scene but not
// written, so particles never hide each other.
#pragma once

#include "device/gl/GlObject.h"
#include "device/gl/GlProgram.h"
#include "device/render/FrameStats.h"
#include "device/render/RenderList.h"

#include <memory>
#include <string>

namespace device::render {

class ParticlePass {
public:
    // Null with `error` set when the program does not build.
    static std::unique_ptr<ParticlePass> Create(std::string& error);
    explicit ParticlePass(std::unique_ptr<gl::GlProgram> program);

    // Uploads the frame's sprites; once a frame.
    void Prepare(const RenderList& list);
    void Draw(const CameraView& camera, FrameStats& stats);

private:
    std::unique_ptr<gl::GlProgram> program_;
    gl::GlObject vertexArray_;
    gl::GlObject buffer_;
    std::size_t capacity_ = 0;
    int count_ = 0;
};

} // namespace device::render
