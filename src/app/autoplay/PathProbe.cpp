/*
 * Finds the path parameter nearest to a world point by scanning cached local samples, each carried
 * into the world by the object's current matrix. PointAt goes the other way, from parameter to
 * world point, without the cache.
 */
#include "app/autoplay/PathProbe.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/PathComponent.h"

#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>
#include <limits>

namespace app {

glm::vec3 PathProbe::PointAt(const platform::PathComponent& path, float p) {
    return path.GetGameObject().GetTransform().TransformPoint(path.LocalPositionAt(path.WrapParameter(p)));
}

void PathProbe::Sample(const platform::PathComponent& path) {
    // The transform is not part of the key: samples are local, so a moved object needs no
    // resampling. The empty test forces the first sampling even if the default fields match.
    if (!local_.empty() && waypoints_ == path.waypoints && loop_ == path.loop &&
        presampled_ == path.presampled && sampleCount_ == path.sampleCount) {
        return;
    }
    waypoints_ = path.waypoints;
    loop_ = path.loop;
    presampled_ = path.presampled;
    sampleCount_ = path.sampleCount;
    // One extra sample covers both ends: i = 0 gives 0, 100 gives 0.25, 400 gives 1.
    local_.resize(kSamples + 1);
    for (int i = 0; i <= kSamples; ++i) {
        const float p = static_cast<float>(i) / kSamples;
        local_[static_cast<std::size_t>(i)] = path.LocalPositionAt(path.WrapParameter(p));
    }
}

float PathProbe::Nearest(const platform::PathComponent& path, glm::vec3 world) {
    Sample(path);
    // The product TransformPoint makes, with the matrix made once for all the samples.
    const glm::mat4 toWorld = path.GetGameObject().GetTransform().LocalToWorldMatrix();
    float best = 0.0f;
    float smallest = std::numeric_limits<float>::max();
    for (int i = 0; i <= kSamples; ++i) {
        const glm::vec3 point(toWorld * glm::vec4(local_[static_cast<std::size_t>(i)], 1.0f));
        const float d = glm::distance(point, world);
        // Strictly less, so on a tie the lower parameter wins.
        if (d < smallest) {
            smallest = d;
            best = static_cast<float>(i) / kSamples;
        }
    }
    return best;
}

} // namespace app
