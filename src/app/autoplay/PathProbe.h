// PathProbe: where a path runs in the world and which of its points lies nearest to something, from
// even samples. Reads the path only; the bot uses it to see where the scissors and the measuring hand
// can go.
//
// The samples are kept in the path's own space for as long as the shape they were taken from (the
// waypoints and the fields that change how the path reads them) stays the same, so a search costs one
// matrix product per sample: a driver asks every frame.
#pragma once

#include <glm/vec3.hpp>
#include <vector>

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
    float Nearest(const platform::PathComponent& path, glm::vec3 world);

private:
    // Samples the path again unless it has the shape sampled last.
    void Sample(const platform::PathComponent& path);

    std::vector<glm::vec3> waypoints_;
    bool loop_ = false;
    bool presampled_ = false;
    int sampleCount_ = 0;
    // The local point at sample i, parameter i / kSamples.
    std::vector<glm::vec3> local_;
};

} // namespace app
