#include "platform/core/Log.h"
#include "platform/core/Rotation.h"
#include "platform/engine/Engine.h"

#include <glm/gtc/epsilon.hpp>
#include <gtest/gtest.h>

using platform::Engine;
using platform::GameObject;
using platform::Rotation;
using platform::Transform;

namespace {

constexpr float kEps = 1e-4f;

void ExpectNear(glm::vec3 actual, glm::vec3 expected, const std::string& what = "") {
    EXPECT_NEAR(actual.x, expected.x, kEps) << what;
    EXPECT_NEAR(actual.y, expected.y, kEps) << what;
    EXPECT_NEAR(actual.z, expected.z, kEps) << what;
}

// Angles compared on the circle: 359.99999 equals 0.
void ExpectSameAngles(glm::vec3 actual, glm::vec3 expected, const std::string& what) {
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(Rotation::DeltaAngle(actual[i], expected[i]), 0.0f, 1e-3f) << what << " axis " << i;
    }
}

TEST(RotationTest, AxesFollowTheLeftHandedConventions) {
    struct Case {
        glm::vec3 euler;
        glm::vec3 axis;
        glm::vec3 expected;
        const char* why;
    };
    const Case cases[] = {
        {{0, 90, 0}, Rotation::kForward, {1, 0, 0}, "yaw 90 faces +x"},
        {{0, -90, 0}, Rotation::kForward, {-1, 0, 0}, "yaw -90 faces -x"},
        {{0, 180, 0}, Rotation::kForward, {0, 0, -1}, "yaw 180 faces back"},
        {{90, 0, 0}, Rotation::kForward, {0, -1, 0}, "positive pitch looks down"},
        {{0, 0, 90}, Rotation::kRight, {0, 1, 0}, "positive roll turns right to up"},
        {{0, 90, 90}, Rotation::kUp, {0, 0, 1}, "roll first, then yaw"},
        {{90, 90, 0}, Rotation::kRight, {0, 0, -1}, "pitch leaves right alone, yaw then turns it"},
        {{30, 0, 0}, Rotation::kForward, {0, -0.5f, 0.8660254f}, "pitch 30"},
    };
    for (const auto& c : cases) {
        ExpectNear(Rotation::Euler(c.euler) * c.axis, c.expected, c.why);
    }
}

TEST(RotationTest, HeadingIsMeasuredFromForwardTowardsRight) {
    EXPECT_NEAR(Rotation::Heading({0, 0, 1}), 0.0f, kEps);
    EXPECT_NEAR(Rotation::Heading({1, 0, 0}), 90.0f, kEps);
    EXPECT_NEAR(Rotation::Heading({-1, 0, 0}), -90.0f, kEps);
    EXPECT_NEAR(Rotation::Heading({1, 5, 1}), 45.0f, kEps) << "height does not change the heading";
}

TEST(RotationTest, EulerRoundTripsInZeroTo360) {
    const glm::vec3 cases[] = {{0, 0, 0},     {10, 20, 30},  {350, 10, 0},  {-30, -45, -60},
                               {89.5f, 0, 0}, {0, 270, 180}, {45, 135, 225}};
    for (const auto& angles : cases) {
        const glm::vec3 euler = Rotation::ToEuler(Rotation::Euler(angles));
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(euler[i], 0.0f);
            EXPECT_LT(euler[i], 360.0f);
        }
        ExpectSameAngles(euler, angles, "round trip");
    }
}

TEST(RotationTest, EulerOfAStraightDownLookKeepsTheHeading) {
    const glm::quat down = Rotation::Euler({90, 30, 0});
    const glm::quat back = Rotation::Euler(Rotation::ToEuler(down));
    ExpectNear(back * Rotation::kForward, down * Rotation::kForward, "forward");
    ExpectNear(back * Rotation::kUp, down * Rotation::kUp, "up");
}

TEST(RotationTest, LookRotationFacesTheDirectionWithUpKept) {
    const glm::quat look = Rotation::LookRotation({1, 0, 1});
    ExpectNear(look * Rotation::kForward, glm::normalize(glm::vec3(1, 0, 1)));
    ExpectNear(look * Rotation::kUp, {0, 1, 0});
    EXPECT_NEAR(Rotation::ToEuler(look).y, 45.0f, 1e-3f);
    const glm::quat none = Rotation::LookRotation({0, 0, 0});
    ExpectNear(none * Rotation::kForward, Rotation::kForward, "zero direction gives identity");
    ExpectNear(Rotation::LookRotation({0, 1, 0}) * Rotation::kForward, {0, 1, 0},
               "straight up still looks up");
}

TEST(RotationTest, NlerpTakesTheShorterWay) {
    const glm::quat a = Rotation::Euler({0, 350, 0});
    const glm::quat b = Rotation::Euler({0, 10, 0});
    EXPECT_NEAR(Rotation::DeltaAngle(0.0f, Rotation::ToEuler(Rotation::Nlerp(a, b, 0.5f)).y), 0.0f, 1e-3f);
    EXPECT_NEAR(Rotation::Angle(Rotation::Nlerp(a, b, 0.0f), a), 0.0f, 0.05f);
    EXPECT_NEAR(Rotation::Angle(Rotation::Nlerp(a, b, 1.0f), b), 0.0f, 0.05f);
    EXPECT_NEAR(Rotation::Angle(Rotation::Nlerp(a, -b, 0.5f), Rotation::Euler({0, 0, 0})), 0.0f, 0.05f)
        << "the same rotation with the other sign still goes the short way";
}

