// RenderList: one frame of the 3D view as plain data, gathered from the scene by RenderListBuilder and
// drawn by SceneRenderer. It points at the scene's strings and components, so it lives for one frame.
//
// Colours are display colours as authored; the GPU passes decode them. The vectors keep their room from
// frame to frame.
#pragma once

#include <cstddef>
#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <vector>

namespace platform {
class GameObject;
class SkinnedMesh;
} // namespace platform

namespace device::render {

struct CameraView {
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::vec3 position{0.0f};
    glm::vec3 forward{0.0f, 0.0f, 1.0f};
    glm::vec4 background{0.0f};
    // Clears colour to its background (else depth only, keeping what the cameras before it drew).
    bool clearsColour = true;
    // Bit n set: draws what lies on layer n.
    unsigned cullingMask = ~0U;

    bool Sees(int layer) const {
        return layer >= 0 && layer <= 31 && ((cullingMask >> static_cast<unsigned>(layer)) & 1U) != 0;
    }
};

struct MeshDraw {
    const std::string* mesh = nullptr;
    // Empty for plain colour.
    const std::string* texture = nullptr;
    const platform::GameObject* object = nullptr;
    int layer = 0;
    glm::mat4 world{1.0f};
    glm::vec4 colour{1.0f};
    glm::vec2 textureOffset{0.0f};
    // The blend-shape weights' owner, for skinned meshes.
    const platform::SkinnedMesh* skin = nullptr;
};

struct LineDraw {
    std::vector<glm::vec3> points;
    // Texture u at each point.
    std::vector<float> u;
    float width = 0.1f;
    glm::vec4 colour{1.0f};
    const std::string* texture = nullptr;
    glm::vec2 textureScale{1.0f};
    const platform::GameObject* object = nullptr;
    int layer = 0;
};

// A camera-facing card of one particle, its shape drawn on it.
struct ParticleSprite {
    glm::vec3 position{0.0f};
    float size = 0.0f;
    glm::vec4 colour{1.0f};
    // Turn about the view direction, in radians.
    float spin = 0.0f;
    // The effect's shape, as the number of platform::ParticleEffect::Shape.
    float shape = 0.0f;
    // Turn about the card's own long axis, in radians: a confetti strip shows its edge at a quarter turn.
    float tumble = 0.0f;
    // Sideways on screen, in world units.
    float drift = 0.0f;
};

// Consecutive particles of one layer.
struct ParticleRun {
    int layer = 0;
    int first = 0;
    int count = 0;
};

struct RenderList {
    // In drawing order; only those whose picture can show (none before the last one that clears colour).
    std::vector<CameraView> cameras;
    std::vector<MeshDraw> meshes;
    std::vector<LineDraw> lines;
    int lineCount = 0;
    // Grouped by layer, in runs.
    std::vector<ParticleSprite> particles;
    std::vector<ParticleRun> particleRuns;
    // 0 when the view is not blurred, up to 3.
    float blurStrength = 0.0f;
    // How many of the cameras (from the first) draw the picture the blur softens; those after it draw
    // sharp over the blurred picture.
    std::size_t blurredCameras = 0;
};

} // namespace device::render
