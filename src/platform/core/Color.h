// Color: RGBA in 0..1, as the engine's images, labels, meshes and camera backgrounds use it. Colours are
// authored as a screen shows them (sRGB-encoded display colours); the renderer decodes them to linear
// light where it lights and blends, and alpha is plain coverage.
#pragma once

#include <glm/vec4.hpp>

namespace platform {

using Color = glm::vec4;

namespace colors {
inline constexpr Color kClear{0.0f, 0.0f, 0.0f, 0.0f};
inline constexpr Color kBlack{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
} // namespace colors

} // namespace platform
