#include "device/models/RoundedBox.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <vector>

namespace device::models {
namespace {

struct Face {
    glm::vec3 normal;
    // Across and up the face; across x up = normal, so the grid winds outward.
    glm::vec3 across;
    glm::vec3 up;
};

constexpr std::array<Face, 6> kFaces{{
    {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
    {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
    {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}},
    {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
    {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
    {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
}};

// Where the face's grid lines cross one axis of half extent `half`: the flat middle's two edges, and
// each rounded edge's steps out to 45 degrees, where the neighbouring face's grid takes over. Spaced by
// equal angles (tan), so the rounding is even.
std::vector<float> GridLines(float half, float radius, int segments) {
    const float inner = half - radius;
    const auto step = [&](int k) {
        return segments > 0 ? radius * std::tan(glm::quarter_pi<float>() * static_cast<float>(k) /
                                                static_cast<float>(segments))
                            : 0.0f;
    };
    std::vector<float> lines;
    for (int k = segments; k >= 0; --k) {
        lines.push_back(-inner - step(k));
    }
    for (int k = 0; k <= segments; ++k) {
        lines.push_back(inner + step(k));
    }
    return lines;
}

} // namespace

render::MeshData RoundedBox::Build() const {
    const glm::vec3 half = glm::max(size * 0.5f, glm::vec3(0.0f));
    const float r = std::clamp(radius, 0.0f, std::min({half.x, half.y, half.z}));
    const int steps = r > 0.0f ? std::max(segments, 1) : 0;
    const glm::vec3 inner = half - r;
    render::MeshData mesh;
    for (const Face& face : kFaces) {
        const glm::vec3 absAcross = glm::abs(face.across);
        const glm::vec3 absUp = glm::abs(face.up);
        const std::vector<float> across = GridLines(glm::dot(half, absAcross), r, steps);
        const std::vector<float> up = GridLines(glm::dot(half, absUp), r, steps);
        const float out = glm::dot(half, glm::abs(face.normal));
        const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
        for (std::size_t j = 0; j < up.size(); ++j) {
            for (std::size_t i = 0; i < across.size(); ++i) {
                const glm::vec3 onBox = face.normal * out + face.across * across[i] + face.up * up[j];
                // Pushed out from the inner box by the radius: the rounded surface.
                const glm::vec3 core = glm::clamp(onBox, -inner, inner);
                const glm::vec3 away = onBox - core;
                const glm::vec3 normal = r > 0.0f ? glm::normalize(away) : face.normal;
                mesh.vertices.push_back({.position = r > 0.0f ? core + normal * r : onBox,
                                         .normal = normal,
                                         .uv = {static_cast<float>(i) / static_cast<float>(across.size() - 1),
                                                static_cast<float>(j) / static_cast<float>(up.size() - 1)}});
            }
        }
        const auto row = static_cast<std::uint32_t>(across.size());
        for (std::uint32_t j = 0; j + 1 < up.size(); ++j) {
            for (std::uint32_t i = 0; i + 1 < row; ++i) {
                const std::uint32_t a = first + j * row + i;
                const std::uint32_t b = a + 1;
                const std::uint32_t c = a + row;
                const std::uint32_t d = c + 1;
                mesh.indices.insert(mesh.indices.end(), {a, b, d, a, d, c});
            }
        }
    }
    return mesh;
}

} // namespace device::models
