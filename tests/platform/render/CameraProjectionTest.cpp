// Tests of the camera's projection: world to screen at known points, screen to world, the round trip,
// screen-point rays (also against Physics), and which camera is the main one.
//
// With a vertical field of view f on a W × H screen, a point at camera-space (x, y, z) lands at
//   screen x = W / 2 × (1 + x / (z tan(f / 2) W / H)),  screen y = H / 2 × (1 + y / (z tan(f / 2))),
// with depth z. At f = 90 degrees tan(f / 2) = 1. A yaw of 90 turns forward to +x and right to −z; a
// pitch of 90 turns forward to −y and up to +z.
#include "platform/core/Screen.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Physics.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "support/ExpectNear.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using platform::Camera;
using platform::Engine;
using platform::GameObject;
using platform::Ray;
using platform::Scene;
using platform::Screen;
using testing_support::ExpectNear;

namespace {

class CameraProjectionTest : public ::testing::Test {
protected:
    Engine engine;
    Scene& scene = engine.ActiveScene();

    void SetUp() override { Screen::SetSize(1080, 1920); }

    Camera& MakeCamera(glm::vec3 position, glm::vec3 euler, float fieldOfView = 90.0f,
                       const std::string& name = "camera") {
        GameObject& object = scene.CreateObject(name);
        object.GetTransform().SetPosition(position);
        object.GetTransform().SetEulerAngles(euler);
        Camera& camera = object.AddComponent<Camera>();
        camera.fieldOfView = fieldOfView;
        return camera;
    }
};

TEST_F(CameraProjectionTest, WorldPointsLandWhereThePerspectivePutsThem) {
    struct Case {
        std::string name;
        glm::ivec2 screen;
        glm::vec3 cameraPosition;
        glm::vec3 cameraEuler;
        float fieldOfView;
        glm::vec3 world;
        glm::vec3 expected;
    };
    // On the 1080 × 1920 portrait screen W / H = 0.5625; on 1920 × 1080, 1.7778.
    const std::vector<Case> cases = {
        {.name = "straight ahead: the centre, at its distance",
         .screen = {1080, 1920},
         .cameraPosition = {},
         .cameraEuler = {},
         .fieldOfView = 90,
         .world = {0, 0, 10},
         .expected = {540, 960, 10}},
        // x: 540 × (1 + 1 / (10 × 0.5625)) = 636; y: 960 × (1 + 2 / 10) = 1152.
        {.name = "up and to the right",
         .screen = {1080, 1920},
         .cameraPosition = {},
         .cameraEuler = {},
         .fieldOfView = 90,
         .world = {1, 2, 10},
         .expected = {636, 1152, 10}},
        // −2.8125 / (5 × 0.5625) = −1 and −5 / 5 = −1.
        {.name = "the bottom left corner",
         .screen = {1080, 1920},
         .cameraPosition = {},
         .cameraEuler = {},
         .fieldOfView = 90,
         .world = {-2.8125f, -5, 5},
         .expected = {0, 0, 5}},
        // tan 30 = 0.57735: the top edge at depth 10 is 5.7735 up.
        {.name = "a narrower view is vertical",
         .screen = {1080, 1920},
         .cameraPosition = {},
         .cameraEuler = {},
         .fieldOfView = 60,
         .world = {0, 5.7735027f, 10},
         .expected = {540, 1920, 10}},
        // 960 × (1 + 1 / (10 × 1.77778)) = 1014.
        {.name = "a landscape screen",
         .screen = {1920, 1080},
         .cameraPosition = {},
         .cameraEuler = {},
         .fieldOfView = 90,
         .world = {1, 0, 10},
         .expected = {1014, 540, 10}},
        // Dividing by a negative depth mirrors: 540 × (1 − 1 / 5.625) = 444, 960 × (1 − 0.2) = 768.
        {.name = "behind the camera, mirrored",
         .screen = {1080, 1920},
         .cameraPosition = {},
         .cameraEuler = {},
         .fieldOfView = 90,
         .world = {1, 2, -10},
         .expected = {444, 768, -10}},
        // Facing +x from (0, 1, −10): (5, 1, −10) is 5 ahead.
        {.name = "a turned camera",
         .screen = {1080, 1920},
         .cameraPosition = {0, 1, -10},
         .cameraEuler = {0, 90, 0},
         .fieldOfView = 90,
         .world = {5, 1, -10},
         .expected = {540, 960, 5}},
        // Offset (5, 1, −1): 5 ahead, 1 to the right (right is −z), 1 up. x: 540 × (1 + 1 / 2.8125) = 732.
        {.name = "right of a turned camera",
         .screen = {1080, 1920},
         .cameraPosition = {0, 1, -10},
         .cameraEuler = {0, 90, 0},
         .fieldOfView = 90,
         .world = {5, 2, -11},
         .expected = {732, 1152, 5}},
        // Looking down from 10 up: (0, 0, 2) is 10 ahead and 2 up (up is +z).
        {.name = "a camera looking down",
         .screen = {1080, 1920},
         .cameraPosition = {0, 10, 0},
         .cameraEuler = {90, 0, 0},
         .fieldOfView = 90,
         .world = {0, 0, 2},
         .expected = {540, 1152, 10}},
    };
    for (const Case& c : cases) {
        Screen::SetSize(c.screen.x, c.screen.y);
        Camera& camera = MakeCamera(c.cameraPosition, c.cameraEuler, c.fieldOfView);
        ExpectNear(camera.WorldToScreenPoint(c.world), c.expected, 2e-3f, c.name);
        camera.GetGameObject().DestroyImmediate();
    }
}

TEST_F(CameraProjectionTest, ScreenPointsWithADepthBecomeWorldPoints) {
    struct Case {
        std::string name;
        glm::vec3 screen;
        glm::vec3 expected;
    };
    // The camera of "a turned camera" above: at (0, 1, −10) facing +x, right −z, up +y.
    const std::vector<Case> cases = {
        {.name = "the centre at depth 7", .screen = {540, 960, 7}, .expected = {7, 1, -10}},
        // Half extents at depth 4: 4 × 0.5625 = 2.25 across, 4 up; the left is +z.
        {.name = "the bottom left corner at depth 4", .screen = {0, 0, 4}, .expected = {4, -3, -7.75f}},
        {.name = "the top right corner at depth 4", .screen = {1080, 1920, 4}, .expected = {4, 5, -12.25f}},
        {.name = "depth 0 is the camera", .screen = {300, 200, 0}, .expected = {0, 1, -10}},
    };
    Camera& camera = MakeCamera({0, 1, -10}, {0, 90, 0});
    for (const Case& c : cases) {
        ExpectNear(camera.ScreenToWorldPoint(c.screen), c.expected, 1e-4f, c.name);
    }
}

TEST_F(CameraProjectionTest, ScreenAndWorldPointsMakeTheRoundTrip) {
    Camera& camera = MakeCamera({1, 2, 3}, {20, 130, 10}, 50.0f);
    const glm::vec3 forward = camera.GetTransform().Forward();
    for (const glm::vec3& screen : {glm::vec3(0, 0, 1), glm::vec3(100, 1800, 3.5f), glm::vec3(540, 960, 20),
                                    glm::vec3(1079, 1, 0.5f)}) {
        const glm::vec3 world = camera.ScreenToWorldPoint(screen);
        EXPECT_NEAR(glm::dot(world - glm::vec3(1, 2, 3), forward), screen.z, 1e-4f) << "depth along forward";
        ExpectNear(camera.WorldToScreenPoint(world), screen, 2e-3f, "screen to world and back");
    }
    for (const glm::vec3& world : {glm::vec3(5, -1, 0), glm::vec3(-3, 4, -8)}) {
        ExpectNear(camera.ScreenToWorldPoint(camera.WorldToScreenPoint(world)), world, 1e-4f,
                   "world to screen and back");
    }
}

TEST_F(CameraProjectionTest, ScreenPointRaysStartOnTheNearPlaneAndPassThroughThePixel) {
    Camera& camera = MakeCamera({0, 1, -10}, {0, 90, 0});
    camera.nearClipPlane = 0.5f;

    const Ray centre = camera.ScreenPointToRay({540, 960});
    ExpectNear(centre.direction, {1, 0, 0}, 1e-6f, "through the centre: the camera's forward");
    ExpectNear(centre.origin, {0.5f, 1, -10}, 1e-6f, "on the near plane");

    const glm::vec2 pixel(200, 1500);
    const Ray ray = camera.ScreenPointToRay(pixel);
    EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-6f);
    for (const float depth : {0.5f, 5.0f, 50.0f}) {
        const glm::vec3 onPixel = camera.ScreenToWorldPoint({pixel, depth});
        const float along = glm::dot(onPixel - ray.origin, ray.direction);
        ExpectNear(ray.GetPoint(along), onPixel, 1e-4f,
                   "the ray meets the pixel at depth " + std::to_string(depth));
    }
}

