// ParticlePass: draws the live particles a camera sees in one instanced call per run of layers it sees
// (one call when it sees them all), as small camera-facing cards that spin and fade (RenderList's
// sprites), each with its effect's shape drawn on it by the fragment shader. Depth tested against the
// scene but not written, so particles never hide each other.
#pragma once

#include "device/gl/GlObject.h"
#include "device/gl/GlProgram.h"
#include "device/render/FrameStats.h"
#include "device/render/RenderList.h"

#include <memory>
#include <string>
#include <vector>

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
    // Points the sprite attributes at the `first` sprite of the buffer.
    void PointAt(int first);
    void DrawSprites(int first, int count, FrameStats& stats);

    std::unique_ptr<gl::GlProgram> program_;
    gl::GlObject vertexArray_;
    gl::GlObject buffer_;
    std::size_t capacity_ = 0;
    int count_ = 0;
    std::vector<ParticleRun> runs_;
};

} // namespace device::render
