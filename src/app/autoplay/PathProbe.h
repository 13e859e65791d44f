// PathProbe: where a path runs in the world and which of its points lies nearest to something, from
// even samples. Reads the path only; the bot uses it to see where the scissors and the measuring hand
// can go.
#pragma once

#include <glm/vec3.hpp>

namespace platform {
class PathComponent;
}

namespace app {

class PathProbe {
public:
    // Even samples of the whole path for a nearest-point search.
    static constexpr int kSamples = 400;

    // The world point of the path at `p` (wrapped round a loop, held within 0..1 on an open path).
    static glm::vec3 PointAt(const platform::PathComponent& path, float p);
    // The parameter of the sampled path point nearest to `world`.
    static float Nearest(const platform::PathComponent& path, glm::vec3 world);
};

} // namespace app
