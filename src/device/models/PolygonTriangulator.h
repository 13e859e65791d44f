// PolygonTriangulator: a simple polygon cut into triangles by ear clipping, for flat caps and outlines.
#pragma once

#include <array>
#include <cstdint>
#include <glm/vec2.hpp>
#include <vector>

namespace device::models {

class PolygonTriangulator {
public:
    // Always points.size() - 2 triangles of indices into `points` (either winding; points in a line
    // make thin triangles rather than holes), each wound as the polygon is.
    static std::vector<std::array<std::uint32_t, 3>> Triangulate(const std::vector<glm::vec2>& points);
    // Twice the signed area: positive when the points run counter-clockwise (x right, y up).
    static float SignedArea(const std::vector<glm::vec2>& points);
};

} // namespace device::models
