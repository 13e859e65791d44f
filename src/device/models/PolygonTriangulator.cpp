/*
 * Cuts a simple polygon into triangles by repeatedly clipping an ear, a corner whose triangle
 * holds no other remaining point. The signed area fixes the winding first, and that sign lets one
 * set of tests serve both windings.
 */
#include "device/models/PolygonTriangulator.h"

#include <cstddef>
#include <numeric>

namespace device::models {
namespace {

float Cross(glm::vec2 a, glm::vec2 b, glm::vec2 c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// Strictly inside the triangle abc of orientation `sign`.
bool Inside(glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c, float sign) {
    // Strict tests let a point on an edge pass as outside, so touching outlines don't block an
    // ear.
    return sign * Cross(a, b, p) > 0.0f && sign * Cross(b, c, p) > 0.0f && sign * Cross(c, a, p) > 0.0f;
}

} // namespace

float PolygonTriangulator::SignedArea(const std::vector<glm::vec2>& points) {
    float area = 0.0f;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const glm::vec2 a = points[i];
        const glm::vec2 b = points[(i + 1) % points.size()];
        // Shoelace sum, left undivided: the unit square run counter-clockwise gives 2.
        area += a.x * b.y - b.x * a.y;
    }
    return area;
}

std::vector<std::array<std::uint32_t, 3>>
PolygonTriangulator::Triangulate(const std::vector<glm::vec2>& points) {
    std::vector<std::array<std::uint32_t, 3>> triangles;
    if (points.size() < 3) {
        return triangles;
    }
    const float sign = SignedArea(points) < 0.0f ? -1.0f : 1.0f;
    std::vector<std::uint32_t> left(points.size());
    std::iota(left.begin(), left.end(), 0U);
    // Each pass emits one triangle and drops one corner, so five points take two passes plus the
    // final triangle.
    while (left.size() > 3) {
        const std::size_t n = left.size();
        std::size_t ear = n;
        for (std::size_t i = 0; i < n && ear == n; ++i) {
            const glm::vec2 a = points[left[(i + n - 1) % n]];
            const glm::vec2 b = points[left[i]];
            const glm::vec2 c = points[left[(i + 1) % n]];
            // Skips reflex corners only; a straight corner gives 0 and may be clipped as a thin
            // triangle.
            if (sign * Cross(a, b, c) < 0.0f) {
                continue;
            }
            bool empty = true;
            for (std::size_t j = 0; j < n && empty; ++j) {
                const glm::vec2 p = points[left[j]];
                const bool corner = j == i || j == (i + n - 1) % n || j == (i + 1) % n;
                // Points that coincide with a corner are passed over, so repeated outline points
                // can't veto the ear.
                empty = corner || p == a || p == b || p == c || !Inside(p, a, b, c, sign);
            }
            if (empty) {
                ear = i;
            }
        }
        // Rounding can leave no clean ear on a nearly degenerate outline; any corner keeps the count.
        if (ear == n) {
            ear = 0;
        }
        const std::size_t before = ear == 0 ? n - 1 : ear - 1;
        const std::size_t after = ear + 1 == n ? 0 : ear + 1;
        // Keeping the order before, ear, after preserves the polygon's winding.
        triangles.push_back({left[before], left[ear], left[after]});
        left.erase(left.begin() + static_cast<std::ptrdiff_t>(ear));
    }
    triangles.push_back({left[0], left[1], left[2]});
    return triangles;
}

} // namespace device::models
