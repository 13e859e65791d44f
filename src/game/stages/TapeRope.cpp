/*
 * Joins two transforms with a two-point line and fits its texture repeats to their distance.
 */
#include "game/stages/TapeRope.h"

#include "platform/render/LineRenderer.h"

#include <glm/geometric.hpp>

void TapeRope::Lay() {
    platform::LineRenderer* line = GetComponent<platform::LineRenderer>();
    if (line == nullptr || !reel || !handle) {
        return;
    }
    const glm::vec3 from = reel->Position();
    const glm::vec3 to = handle->Position();
    const platform::Transform& own = GetTransform();
    line->SetPositionCount(2);
    line->SetPosition(0, line->useWorldSpace ? from : own.InverseTransformPoint(from));
    line->SetPosition(1, line->useWorldSpace ? to : own.InverseTransformPoint(to));
    // The length is taken between the world points, so this object's scale does not alter the
    // repeats: at 8/9 per unit, a tape of 4.5 units gets 4.
    line->textureScale.x = glm::distance(from, to) * repeatsPerUnit;
}

void TapeRope::Describe(platform::TypeBuilder<TapeRope>& type) {
    type.Field<&TapeRope::reel>("reel").Field<&TapeRope::handle>("handle").Field<&TapeRope::repeatsPerUnit>(
        "repeatsPerUnit");
}
