// Tests of the collider shapes: world bounds, the overlap test of every pair of shapes (oriented boxes
// by separating axes, capsules as swept segments), ray entry distances, and the designer fields.
//
// Rotations follow the world's convention: a yaw of 45 degrees turns local +x to (√½, 0, −√½) and local
// +z to (√½, 0, √½) (a heading of 90 faces +x, so yaw turns forward towards +x and right towards −z).
#include "platform/data/SceneFile.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineTypes.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/SphereCollider.h"
#include "support/ExpectNear.h"

#include <cmath>
#include <functional>
#include <glm/geometric.hpp>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using platform::BoxCollider;
using platform::CapsuleCollider;
using platform::Collider;
using platform::Engine;
using platform::GameObject;
using platform::Ray;
using platform::RaycastHit;
using platform::Scene;
using platform::SphereCollider;
using Direction = platform::CapsuleCollider::Direction;
using testing_support::ExpectNear;

namespace {

constexpr float kHalfRoot2 = 0.70710678f;

// A collider to place: which shape, its sizes and its object's pose.
struct Placed {
    enum class Kind { Sphere, Box, Capsule };
    Kind kind = Kind::Sphere;
    glm::vec3 position{0.0f};
    glm::vec3 euler{0.0f};
    // Sphere: x is the radius. Box: the size. Capsule: x is the radius, y the height.
    glm::vec3 size{1.0f};
    Direction direction = Direction::Y;
};

Placed SphereAt(glm::vec3 position, float radius) {
    return {Placed::Kind::Sphere, position, {}, {radius, 0.0f, 0.0f}};
}
Placed BoxAt(glm::vec3 position, glm::vec3 size, glm::vec3 euler = {}) {
    return {Placed::Kind::Box, position, euler, size};
}
Placed CapsuleAt(glm::vec3 position, float radius, float height, Direction direction, glm::vec3 euler = {}) {
    return {Placed::Kind::Capsule, position, euler, {radius, height, 0.0f}, direction};
}

class ColliderTest : public ::testing::Test {
public:
    Engine engine;
    Scene& scene = engine.ActiveScene();

