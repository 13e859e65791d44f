// LineRenderer: a textured line through a list of points, such as the measuring tape's rope.
//
// Only data for the device's renderer: the points (world points, or local to this object), the width,
// the colour and the texture. The texture runs along the line: its u coordinate goes from 0 at the first
// point to textureScale.x at the last, in proportion to the distance travelled, so raising
// textureScale.x while the line stretches keeps the printed marks at their spacing.
#pragma once

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/data/TypeBuilder.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <set>
#include <string>
#include <vector>

namespace platform {

class LineRenderer : public Component {
public:
    std::vector<glm::vec3> positions;
    // The positions are world points; when false they are local to this object's transform.
    bool useWorldSpace = true;
    // Across the line, in world units.
    float width = 0.1f;
    Color color = colors::kWhite;
    // The texture's resource name; empty draws plain colour.
    std::string texture;
    // Repeats of the texture: x along the whole line, y across it.
    glm::vec2 textureScale{1.0f, 1.0f};

    static void Describe(TypeBuilder<LineRenderer>& type);

    int PositionCount() const { return static_cast<int>(positions.size()); }
    // Keeps the first `count` points and adds points at the origin as needed; a negative count is 0.
    void SetPositionCount(int count);
    // An index outside the line logs a warning, once per index, and changes nothing.
    void SetPosition(int index, glm::vec3 position);
    // The point as stored; the origin (and a warning, once per index) for an index outside the line.
    glm::vec3 GetPosition(int index) const;
    // The points in world space, whichever space they are stored in.
    std::vector<glm::vec3> WorldPositions() const;
    // Length of the line in world units.
    float WorldLength() const;
    // The texture's u coordinate at each point (see the banner); all 0 for a line of no length.
    std::vector<float> TextureCoordinates() const;

private:
    bool InRange(int index) const { return index >= 0 && index < PositionCount(); }
    void WarnOutside(int index) const;

    mutable std::set<int> warnedIndices_;
};

} // namespace platform
