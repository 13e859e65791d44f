#include "app/autoplay/PathProbe.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/PathComponent.h"

#include <glm/geometric.hpp>
#include <limits>

namespace app {

glm::vec3 PathProbe::PointAt(const platform::PathComponent& path, float p) {
    return path.GetGameObject().GetTransform().TransformPoint(path.LocalPositionAt(path.WrapParameter(p)));
}

float PathProbe::Nearest(const platform::PathComponent& path, glm::vec3 world) {
    float best = 0.0f;
    float smallest = std::numeric_limits<float>::max();
    for (int i = 0; i <= kSamples; ++i) {
        const float p = static_cast<float>(i) / kSamples;
        const float d = glm::distance(PointAt(path, p), world);
        if (d < smallest) {
            smallest = d;
            best = p;
        }
    }
    return best;
}

} // namespace app