    Collider& Make(const Placed& placed, const std::string& name = "shape") {
        GameObject& object = scene.CreateObject(name);
        object.GetTransform().SetPosition(placed.position);
        object.GetTransform().SetEulerAngles(placed.euler);
        switch (placed.kind) {
        case Placed::Kind::Sphere: {
            auto& sphere = object.AddComponent<SphereCollider>();
            sphere.radius = placed.size.x;
            return sphere;
        }
        case Placed::Kind::Box: {
            auto& box = object.AddComponent<BoxCollider>();
            box.size = placed.size;
            return box;
        }
        case Placed::Kind::Capsule:
            break;
        }
        auto& capsule = object.AddComponent<CapsuleCollider>();
        capsule.radius = placed.size.x;
        capsule.height = placed.size.y;
        capsule.direction = placed.direction;
        return capsule;
    }
};

TEST_F(ColliderTest, WorldBoundsFollowPositionRotationAndScale) {
    struct Case {
        std::string name;
        std::function<Collider&(ColliderTest&)> make;
        glm::vec3 min;
        glm::vec3 max;
    };
    const std::vector<Case> cases = {
        // Centre (0, 1, 0) scaled by (1, 3, 2) sits 3 above the object; radius 0.5 grows by the largest
        // factor, 3.
        {.name = "scaled sphere",
         .make = [](ColliderTest& t) -> Collider& {
             Collider& c = t.Make(SphereAt({1, 2, 3}, 0.5f));
             c.center = {0, 1, 0};
             c.GetTransform().SetLocalScale({1, 3, 2});
             return c;
         },
         .min = {-0.5f, 3.5f, 1.5f},
         .max = {2.5f, 6.5f, 4.5f}},
        // Half sizes (1, 0.05, 0.05) along (√½, 0, −√½), up and (√½, 0, √½): x and z reach
        // √½ × 1 + √½ × 0.05 = 0.74246.
        {.name = "thin box turned 45 degrees",
         .make = [](ColliderTest& t) -> Collider& {
             return t.Make(BoxAt({0, 0, 0}, {2, 0.1f, 0.1f}, {0, 45, 0}));
         },
         .min = {-0.74246f, -0.05f, -0.74246f},
         .max = {0.74246f, 0.05f, 0.74246f}},
        // Scale 2: radius 1, length 6, so the segment reaches 6 / 2 − 1 = 2 either side along x.
        {.name = "scaled capsule along x",
         .make = [](ColliderTest& t) -> Collider& {
             Collider& c = t.Make(CapsuleAt({0, 1, 0}, 0.5f, 3.0f, Direction::X));
             c.GetTransform().SetLocalScale({2, 2, 2});
             return c;
         },
         .min = {-3, 0, -1},
         .max = {3, 2, 1}},
        // A height below twice the radius leaves a ball.
        {.name = "short capsule is a ball",
         .make = [](ColliderTest& t) -> Collider& {
             return t.Make(CapsuleAt({0, 0, 0}, 1.0f, 1.0f, Direction::Z));
         },
         .min = {-1, -1, -1},
         .max = {1, 1, 1}},
    };
    for (const Case& c : cases) {
        const Collider::Bounds bounds = c.make(*this).WorldBounds();
        ExpectNear(bounds.min, c.min, 1e-4f, c.name + " min");
        ExpectNear(bounds.max, c.max, 1e-4f, c.name + " max");
    }
}

TEST_F(ColliderTest, EveryPairOfShapesTouchesOnlyWhereItReallyDoes) {
    struct Case {
        std::string name;
        Placed a;
        Placed b;
        bool touching = false;
    };
    // The thin cloth piece: 2 long along (√½, 0, −√½), 0.2 wide along (√½, 0, √½), 0.02 thick.
    const Placed cloth = BoxAt({0, 0, 0}, {2, 0.02f, 0.2f}, {0, 45, 0});
    const Placed cube = BoxAt({0, 0, 0}, {1, 1, 1});
    const Placed upright = CapsuleAt({0, 0, 0}, 0.5f, 2.0f, Direction::Y); // segment y in [-0.5, 0.5]
    const std::vector<Case> cases = {
        {.name = "spheres 0.9 apart, radii 0.5",
         .a = SphereAt({0, 0, 0}, 0.5f),
         .b = SphereAt({0.9f, 0, 0}, 0.5f),
         .touching = true},
        {.name = "spheres 1.1 apart, radii 0.5",
         .a = SphereAt({0, 0, 0}, 0.5f),
         .b = SphereAt({1.1f, 0, 0}, 0.5f)},
        {.name = "spheres just touching",
         .a = SphereAt({0, 0, 0}, 0.5f),
         .b = SphereAt({1, 0, 0}, 0.5f),
         .touching = true},

        {.name = "sphere on the cloth's long axis",
         .a = cloth,
         .b = SphereAt({0.5f, 0, -0.5f}, 0.1f),
         .touching = true},
        // 0.707 across the piece, whose half width is 0.1: 0.607 away, inside the piece's bounds.
        {.name = "sphere beside the cloth, within its bounds",
         .a = cloth,
         .b = SphereAt({0.5f, 0, 0.5f}, 0.1f)},
        // 0.1 above the middle of a piece 0.01 thick: 0.09 away.
        {.name = "sphere resting on the cloth",
         .a = cloth,
         .b = SphereAt({0.5f, 0.1f, -0.5f}, 0.1f),
         .touching = true},
        {.name = "sphere 0.11 above the cloth", .a = cloth, .b = SphereAt({0.5f, 0.12f, -0.5f}, 0.1f)},

        {.name = "cloth pieces crossing",
         .a = cloth,
         .b = BoxAt({0, 0, 0}, {2, 0.02f, 0.2f}, {0, -45, 0}),
         .touching = true},
        // Side by side, 0.25 apart across their width (half widths 0.1 + 0.1): their bounds overlap.
        {.name = "parallel cloth pieces 0.25 apart",
         .a = cloth,
         .b = BoxAt({0.25f * kHalfRoot2, 0, 0.25f * kHalfRoot2}, {2, 0.02f, 0.2f}, {0, 45, 0})},
        {.name = "parallel cloth pieces 0.15 apart",
         .a = cloth,
         .b = BoxAt({0.15f * kHalfRoot2, 0, 0.15f * kHalfRoot2}, {2, 0.02f, 0.2f}, {0, 45, 0}),
         .touching = true},
        {.name = "cube against the cloth's end",
         .a = cloth,
         .b = BoxAt({1.2f * kHalfRoot2, 0, -1.2f * kHalfRoot2}, {0.5f, 0.5f, 0.5f}),
         .touching = true},

        {.name = "sphere by the capsule's side",
         .a = upright,
         .b = SphereAt({0.9f, 0, 0}, 0.5f),
         .touching = true},
        // sqrt(0.8² + 0.8²) = 1.131 from the top of the segment, more than 0.5 + 0.5.
        {.name = "sphere off the capsule's round end", .a = upright, .b = SphereAt({0.8f, 1.3f, 0}, 0.5f)},
        // sqrt(0.6² + 0.7²) = 0.922.
        {.name = "sphere on the capsule's round end",
         .a = upright,
         .b = SphereAt({0.6f, 1.2f, 0}, 0.5f),
         .touching = true},

        {.name = "crossing capsules 0.9 apart",
         .a = upright,
         .b = CapsuleAt({0, 0, 0.9f}, 0.5f, 2.0f, Direction::X),
         .touching = true},
        {.name = "crossing capsules 1.1 apart",
         .a = upright,
         .b = CapsuleAt({0, 0, 1.1f}, 0.5f, 2.0f, Direction::X)},
        // Segment ends (0, 0.5) and (0.9, 1.3): 1.204 apart.
        {.name = "parallel capsules end to end",
         .a = upright,
         .b = CapsuleAt({0.9f, 1.8f, 0}, 0.5f, 2.0f, Direction::Y)},
        // The nearest points are the upright's top (0, 0.5) and the other's right end (−0.7, 0.9): 0.806.
        {.name = "capsules meeting near their ends",
         .a = upright,
         .b = CapsuleAt({-1.2f, 0.9f, 0}, 0.5f, 2.0f, Direction::X),
         .touching = true},
        {.name = "parallel capsules side by side",
         .a = upright,
         .b = CapsuleAt({0.9f, 0.5f, 0}, 0.5f, 2.0f, Direction::Y),
         .touching = true},

        // Segment along x at height 0.7, radius 0.25, over the cube's top face at 0.5.
        {.name = "capsule lying on the cube",
         .a = cube,
         .b = CapsuleAt({0, 0.7f, 0}, 0.25f, 2.0f, Direction::X),
         .touching = true},
        // Along the cube's edge at (0.5, 0.5): sqrt(0.2² + 0.2²) = 0.283 away, with radius 0.25.
        {.name = "capsule beside the cube's edge",
         .a = cube,
         .b = CapsuleAt({0.7f, 0.7f, 0}, 0.25f, 2.0f, Direction::Z)},
        // sqrt(0.15² + 0.15²) = 0.212.
        {.name = "capsule against the cube's edge",
         .a = cube,
         .b = CapsuleAt({0.65f, 0.65f, 0}, 0.25f, 2.0f, Direction::Z),
         .touching = true},
        {.name = "capsule through the cube",
         .a = cube,
         .b = CapsuleAt({0, 0, 0}, 0.25f, 2.0f, Direction::X),
         .touching = true},
        // Across the diagonal (√½, 0, √½) at distance s from the centre; the nearest part of the cube is
        // its vertical edge at distance √½ = 0.707 along that diagonal, so the gap is s − 0.707.
        {.name = "slanted capsule 0.19 from the cube's corner",
         .a = cube,
         .b = CapsuleAt({0.9f * kHalfRoot2, 0, 0.9f * kHalfRoot2}, 0.25f, 2.0f, Direction::X, {0, 45, 0}),
         .touching = true},
        {.name = "slanted capsule 0.29 from the cube's corner",
         .a = cube,
         .b = CapsuleAt({1.0f * kHalfRoot2, 0, 1.0f * kHalfRoot2}, 0.25f, 2.0f, Direction::X, {0, 45, 0})},
    };
    for (const Case& c : cases) {
        Collider& a = Make(c.a, "a");
        Collider& b = Make(c.b, "b");
        EXPECT_EQ(a.Overlaps(b), c.touching) << c.name;
        EXPECT_EQ(b.Overlaps(a), c.touching) << c.name << " (the other way round)";
        a.GetGameObject().DestroyImmediate();
        b.GetGameObject().DestroyImmediate();
    }
}

TEST_F(ColliderTest, BoxesSeparatedOnlyAlongAnEdgeCrossingDoNotTouch) {
    // Two square rods 0.2 thick, one along x and one along z, each turned 45 degrees about its own length
    // so that their edges face each other; rod B sits `gap` above rod A. Each reaches 0.1 × √2 = 0.1414
    // towards the other, so they touch when the gap is at most 0.2828. The only axis that separates them
    // is x × z, the crossing of their edges: every face normal sees them overlap. The pair is turned 45
    // degrees as a whole so that its bounds overlap as well.
    for (const auto& [gap, touching] : std::vector<std::pair<float, bool>>{{0.30f, false}, {0.26f, true}}) {
        GameObject& pair = scene.CreateObject("pair");
        pair.GetTransform().SetEulerAngles({45, 0, 0});
        GameObject& rodA = scene.CreateObject("A", pair);
        rodA.GetTransform().SetLocalEulerAngles({45, 0, 0});
        auto& a = rodA.AddComponent<BoxCollider>();
        a.size = {4, 0.2f, 0.2f};
        GameObject& rodB = scene.CreateObject("B", pair);
        rodB.GetTransform().SetLocalPosition({0, gap, 0});
        rodB.GetTransform().SetLocalEulerAngles({0, 0, 45});
        auto& b = rodB.AddComponent<BoxCollider>();
        b.size = {0.2f, 0.2f, 4};

        EXPECT_TRUE(a.WorldBounds().Intersects(b.WorldBounds())) << "gap " << gap;
        EXPECT_EQ(a.Overlaps(b), touching) << "gap " << gap;
        EXPECT_EQ(b.Overlaps(a), touching) << "gap " << gap;
        pair.DestroyImmediate();
    }
}

TEST_F(ColliderTest, RaysEnterEachShapeAtItsSurface) {
    struct Case {
        std::string name;
        Placed shape;
        Ray ray;
        float maxDistance;
        std::optional<float> distance = std::nullopt;
    };
    constexpr float kFar = 100.0f;
    const Ray alongZ{{0, 0, 0}, {0, 0, 1}};
    const std::vector<Case> cases = {
        {.name = "sphere ahead",
         .shape = SphereAt({0, 0, 3}, 1.0f),
         .ray = alongZ,
         .maxDistance = kFar,
         .distance = 2.0f},
        // 0.6 off the centre line: 3 − sqrt(1 − 0.36) = 2.2.
        {.name = "sphere off the line",
         .shape = SphereAt({0.6f, 0, 3}, 1.0f),
         .ray = alongZ,
         .maxDistance = kFar,
         .distance = 2.2f},
        {.name = "sphere beside the line",
         .shape = SphereAt({1.1f, 0, 3}, 1.0f),
         .ray = alongZ,
         .maxDistance = kFar},
        {.name = "sphere behind", .shape = SphereAt({0, 0, -3}, 1.0f), .ray = alongZ, .maxDistance = kFar},
        {.name = "origin inside the sphere",
         .shape = SphereAt({0, 0, 0.5f}, 1.0f),
         .ray = alongZ,
         .maxDistance = kFar},
        {.name = "sphere beyond the distance",
         .shape = SphereAt({0, 0, 3}, 1.0f),
         .ray = alongZ,
         .maxDistance = 1.5f},
        {.name = "sphere at the distance",
         .shape = SphereAt({0, 0, 3}, 1.0f),
         .ray = alongZ,
         .maxDistance = 2.0f,
         .distance = 2.0f},
        {.name = "direction not of unit length",
         .shape = SphereAt({0, 0, 3}, 1.0f),
         .ray = Ray{{0, 0, 0}, {0, 0, 4}},
         .maxDistance = kFar,
         .distance = 2.0f},
        {.name = "cube ahead",
         .shape = BoxAt({0, 0, 5}, {2, 2, 2}),
         .ray = alongZ,
         .maxDistance = kFar,
         .distance = 4.0f},
        // Turned 45 degrees, its vertical edge points at the origin: 5 − √½.
        {.name = "turned cube ahead",
         .shape = BoxAt({0, 0, 5}, {1, 1, 1}, {0, 45, 0}),
         .ray = alongZ,
         .maxDistance = kFar,
         .distance = 5.0f - kHalfRoot2},
        // Its corner reaches only 0.707 off the centre line; this ray passes 0.75 off it.
        {.name = "turned cube beside the line",
         .shape = BoxAt({0.75f, 0, 5}, {1, 1, 1}, {0, 45, 0}),
         .ray = alongZ,
         .maxDistance = kFar},
        {.name = "origin inside the cube",
         .shape = BoxAt({0, 0, 0}, {1, 1, 1}),
         .ray = alongZ,
         .maxDistance = kFar},
        {.name = "ray along the cube's face",
         .shape = BoxAt({0, 0.5f, 5}, {1, 1, 1}),
         .ray = alongZ,
         .maxDistance = kFar,
         .distance = 4.5f},
        {.name = "upright capsule ahead",
         .shape = CapsuleAt({0, 0, 4}, 0.5f, 2.0f, Direction::Y),
         .ray = alongZ,
         .maxDistance = kFar,
         .distance = 3.5f},
        // The ray passes 0.3 above the upper end's centre: 4 − sqrt(0.25 − 0.09) = 3.6.
        {.name = "capsule's round end",
         .shape = CapsuleAt({0, -0.8f, 4}, 0.5f, 2.0f, Direction::Y),
         .ray = alongZ,
         .maxDistance = kFar,
         .distance = 3.6f},
        {.name = "capsule lying along the ray",
         .shape = CapsuleAt({0, 0, 4}, 0.5f, 2.0f, Direction::Z),
         .ray = alongZ,
         .maxDistance = kFar,
         .distance = 3.0f},
        {.name = "capsule below the ray",
         .shape = CapsuleAt({0, -1.6f, 4}, 0.5f, 2.0f, Direction::Y),
         .ray = alongZ,
         .maxDistance = kFar},
        {.name = "origin inside the capsule",
         .shape = CapsuleAt({0, 0, 0}, 0.5f, 2.0f, Direction::Y),
         .ray = alongZ,
         .maxDistance = kFar},
        // From above, straight down onto a capsule along x at height 0: 5 − 0.5.
        {.name = "capsule from above",
         .shape = CapsuleAt({0.4f, 0, 0}, 0.5f, 2.0f, Direction::X),
         .ray = Ray{{0, 5, 0}, {0, -1, 0}},
         .maxDistance = kFar,
         .distance = 4.5f},
    };
    for (const Case& c : cases) {
        Collider& collider = Make(c.shape);
        RaycastHit hit;
        const bool found = collider.Raycast(c.ray, c.maxDistance, hit);
        ASSERT_EQ(found, c.distance.has_value()) << c.name;
        if (found) {
            EXPECT_NEAR(hit.distance, *c.distance, 1e-4f) << c.name;
            EXPECT_EQ(hit.collider, &collider) << c.name;
            const glm::vec3 unit = c.ray.direction / std::sqrt(glm::dot(c.ray.direction, c.ray.direction));
            ExpectNear(hit.point, c.ray.origin + unit * *c.distance, 1e-4f, c.name + " point");
        }
        collider.GetGameObject().DestroyImmediate();
    }
}

TEST_F(ColliderTest, CopiesKeepTheDesignerFieldsAndOnlyLiveOnesJoinPhysics) {
    GameObject& original = scene.CreateTemplate("piece");
    auto& box = original.AddComponent<BoxCollider>();
    box.isTrigger = true;
    box.center = {0, 1, 0};
    box.size = {2, 3, 4};
    EXPECT_FALSE(box.InPhysics()) << "a template is never live";

    GameObject& copy = scene.Instantiate(original);
    auto* copied = copy.GetComponent<BoxCollider>();
    ASSERT_NE(copied, nullptr);
    EXPECT_TRUE(copied->isTrigger);
    EXPECT_EQ(copied->center, glm::vec3(0, 1, 0));
    EXPECT_EQ(copied->size, glm::vec3(2, 3, 4));
    EXPECT_TRUE(copied->InPhysics());
    EXPECT_EQ(platform::Physics::Of(scene).Colliders(), std::vector<Collider*>{copied});
}

TEST_F(ColliderTest, SceneFilesSetTheDesignerFields) {
    platform::RegisterEngineTypes();
    const std::string text = R"({"objects": [{"name": "Pieces", "components": [
        {"type": "SphereCollider", "fields": {"isTrigger": true, "center": [1, 2, 3], "radius": 0.25}},
        {"type": "BoxCollider", "fields": {"size": [2, 0.02, 0.2]}},
        {"type": "CapsuleCollider", "fields": {"radius": 0.1, "height": 1.5, "direction": "X"}}]}]})";
    const platform::SceneFile file = platform::SceneFile::Parse("colliders.json", text);
    engine.GetSceneManager().Register("colliders", [file](Scene& s) { file.Build(s); });
    ASSERT_TRUE(engine.GetSceneManager().Load("colliders"));

    GameObject* pieces = engine.ActiveScene().FindPath("/Pieces");
    ASSERT_NE(pieces, nullptr);
    auto* sphere = pieces->GetComponent<SphereCollider>();
    auto* box = pieces->GetComponent<BoxCollider>();
    auto* capsule = pieces->GetComponent<CapsuleCollider>();
    ASSERT_TRUE(sphere != nullptr && box != nullptr && capsule != nullptr);
    EXPECT_TRUE(sphere->isTrigger);
    EXPECT_EQ(sphere->center, glm::vec3(1, 2, 3));
    EXPECT_FLOAT_EQ(sphere->radius, 0.25f);
    EXPECT_FALSE(box->isTrigger);
    EXPECT_EQ(box->size, glm::vec3(2, 0.02f, 0.2f));
    EXPECT_FLOAT_EQ(capsule->radius, 0.1f);
    EXPECT_FLOAT_EQ(capsule->height, 1.5f);
    EXPECT_EQ(capsule->direction, Direction::X);
}

} // namespace
