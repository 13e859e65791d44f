/*
 * Stores a line's points and derives its world-space points, length and texture coordinates from
 * them. Length and coordinates are both measured on the world points, so the object's transform
 * counts when the points are local.
 */
#include "platform/render/LineRenderer.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"

#include <glm/geometric.hpp>

namespace platform {

void LineRenderer::Describe(TypeBuilder<LineRenderer>& type) {
    type.Field<&LineRenderer::positions>("positions")
        .Field<&LineRenderer::useWorldSpace>("useWorldSpace")
        .Field<&LineRenderer::width>("width")
        .Field<&LineRenderer::color>("color")
        .Field<&LineRenderer::texture>("texture")
        .Field<&LineRenderer::textureScale>("textureScale");
}

void LineRenderer::SetPositionCount(int count) {
    // A negative count cast straight to size_t would become a huge size.
    positions.resize(static_cast<std::size_t>(count > 0 ? count : 0), glm::vec3(0.0f));
}

void LineRenderer::WarnOutside(int index) const {
    // Once per index: a caller in a per-frame loop would otherwise repeat the line every frame.
    if (warnedIndices_.insert(index).second) {
        // Indices are never forgotten here, so one that has warned stays silent even if the line
        // later grows and shrinks past it again.
        Log::Warning("LineRenderer on " + GetGameObject().Name() + ": position " + std::to_string(index) +
                     " does not exist (the line has " + std::to_string(PositionCount()) + ").");
    }
}

void LineRenderer::SetPosition(int index, glm::vec3 position) {
    if (!InRange(index)) {
        WarnOutside(index);
        return;
    }
    positions[static_cast<std::size_t>(index)] = position;
}

glm::vec3 LineRenderer::GetPosition(int index) const {
    if (!InRange(index)) {
        WarnOutside(index);
        return glm::vec3(0.0f);
    }
    return positions[static_cast<std::size_t>(index)];
}

std::vector<glm::vec3> LineRenderer::WorldPositions() const {
    if (useWorldSpace) {
        return positions;
    }
    std::vector<glm::vec3> world;
    world.reserve(positions.size());
    const Transform& transform = GetTransform();
    for (const glm::vec3& local : positions) {
        world.push_back(transform.TransformPoint(local));
    }
    return world;
}

float LineRenderer::WorldLength() const {
    const std::vector<glm::vec3> world = WorldPositions();
    float length = 0.0f;
    // Starts at the second point, so a line of no points or one has length 0.
    for (std::size_t i = 1; i < world.size(); ++i) {
        length += glm::distance(world[i - 1], world[i]);
    }
    return length;
}

std::vector<float> LineRenderer::TextureCoordinates() const {
    const std::vector<glm::vec3> world = WorldPositions();
    std::vector<float> u(world.size(), 0.0f);
    float travelled = 0.0f;
    for (std::size_t i = 1; i < world.size(); ++i) {
        travelled += glm::distance(world[i - 1], world[i]);
        u[i] = travelled;
    }
    // Without length there is nothing to divide by: coinciding points would give 0 / 0.
    if (travelled <= 0.0f) {
        return std::vector<float>(world.size(), 0.0f);
    }
    // Points at distances 0, 1 and 4 with textureScale.x 2 get 0, 0.5 and 2.
    for (float& coordinate : u) {
        coordinate = coordinate / travelled * textureScale.x;
    }
    return u;
}

} // namespace platform