TEST_F(CameraProjectionTest, APointersRayFindsTheColliderUnderIt) {
    // A ball of radius 0.5 at (1, 2, 10) shows at pixel (636, 1152) of a camera at the origin. The ray runs
    // along (0.1, 0.2, 1) / 1.024695 from the near plane, 0.3 × 1.024695 = 0.30741 from the camera; the ball
    // is √105 = 10.24695 away, so it is entered 10.24695 − 0.5 − 0.30741 = 9.43954 along the ray.
    Camera& camera = MakeCamera({0, 0, 0}, {0, 0, 0});
    GameObject& ball = scene.CreateObject("ball");
    ball.GetTransform().SetPosition({1, 2, 10});
    ball.AddComponent<platform::SphereCollider>().radius = 0.5f;

    platform::RaycastHit hit;
    ASSERT_TRUE(platform::Physics::Main().Raycast(camera.ScreenPointToRay({636, 1152}),
                                                  platform::Physics::kUnlimited,
                                                  platform::Physics::kAllLayers, hit));
    EXPECT_EQ(&hit.collider->GetGameObject(), &ball);
    EXPECT_NEAR(hit.distance, 9.43954f, 1e-3f);
    EXPECT_FALSE(platform::Physics::Main().Raycast(camera.ScreenPointToRay({540, 960}),
                                                   platform::Physics::kUnlimited,
                                                   platform::Physics::kAllLayers, hit));
}