TEST(RotationTest, DeltaAngleIsSignedAndShortest) {
    struct Case {
        float from, to, expected;
    };
    for (const auto& c : {Case{350, 10, 20}, Case{10, 350, -20}, Case{0, 180, 180}, Case{0, 190, -170},
                          Case{-720, 30, 30}, Case{90, 90, 0}}) {
        EXPECT_NEAR(Rotation::DeltaAngle(c.from, c.to), c.expected, 1e-4f) << c.from << " -> " << c.to;
    }
}

class TransformTest : public ::testing::Test {
protected:
    Engine engine;
    platform::Scene& scene = engine.ActiveScene();
};

TEST_F(TransformTest, ChildWorldPoseComposesParentPositionRotationAndScale) {
    GameObject& parent = scene.CreateObject("Parent");
    parent.GetTransform().SetPosition({1, 2, 3});
    parent.GetTransform().SetEulerAngles({0, 90, 0});
    parent.GetTransform().SetLocalScale({2, 2, 2});
    GameObject& child = scene.CreateObject("Child", parent);
    child.GetTransform().SetLocalPosition({1, 0, 0});
    child.GetTransform().SetLocalEulerAngles({0, 90, 0});

    // Yaw 90 turns local +x to world -z; the parent's scale doubles the offset.
    ExpectNear(child.GetTransform().Position(), {1, 2, 1});
    ExpectSameAngles(child.GetTransform().EulerAngles(), {0, 180, 0}, "rotations add up");
    ExpectNear(child.GetTransform().LossyScale(), {2, 2, 2});
    ExpectNear(child.GetTransform().Forward(), {0, 0, -1});
    ExpectNear(child.GetTransform().Right(), {-1, 0, 0});
    ExpectNear(child.GetTransform().Up(), {0, 1, 0});

    child.GetTransform().SetPosition({5, 2, 3});
    ExpectNear(child.GetTransform().LocalPosition(), {0, 0, 2}, "world +x is local +z under yaw 90, halved");
    ExpectNear(parent.GetTransform().InverseTransformPoint(parent.GetTransform().TransformPoint({3, -1, 2})),
               {3, -1, 2});
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPoseOrTheLocalValues) {
    GameObject& parent = scene.CreateObject("Parent");
    parent.GetTransform().SetPosition({10, 0, 0});
    parent.GetTransform().SetEulerAngles({0, 90, 0});
    parent.GetTransform().SetLocalScale({2, 1, 1});

    GameObject& keep = scene.CreateObject("Keep");
    keep.GetTransform().SetPosition({1, 2, 3});
    keep.GetTransform().SetEulerAngles({0, 45, 0});
    keep.GetTransform().SetParent(&parent.GetTransform(), true);
    ExpectNear(keep.GetTransform().Position(), {1, 2, 3}, "world position kept");
    ExpectSameAngles(keep.GetTransform().EulerAngles(), {0, 45, 0}, "world rotation kept");
    ExpectSameAngles(keep.GetTransform().LocalEulerAngles(), {0, 315, 0}, "local rotation adjusted");

    GameObject& local = scene.CreateObject("Local");
    local.GetTransform().SetPosition({1, 0, 0});
    local.GetTransform().SetParent(&parent.GetTransform(), false);
    ExpectNear(local.GetTransform().LocalPosition(), {1, 0, 0}, "local values kept");
    ExpectNear(local.GetTransform().Position(), {10, 0, -2}, "so the world position moves");

    keep.GetTransform().SetParent(nullptr);
    ExpectNear(keep.GetTransform().Position(), {1, 2, 3}, "back at the root, same place");
    EXPECT_EQ(parent.GetTransform().ChildCount(), 1);
}

TEST_F(TransformTest, RefusesCyclesInTheHierarchy) {
    platform::LogCapture log;
    GameObject& a = scene.CreateObject("A");
    GameObject& b = scene.CreateObject("B", a);
    a.GetTransform().SetParent(&b.GetTransform());
    EXPECT_EQ(a.GetTransform().Parent(), nullptr);
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 1);
}

TEST_F(TransformTest, SiblingOrderAndPathsAreKept) {
    GameObject& root = scene.CreateObject("Root");
    GameObject& first = scene.CreateObject("First", root);
    GameObject& second = scene.CreateObject("Second", root);
    GameObject& leaf = scene.CreateObject("Leaf", second);
    EXPECT_EQ(second.GetTransform().GetSiblingIndex(), 1);
    second.GetTransform().SetAsFirstSibling();
    EXPECT_EQ(&root.GetTransform().GetChild(0), &second.GetTransform());
    EXPECT_EQ(first.GetTransform().GetSiblingIndex(), 1);
    first.GetTransform().SetSiblingIndex(0);
    EXPECT_EQ(&root.GetTransform().GetChild(0), &first.GetTransform());
    EXPECT_EQ(root.GetTransform().Find("Second/Leaf"), &leaf.GetTransform());
    EXPECT_EQ(root.GetTransform().Find("Leaf"), nullptr) << "a path names direct children";
    EXPECT_EQ(&leaf.GetTransform().Root(), &root.GetTransform());
}

TEST_F(TransformTest, TranslateAndRotateInSelfAndWorldSpace) {
    GameObject& object = scene.CreateObject("Object");
    object.GetTransform().SetEulerAngles({0, 90, 0});
    object.GetTransform().Translate({0, 0, 1});
    ExpectNear(object.GetTransform().Position(), {1, 0, 0}, "self space moves along its forward");
    object.GetTransform().Translate({0, 0, 1}, platform::Space::World);
    ExpectNear(object.GetTransform().Position(), {1, 0, 1});
    object.GetTransform().Rotate({90, 0, 0}, platform::Space::Self);
    ExpectNear(object.GetTransform().Forward(), {0, -1, 0}, "pitching about its own right looks down");
    object.GetTransform().LookAt({1, 0, 5});
    ExpectNear(object.GetTransform().Forward(), {0, 0, 1});
}

} // namespace
