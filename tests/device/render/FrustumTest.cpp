// Frustum: a sphere is left out only when it lies wholly outside every point the matrix sees.
#include "device/render/Frustum.h"

#include <glm/gtc/matrix_transform.hpp>
#include <string>

#include <gtest/gtest.h>

namespace {

using device::render::BoundingSphere;
using device::render::Frustum;

// One sphere, centred on a mesh placed at `at`. A case that leaves `scale` out gets 1 on each
// axis.
struct Case {
    std::string what;
    glm::vec3 at;
    float radius;
    glm::vec3 scale{1.0f};
    bool seen;
};

// A camera at the origin looking down -z (GL's convention), 90 degrees wide, seeing from 0.5 to 20.
TEST(FrustumTest, SpheresOutsideThePerspectiveViewAreLeftOutAndAnyOverlapIsSeen) {
    // At 90 degrees the view is as wide to each side as it is deep, so at z -5 its sides lie at 5.
    // The sphere at x -10 is 5 / sqrt(2), about 3.5, from the side plane, more than its radius of
    // 1, so it is out; at x -5.5 it is about 0.35 away and is seen.
    const Frustum frustum(glm::perspective(glm::radians(90.0f), 1.0f, 0.5f, 20.0f));
    const Case cases[] = {
        {.what = "ahead", .at = {0, 0, -5}, .radius = 0.1f, .seen = true},
        {.what = "behind", .at = {0, 0, 5}, .radius = 1.0f, .seen = false},
        {.what = "behind but reaching past the near plane", .at = {0, 0, 1}, .radius = 2.0f, .seen = true},
        {.what = "past the far plane", .at = {0, 0, -25}, .radius = 1.0f, .seen = false},
        {.what = "straddling the far plane", .at = {0, 0, -20.5f}, .radius = 1.0f, .seen = true},
        {.what = "left of the view", .at = {-10, 0, -5}, .radius = 1.0f, .seen = false},
        {.what = "left, its edge inside", .at = {-5.5f, 0, -5}, .radius = 1.0f, .seen = true},
        {.what = "above the view", .at = {0, 10, -5}, .radius = 1.0f, .seen = false},
        {.what = "below the view", .at = {0, -10, -5}, .radius = 1.0f, .seen = false},
        {.what = "right, small", .at = {10, 0, -5}, .radius = 1.0f, .seen = false},
        {.what = "right, scaled up to reach in",
         .at = {10, 0, -5},
         .radius = 1.0f,
         .scale = {1, 1, 6},
         .seen = true},
    };
    for (const Case& c : cases) {
        // The scale applies before the translation, so the centre stays at `at` and only the
        // extent grows. The sphere on the right is about 3.5 short of its plane too, and crosses
        // it once stretched by 6 along z.
        const glm::mat4 world = glm::scale(glm::translate(glm::mat4(1.0f), c.at), c.scale);
        EXPECT_EQ(frustum.Sees(world, BoundingSphere{.centre = {0, 0, 0}, .radius = c.radius}), c.seen)
            << c.what;
    }
}

TEST(FrustumTest, AnOrthographicBoxSeesOnlyWhatOverlapsIt) {
    // Near and far are distances down -z, so the box runs from z 0 to z -10.
    const Frustum frustum(glm::ortho(-2.0f, 2.0f, -2.0f, 2.0f, 0.0f, 10.0f));
    const BoundingSphere unit{.centre = {0, 0, 0}, .radius = 0.5f};
    EXPECT_TRUE(frustum.Sees(glm::translate(glm::mat4(1.0f), {1.9f, 0, -5}), unit));
    EXPECT_TRUE(frustum.Sees(glm::translate(glm::mat4(1.0f), {2.4f, 0, -5}), unit)) << "its edge inside";
    // The nearest point is at 2.6 - 0.5 = 2.1, past the side at 2; above, 2.4 - 0.5 = 1.9 was
    // inside.
    EXPECT_FALSE(frustum.Sees(glm::translate(glm::mat4(1.0f), {2.6f, 0, -5}), unit));
    EXPECT_FALSE(frustum.Sees(glm::translate(glm::mat4(1.0f), {0, 0, 1}), unit)) << "before the near plane";
    // The sphere's centre is off the mesh's origin: it moves with the mesh.
    const BoundingSphere offset{.centre = {3, 0, 0}, .radius = 0.5f};
    // The centre lands at x 3 and the nearest point at 2.5, outside; moved by -2 the centre is at
    // 1, inside.
    EXPECT_FALSE(frustum.Sees(glm::translate(glm::mat4(1.0f), {0, 0, -5}), offset));
    EXPECT_TRUE(frustum.Sees(glm::translate(glm::mat4(1.0f), {-2, 0, -5}), offset));
}

} // namespace