TEST_F(CameraProjectionTest, TheMainCameraIsTheTaggedOneElseTheFirstEnabled) {
    struct Setup {
        std::string tag;
        bool enabled;
        bool active;
    };
    struct Case {
        std::string name;
        std::vector<Setup> cameras = {};
        int expected; // index into cameras, or -1 for none
    };
    const std::vector<Case> cases = {
        {.name = "the tagged one, though made later",
         .cameras = {{"Untagged", true, true}, {"MainCamera", true, true}},
         .expected = 1},
        {.name = "a disabled tagged one does not count",
         .cameras = {{"Untagged", true, true}, {"MainCamera", false, true}},
         .expected = 0},
        {.name = "nor one on an inactive object",
         .cameras = {{"MainCamera", true, false}, {"Untagged", true, true}},
         .expected = 1},
        {.name = "else the first enabled",
         .cameras = {{"Untagged", false, true}, {"Untagged", true, true}, {"Untagged", true, true}},
         .expected = 1},
        {.name = "none enabled",
         .cameras = {{"MainCamera", false, true}, {"Untagged", true, false}},
         .expected = -1},
        {.name = "no camera at all", .expected = -1},
    };
    for (const Case& c : cases) {
        std::vector<Camera*> made;
        for (const Setup& setup : c.cameras) {
            Camera& camera = MakeCamera({}, {});
            camera.GetGameObject().SetTag(setup.tag);
            camera.SetEnabled(setup.enabled);
            camera.GetGameObject().SetActive(setup.active);
            made.push_back(&camera);
        }
        EXPECT_EQ(Camera::Main(), c.expected < 0 ? nullptr : made[static_cast<std::size_t>(c.expected)])
            << c.name;
        for (Camera* camera : made) {
            camera->GetGameObject().DestroyImmediate();
        }
    }
}

} // namespace
