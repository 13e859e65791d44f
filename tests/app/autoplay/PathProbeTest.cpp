// The bot's nearest-point search along a path: its kept samples must follow the path wherever it goes.
#include "app/autoplay/PathProbe.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/engine/Engine.h"
#include "platform/physics/PathComponent.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

namespace {

using app::PathProbe;

// The search point by point through the path's own PointAt, as a player's eye would do it.
float NearestByPointAt(const platform::PathComponent& path, glm::vec3 world) {
    float best = 0.0f;
    // Starts at the largest float so that the first sample, p = 0, is taken for any ordinary
    // distance.
    float smallest = std::numeric_limits<float>::max();
    // Both ends are measured: i = 0 gives p = 0 and i = kSamples gives p = 1, so the loop makes
    // kSamples + 1 steps.
    for (int i = 0; i <= PathProbe::kSamples; ++i) {
        // The cast makes this a float division; between two integers, every i below kSamples would
        // give 0.
        const float p = static_cast<float>(i) / PathProbe::kSamples;
        const float d = glm::distance(PathProbe::PointAt(path, p), world);
        // Strictly less, so of several equally near samples the one with the lowest p is kept.
        // Nearest has to settle ties the same way, as the results are compared exactly.
        if (d < smallest) {
            smallest = d;
            best = p;
        }
    }
    return best;
}

TEST(PathProbeTest, TheNearestPointFollowsThePathsShapeAndPlace) {
    platform::Engine engine;
    platform::GameObject& object = engine.ActiveScene().CreateObject("Path");
    auto& path = object.AddComponent<platform::PathComponent>();
    path.waypoints = {{0, 0, 0}, {1, 0, 0.5f}, {2, 0.2f, 0}, {3, 0, 1}};
    // One probe serves every change and every query, so samples kept from an earlier shape would
    // show up as a wrong answer after the next change.
    PathProbe probe;
    const std::vector<glm::vec3> probes = {{0.9f, 0, 0.6f}, {2.5f, 0, 0.2f}, {-1, 0, 0}};

    struct Change {
        std::string name;
        // A plain function pointer is enough while the lambdas capture nothing; one with a capture
        // would not convert to it.
        void (*apply)(platform::PathComponent&);
    };
    // The changes pile up on the same path. By the time it is scaled it also has five waypoints,
    // is looped and presampled, and has been moved and turned, so reordering the rows changes what
    // each one tests.
    const std::vector<Change> changes = {
        {.name = "as placed", .apply = [](platform::PathComponent&) {}},
        {.name = "a waypoint moved",
         .apply =
             [](platform::PathComponent& p) {
                 // The number of waypoints stays at four, so noticing only a change in the count
                 // would miss this one.
                 p.waypoints[1] = {1, 0, -1};
             }},
        {.name = "a waypoint added",
         .apply = [](platform::PathComponent& p) { p.waypoints.emplace_back(2, 0, 2); }},
        {.name = "looped", .apply = [](platform::PathComponent& p) { p.loop = true; }},
        {.name = "presampled", .apply = [](platform::PathComponent& p) { p.presampled = true; }},
        {.name = "fewer samples", .apply = [](platform::PathComponent& p) { p.sampleCount = 5; }},
        {.name = "moved and turned",
         .apply =
             [](platform::PathComponent& p) {
                 // Only the transform changes here, not the path's own fields, yet the nearest
                 // point in world space can still shift.
                 p.GetTransform().SetPosition({0.5f, 0, -0.5f});
                 p.GetTransform().SetLocalEulerAngles({0, 40, 0});
             }},
        {.name = "scaled",
         .apply =
             [](platform::PathComponent& p) {
                 p.GetTransform().SetLocalScale({2, 1, 0.5f});
             }},
    };
    for (const Change& change : changes) {
        change.apply(path);
        for (const glm::vec3& world : probes) {
            // The reference returns one of the values i / kSamples, so exact equality asks for the
            // very same sample and not merely one close by.
            EXPECT_EQ(probe.Nearest(path, world), NearestByPointAt(path, world))
                << change.name << " at " << world.x << " " << world.y << " " << world.z;
        }
    }
}

} // namespace
