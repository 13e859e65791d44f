/*
 * Checks rotations and transforms against results worked out by hand, then checks the world values
 * that transforms keep between reads. The axes are left-handed, angles are in degrees, and Euler
 * angles apply roll first, then pitch, then yaw. The later tests read world values so that they
 * are kept, change something at or above them, and compare the next reads with values composed
 * afresh from the local ones. That comparison is exact, so the composing helpers must multiply in
 * the same order as the transforms do; the results worked out by hand are allowed a small
 * tolerance.
 */
#include "platform/core/Log.h"
#include "platform/core/Rotation.h"
#include "platform/engine/Engine.h"
#include "support/ExpectNear.h"

#include <functional>
#include <glm/gtc/epsilon.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using platform::Engine;
using platform::GameObject;
using platform::Rotation;
using platform::Transform;
using testing_support::ExpectNear;

namespace {

// For lengths and unit vectors. Angles in degrees get wider tolerances of their own.
constexpr float kEps = 1e-4f;

// Angles compared on the circle: 359.99999 equals 0.
void ExpectSameAngles(glm::vec3 actual, glm::vec3 expected, const std::string& what) {
    // Each axis is compared by itself, so two sets of angles that describe the same rotation in
    // different ways count as different. Callers have to choose angles that have one expected
    // form.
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
    // Each case turns one axis. For example, in {0, 90, 90} the roll takes up to -x and the yaw
    // then takes -x to +z; in the opposite order the yaw would leave up alone and the result would
    // be -x. In the last case the parts are sin 30 = 0.5 downwards and cos 30 = 0.866 forwards.
    const Case cases[] = {
        {.euler = {0, 90, 0}, .axis = Rotation::kForward, .expected = {1, 0, 0}, .why = "yaw 90 faces +x"},
        {.euler = {0, -90, 0}, .axis = Rotation::kForward, .expected = {-1, 0, 0}, .why = "yaw -90 faces -x"},
        {.euler = {0, 180, 0},
         .axis = Rotation::kForward,
         .expected = {0, 0, -1},
         .why = "yaw 180 faces back"},
        {.euler = {90, 0, 0},
         .axis = Rotation::kForward,
         .expected = {0, -1, 0},
         .why = "positive pitch looks down"},
        {.euler = {0, 0, 90},
         .axis = Rotation::kRight,
         .expected = {0, 1, 0},
         .why = "positive roll turns right to up"},
        {.euler = {0, 90, 90}, .axis = Rotation::kUp, .expected = {0, 0, 1}, .why = "roll first, then yaw"},
        {.euler = {90, 90, 0},
         .axis = Rotation::kRight,
         .expected = {0, 0, -1},
         .why = "pitch leaves right alone, yaw then turns it"},
        {.euler = {30, 0, 0},
         .axis = Rotation::kForward,
         .expected = {0, -0.5f, 0.8660254f},
         .why = "pitch 30"},
    };
    for (const auto& c : cases) {
        ExpectNear(Rotation::Euler(c.euler) * c.axis, c.expected, kEps, c.why);
    }
}

TEST(RotationTest, HeadingIsMeasuredFromForwardTowardsRight) {
    EXPECT_NEAR(Rotation::Heading({0, 0, 1}), 0.0f, kEps);
    EXPECT_NEAR(Rotation::Heading({1, 0, 0}), 90.0f, kEps);
    // The heading is signed, so a left turn gives -90, where the Euler angles would give 270.
    EXPECT_NEAR(Rotation::Heading({-1, 0, 0}), -90.0f, kEps);
    EXPECT_NEAR(Rotation::Heading({1, 5, 1}), 45.0f, kEps) << "height does not change the heading";
}

TEST(RotationTest, EulerRoundTripsInZeroTo360) {
    // The pitch stays between -90 and 90 in each case. Beyond that the same rotation is also
    // described by a smaller pitch with yaw and roll turned by 180, and a comparison axis by axis
    // would fail. The 89.5 comes close to the limit without reaching it.
    const glm::vec3 cases[] = {{0, 0, 0},     {10, 20, 30},  {350, 10, 0},  {-30, -45, -60},
                               {89.5f, 0, 0}, {0, 270, 180}, {45, 135, 225}};
    for (const auto& angles : cases) {
        const glm::vec3 euler = Rotation::ToEuler(Rotation::Euler(angles));
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(euler[i], 0.0f);
            EXPECT_LT(euler[i], 360.0f);
        }
        // Negative input comes back in the range from 0 to 360, -30 as 330 for example, and so has
        // to be compared on the circle.
        ExpectSameAngles(euler, angles, "round trip");
    }
}

TEST(RotationTest, EulerOfAStraightDownLookKeepsTheHeading) {
    // At a pitch of 90 yaw and roll turn about the same line, so many sets of angles give this
    // rotation. The test therefore compares the turned axes and not the angles; the up axis is the
    // one that carries the heading.
    const glm::quat down = Rotation::Euler({90, 30, 0});
    const glm::quat back = Rotation::Euler(Rotation::ToEuler(down));
    ExpectNear(back * Rotation::kForward, down * Rotation::kForward, kEps, "forward");
    ExpectNear(back * Rotation::kUp, down * Rotation::kUp, kEps, "up");
}

TEST(RotationTest, LookRotationFacesTheDirectionWithUpKept) {
    const glm::quat look = Rotation::LookRotation({1, 0, 1});
    // The direction passed in has length 1.41, while the forward axis always has length 1, hence
    // the normalized expectation.
    ExpectNear(look * Rotation::kForward, glm::normalize(glm::vec3(1, 0, 1)));
    ExpectNear(look * Rotation::kUp, {0, 1, 0});
    EXPECT_NEAR(Rotation::ToEuler(look).y, 45.0f, 1e-3f);
    // A zero vector has no direction and can not be normalized; the identity is expected instead
    // of NaN values.
    const glm::quat none = Rotation::LookRotation({0, 0, 0});
    ExpectNear(none * Rotation::kForward, Rotation::kForward, kEps, "zero direction gives identity");
    // The direction is parallel to the usual up axis here, so a cross product of the two is zero
    // and gives no right axis. The rotation needs another reference for this case.
    ExpectNear(Rotation::LookRotation({0, 1, 0}) * Rotation::kForward, {0, 1, 0}, kEps,
               "straight up still looks up");
}

TEST(RotationTest, NlerpTakesTheShorterWay) {
    // The two are 20 degrees apart across 0, so half-way is 0; the long way round would give 180.
    const glm::quat a = Rotation::Euler({0, 350, 0});
    const glm::quat b = Rotation::Euler({0, 10, 0});
    EXPECT_NEAR(Rotation::DeltaAngle(0.0f, Rotation::ToEuler(Rotation::Nlerp(a, b, 0.5f)).y), 0.0f, 1e-3f);
    EXPECT_NEAR(Rotation::Angle(Rotation::Nlerp(a, b, 0.0f), a), 0.0f, 0.05f);
    EXPECT_NEAR(Rotation::Angle(Rotation::Nlerp(a, b, 1.0f), b), 0.0f, 0.05f);
    // The dot products of a with b and of a with -b have opposite signs. One of the two half-way
    // checks therefore blends quaternions of opposite sign, which goes the long way round unless
    // one of them is negated first.
    EXPECT_NEAR(Rotation::Angle(Rotation::Nlerp(a, -b, 0.5f), Rotation::Euler({0, 0, 0})), 0.0f, 0.05f)
        << "the same rotation with the other sign still goes the short way";
}

TEST(RotationTest, DeltaAngleIsSignedAndShortest) {
    struct Case {
        float from, to, expected;
    };
    // The difference is wrapped to the nearer way round: 0 to 190 becomes 190 - 360 = -170, and
    // -720 to 30 is 750, which leaves 30 after two full turns. Exactly half a turn stays positive.
    for (const auto& c :
         {Case{.from = 350, .to = 10, .expected = 20}, Case{.from = 10, .to = 350, .expected = -20},
          Case{.from = 0, .to = 180, .expected = 180}, Case{.from = 0, .to = 190, .expected = -170},
          Case{.from = -720, .to = 30, .expected = 30}, Case{.from = 90, .to = 90, .expected = 0}}) {
        EXPECT_NEAR(Rotation::DeltaAngle(c.from, c.to), c.expected, 1e-4f) << c.from << " -> " << c.to;
    }
}

class TransformTest : public ::testing::Test {
protected:
    Engine engine;
    // Bound from the engine, so it must stay declared after it: members are initialised in the
    // order of their declaration.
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
    // Two yaws about the same axis, 90 + 90.
    ExpectSameAngles(child.GetTransform().EulerAngles(), {0, 180, 0}, "rotations add up");
    ExpectNear(child.GetTransform().LossyScale(), {2, 2, 2});
    ExpectNear(child.GetTransform().Forward(), {0, 0, -1});
    ExpectNear(child.GetTransform().Right(), {-1, 0, 0});
    ExpectNear(child.GetTransform().Up(), {0, 1, 0});

    // The offset from the parent is (4, 0, 0). Undoing yaw 90 makes it (0, 0, 4), and undoing the
    // scale of 2 makes it (0, 0, 2).
    child.GetTransform().SetPosition({5, 2, 3});
    ExpectNear(child.GetTransform().LocalPosition(), {0, 0, 2}, kEps,
               "world +x is local +z under yaw 90, halved");
    // Going to the world and back has to undo position, rotation and scale together, so the point
    // has a different value on each axis.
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
    ExpectNear(keep.GetTransform().Position(), {1, 2, 3}, kEps, "world position kept");
    ExpectSameAngles(keep.GetTransform().EulerAngles(), {0, 45, 0}, "world rotation kept");
    // The parent already turns by 90, so the child needs 45 - 90 = -45, which reads as 315.
    ExpectSameAngles(keep.GetTransform().LocalEulerAngles(), {0, 315, 0}, "local rotation adjusted");

    GameObject& local = scene.CreateObject("Local");
    local.GetTransform().SetPosition({1, 0, 0});
    local.GetTransform().SetParent(&parent.GetTransform(), false);
    ExpectNear(local.GetTransform().LocalPosition(), {1, 0, 0}, kEps, "local values kept");
    // The parent's scale makes (1, 0, 0) into (2, 0, 0), yaw 90 turns that to (0, 0, -2), and the
    // parent's position adds 10 to x.
    ExpectNear(local.GetTransform().Position(), {10, 0, -2}, kEps, "so the world position moves");

    // Without the second argument the world pose is kept, as with true.
    keep.GetTransform().SetParent(nullptr);
    ExpectNear(keep.GetTransform().Position(), {1, 2, 3}, kEps, "back at the root, same place");
    // Only "Local" is left below the parent, so leaving also removed "Keep" from its list of
    // children.
    EXPECT_EQ(parent.GetTransform().ChildCount(), 1);
}

TEST_F(TransformTest, RefusesCyclesInTheHierarchy) {
    platform::LogCapture log;
    GameObject& a = scene.CreateObject("A");
    GameObject& b = scene.CreateObject("B", a);
    // B already hangs below A. Accepting this would close a loop, and a walk up the parents would
    // not end. The call leaves A a root and logs one error.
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
    // Moving one child shifts the others: Second goes to index 0 and First from 0 to 1.
    second.GetTransform().SetAsFirstSibling();
    EXPECT_EQ(&root.GetTransform().GetChild(0), &second.GetTransform());
    EXPECT_EQ(first.GetTransform().GetSiblingIndex(), 1);
    first.GetTransform().SetSiblingIndex(0);
    EXPECT_EQ(&root.GetTransform().GetChild(0), &first.GetTransform());
    // The path starts below the transform it is called on, so "Root" is not part of it.
    EXPECT_EQ(root.GetTransform().Find("Second/Leaf"), &leaf.GetTransform());
    EXPECT_EQ(root.GetTransform().Find("Leaf"), nullptr) << "a path names direct children";
    EXPECT_EQ(&leaf.GetTransform().Root(), &root.GetTransform());
}

TEST_F(TransformTest, TranslateAndRotateInSelfAndWorldSpace) {
    GameObject& object = scene.CreateObject("Object");
    object.GetTransform().SetEulerAngles({0, 90, 0});
    // Without a space given, the offset is in the object's own axes: yaw 90 turns its +z to world
    // +x.
    object.GetTransform().Translate({0, 0, 1});
    ExpectNear(object.GetTransform().Position(), {1, 0, 0}, kEps, "self space moves along its forward");
    object.GetTransform().Translate({0, 0, 1}, platform::Space::World);
    ExpectNear(object.GetTransform().Position(), {1, 0, 1});
    // Forward points along world +x at this moment. A turn about the world's x axis would leave it
    // there, so looking down shows that the object's own right axis was used.
    object.GetTransform().Rotate({90, 0, 0}, platform::Space::Self);
    ExpectNear(object.GetTransform().Forward(), {0, -1, 0}, kEps, "pitching about its own right looks down");
    // The object stands at (1, 0, 1), so the target lies straight along +z. The earlier yaw and
    // pitch are replaced, not added to.
    object.GetTransform().LookAt({1, 0, 5});
    ExpectNear(object.GetTransform().Forward(), {0, 0, 1});
}

// -- Kept world values -----------------------------------------------------------------------------------

// The world values composed afresh from the local ones, walking up the parents in the order the
// transforms compose them: what a kept value must equal to the bit, however it was kept.
glm::mat4 ComposedMatrix(const Transform& t) {
    // Read from right to left: a point is scaled first, then turned, then moved.
    const glm::mat4 local = glm::translate(glm::mat4(1.0f), t.LocalPosition()) *
                            glm::mat4_cast(t.LocalRotation()) * glm::scale(glm::mat4(1.0f), t.LocalScale());
    // The parent's full matrix is multiplied by the local one, from the root down. Float products
    // round differently when grouped in another way, so regrouping this would break the exact
    // comparison.
    return t.Parent() != nullptr ? ComposedMatrix(*t.Parent()) * local : local;
}

// Composed from the quaternions and not taken out of the matrix, where scale is mixed into the
// axes.
glm::quat ComposedRotation(const Transform& t) {
    return t.Parent() != nullptr ? ComposedRotation(*t.Parent()) * t.LocalRotation() : t.LocalRotation();
}

// A product for each axis alone. It leaves out any rotation between parent and child, so under an
// uneven scale it is not the full effect that the matrix has.
glm::vec3 ComposedScale(const Transform& t) {
    return t.Parent() != nullptr ? ComposedScale(*t.Parent()) * t.LocalScale() : t.LocalScale();
}

// Compares without a tolerance, so a value that is stale or was composed along another route fails
// even when it is nearly right. The name of the case and of the object go into the message because
// one loop checks many transforms.
void ExpectFresh(const Transform& t, const std::string& what) {
    const std::string name = what + ": " + t.GetGameObject().Name();
    // The position is the local position taken through the parent's matrix; w = 1 makes the
    // parent's own translation count. A root has no parent matrix, so its local position is the
    // answer.
    const glm::vec3 position =
        t.Parent() != nullptr ? glm::vec3(ComposedMatrix(*t.Parent()) * glm::vec4(t.LocalPosition(), 1.0f))
                              : t.LocalPosition();
    EXPECT_EQ(t.LocalToWorldMatrix(), ComposedMatrix(t)) << name;
    EXPECT_EQ(t.WorldToLocalMatrix(), glm::inverse(ComposedMatrix(t))) << name;
    EXPECT_EQ(t.Position(), position) << name;
    EXPECT_EQ(t.Rotation(), ComposedRotation(t)) << name;
    EXPECT_EQ(t.LossyScale(), ComposedScale(t)) << name;
}

// Reads every world value, so that whatever can be kept is.
void ReadWorld(const Transform& t) {
    (void)t.LocalToWorldMatrix();
    (void)t.WorldToLocalMatrix();
    (void)t.Position();
    (void)t.Rotation();
    (void)t.LossyScale();
}

// A rig holding an arm holding a hand, all turned and scaled, and a stand to hang things on.
struct Family {
    // References to transforms that the scene's objects own. Since they are references, a const
    // Family still lets a case change the transforms behind them.
    Transform& rig;
    Transform& arm;
    Transform& hand;
    Transform& stand;

    std::vector<Transform*> All() const { return {&rig, &arm, &hand, &stand}; }
};

// The arm is stretched unevenly and the hand below it is rolled by 45 degrees, so the hand's
// matrix holds a shear. Rotation and scale can not simply be swapped there, and an error in the
// order of composing shows.
Family MakeFamily(platform::Scene& scene) {
    GameObject& rig = scene.CreateObject("Rig");
    GameObject& arm = scene.CreateObject("Arm", rig);
    GameObject& hand = scene.CreateObject("Hand", arm);
    GameObject& stand = scene.CreateObject("Stand");
    // The rig and the stand are roots, so their world position is their local one; the arm and the
    // hand get local values.
    rig.GetTransform().SetPosition({1, 2, 3});
    rig.GetTransform().SetEulerAngles({0, 90, 0});
    rig.GetTransform().SetLocalScale({2, 2, 2});
    arm.GetTransform().SetLocalPosition({1, 0, 0});
    arm.GetTransform().SetLocalEulerAngles({30, 0, 0});
    arm.GetTransform().SetLocalScale({1, 3, 1});
    hand.GetTransform().SetLocalPosition({0, 1, 2});
    hand.GetTransform().SetLocalEulerAngles({0, 0, 45});
    stand.GetTransform().SetPosition({-4, 0, 1});
    stand.GetTransform().SetEulerAngles({0, -60, 10});
    stand.GetTransform().SetLocalScale({0.5f, 1, 1});
    return {rig.GetTransform(), arm.GetTransform(), hand.GetTransform(), stand.GetTransform()};
}

TEST_F(TransformTest, KeptWorldValuesFollowEveryChangeAtOrAboveThem) {
    struct Case {
        const char* what;
        std::function<void(const Family&)> change;
    };
    // The names are seen from the hand: the arm is its parent and the rig its grandparent. The
    // cases go through the setters on the rig, then those on the arm, then changes of parent,
    // because each way of altering a local value or a parent has to renew what lies below.
    const std::vector<Case> cases{
        {.what = "grandparent moved",
         .change =
             [](const Family& f) {
                 f.rig.SetPosition({5, 0, -1});
             }},
        {.what = "grandparent moved locally",
         .change =
             [](const Family& f) {
                 f.rig.SetLocalPosition({0, 1, 0});
             }},
        {.what = "grandparent turned",
         .change =
             [](const Family& f) {
                 f.rig.SetEulerAngles({10, 20, 30});
             }},
        {.what = "grandparent turned locally",
         .change =
             [](const Family& f) {
                 f.rig.SetLocalEulerAngles({0, 45, 0});
             }},
        {.what = "grandparent given a rotation",
         .change =
             [](const Family& f) {
                 f.rig.SetLocalRotation(Rotation::Euler({5, 0, 80}));
             }},
        {.what = "grandparent scaled",
         .change =
             [](const Family& f) {
                 f.rig.SetLocalScale({1, 0.5f, 3});
             }},
        {.what = "grandparent looking at a point",
         .change =
             [](const Family& f) {
                 f.rig.LookAt({0, 5, 0});
             }},
        {.what = "parent translated in world space",
         .change =
             [](const Family& f) {
                 f.arm.Translate({0, 0, 2}, platform::Space::World);
             }},
        {.what = "parent translated in its own space",
         .change =
             [](const Family& f) {
                 f.arm.Translate({1, 1, 0});
             }},
        {.what = "parent rotated in world space",
         .change =
             [](const Family& f) {
                 f.arm.Rotate({0, 45, 0}, platform::Space::World);
             }},
        {.what = "parent rotated in its own space",
         .change =
             [](const Family& f) {
                 f.arm.Rotate({20, 0, 0});
             }},
        {.what = "parent given a world rotation",
         .change =
             [](const Family& f) {
                 // The world rotation has to be converted to a local one through the rig's
                 // rotation, which was kept by the earlier read.
                 f.arm.SetRotation(Rotation::Euler({0, 0, 90}));
             }},
        {.what = "parent moved in the world",
         .change =
             [](const Family& f) {
                 // Likewise the world position goes through the inverse of the rig's matrix, so a
                 // wrong kept inverse would show as a wrong local position.
                 f.arm.SetPosition({7, 7, 7});
             }},
        {.what = "parent hung on the stand, local values kept",
         .change = [](const Family& f) { f.arm.SetParent(&f.stand, false); }},
        {.what = "parent hung on the stand, world pose kept",
         .change = [](const Family& f) { f.arm.SetParent(&f.stand, true); }},
        {.what = "parent made a root, local values kept",
         .change = [](const Family& f) { f.arm.SetParent(nullptr, false); }},
        {.what = "grandchild hung on the grandparent",
         .change = [](const Family& f) { f.hand.SetParent(&f.rig, false); }},
        {.what = "grandparent hung on the stand",
         .change = [](const Family& f) { f.rig.SetParent(&f.stand, false); }},
        {.what = "grandchild hung on the stand, world pose kept",
         .change = [](const Family& f) { f.hand.SetParent(&f.stand); }},
        {.what = "a root hung on the grandchild, local values kept",
         .change = [](const Family& f) { f.stand.SetParent(&f.hand, false); }},
    };
    for (const Case& c : cases) {
        // Each case gets a new family, as the change before it has altered the old one. Earlier
        // families stay in the scene but are not connected to this one.
        const Family family = MakeFamily(scene);
        // Without this read nothing would be kept, the later reads would compose from scratch, and
        // a setter that fails to renew its descendants would go unnoticed.
        for (const Transform* t : family.All()) {
            ReadWorld(*t);
        }
        c.change(family);
        // All four are checked, including those the change should not touch.
        for (const Transform* t : family.All()) {
            ExpectFresh(*t, c.what);
        }
        // All kept again; now changes above a part-read hierarchy: only the hand read between them.
        family.rig.SetPosition({0, -3, 2});
        (void)family.hand.Position();
        // These changes meet a mix of renewed and outdated values, as only the hand's position has
        // been read since the rig moved. A transform that is already marked as outdated must not
        // stop a new change from reaching one below it that was renewed. Turning the stand matters
        // in the cases where something now hangs on it.
        family.stand.Rotate({0, 30, 0});
        family.rig.SetLocalScale({1, 2, 1});
        family.arm.SetLocalEulerAngles({0, 0, -20});
        for (const Transform* t : family.All()) {
            ExpectFresh(*t, std::string(c.what) + ", then changed again");
        }
    }
}

TEST_F(TransformTest, AGrandchildReadBeforeItsGrandparentMovesMovesWithIt) {
    GameObject& grandparent = scene.CreateObject("Grandparent");
    GameObject& parent = scene.CreateObject("Parent", grandparent);
    GameObject& grandchild = scene.CreateObject("Grandchild", parent);
    parent.GetTransform().SetLocalPosition({0, 0, 1});
    grandchild.GetTransform().SetLocalPosition({0, 0, 1});
    // The offsets add up, 1 + 1 = 2. This read also makes the grandchild keep its world values,
    // which is what the following moves have to overturn.
    ExpectNear(grandchild.GetTransform().Position(), {0, 0, 2}, kEps, "before");

    grandparent.GetTransform().SetPosition({3, 0, 0});
    ExpectNear(grandchild.GetTransform().Position(), {3, 0, 2}, kEps, "moved");
    grandparent.GetTransform().SetEulerAngles({0, 90, 0});
    // The offset (0, 0, 2) turns to (2, 0, 0), and the grandparent's x of 3 makes it 5.
    ExpectNear(grandchild.GetTransform().Position(), {5, 0, 0}, kEps, "turned: local +z is world +x");
    ExpectNear(grandchild.GetTransform().Forward(), {1, 0, 0}, kEps, "turned");
    grandparent.GetTransform().SetLocalScale({2, 2, 2});
    // The scale doubles the offset from 2 to 4, so x is 3 + 4 = 7; the grandparent itself does not
    // move.
    ExpectNear(grandchild.GetTransform().Position(), {7, 0, 0}, kEps, "scaled");
    ExpectNear(grandchild.GetTransform().LossyScale(), {2, 2, 2}, kEps, "scaled");
}

TEST_F(TransformTest, SettingWorldValuesUnderATurnedOrScaledParentLandsThere) {
    struct Case {
        const char* what;
        glm::vec3 parentEuler;
        glm::vec3 parentScale;
        glm::vec3 grandparentEuler;
    };
    // The uneven scale comes without a turn, and the turned parents have an even scale, so the
    // parents add no shear.
    const std::vector<Case> cases{
        {.what = "turned parent",
         .parentEuler = {0, 90, 0},
         .parentScale = {1, 1, 1},
         .grandparentEuler = {0, 0, 0}},
        {.what = "unevenly scaled parent",
         .parentEuler = {0, 0, 0},
         .parentScale = {2, 0.5f, 4},
         .grandparentEuler = {0, 0, 0}},
        {.what = "turned and scaled parent",
         .parentEuler = {30, 60, 0},
         .parentScale = {2, 2, 2},
         .grandparentEuler = {0, 0, 0}},
        {.what = "turned parent under a turned grandparent",
         .parentEuler = {0, 45, 0},
         .parentScale = {3, 3, 3},
         .grandparentEuler = {0, 0, 90}},
    };
    const glm::vec3 first{1, 2, 3};
    const glm::vec3 second{-2, 0, 5};
    const glm::quat facing = Rotation::Euler({0, 30, 10});
    for (const Case& c : cases) {
        GameObject& grandparent = scene.CreateObject("Grandparent");
        GameObject& parent = scene.CreateObject("Parent", grandparent);
        GameObject& child = scene.CreateObject("Child", parent);
        grandparent.GetTransform().SetPosition({0, 1, 0});
        grandparent.GetTransform().SetEulerAngles(c.grandparentEuler);
        parent.GetTransform().SetLocalPosition({4, 0, -1});
        parent.GetTransform().SetLocalEulerAngles(c.parentEuler);
        parent.GetTransform().SetLocalScale(c.parentScale);
        Transform& t = child.GetTransform();

        // The position has to be taken back through the parents. With the unevenly scaled parent
        // at (4, 1, -1), the offset to (1, 2, 3) is (-3, 1, 4), and dividing by (2, 0.5, 4) gives
        // the local position (-1.5, 2, 1).
        t.SetPosition(first);
        t.SetRotation(facing);
        // Read after the rotation was set as well, so it also shows that turning the child about
        // its own origin leaves it in place.
        ExpectNear(t.Position(), first, kEps, std::string(c.what) + ": position");
        EXPECT_NEAR(Rotation::Angle(t.Rotation(), facing), 0.0f, 0.05f) << c.what;

        // The parents' matrices and inverses have been kept; turning the grandparent must renew them.
        grandparent.GetTransform().Rotate({0, 0, 25});
        // A different target than before, so a child that stayed where it was would fail. With the
        // inverse from before the turn, the local position would be worked out for the old pose of
        // the parents and the child would land elsewhere.
        t.SetPosition(second);
        t.SetRotation(facing);
        ExpectNear(t.Position(), second, kEps, std::string(c.what) + ": after the grandparent turned");
        EXPECT_NEAR(Rotation::Angle(t.Rotation(), facing), 0.0f, 0.05f) << c.what << " after the turn";
        ExpectFresh(t, c.what);
    }
}

TEST_F(TransformTest, AClonesWorldValuesAreItsOwn) {
    GameObject& original = scene.CreateObject("Original");
    GameObject& hand = scene.CreateObject("Hand", original);
    original.GetTransform().SetPosition({1, 0, 0});
    hand.GetTransform().SetLocalPosition({0, 0, 1});
    GameObject& holder = scene.CreateObject("Holder");
    holder.GetTransform().SetPosition({0, 5, 0});
    holder.GetTransform().SetEulerAngles({0, 180, 0});
    // The values must be kept before cloning; a clone that took them over would report the
    // original's place.
    ReadWorld(original.GetTransform());
    ReadWorld(hand.GetTransform());
    ReadWorld(holder.GetTransform());

    // Yaw 90 turns the hand's local +z to world +x.
    GameObject& placed = scene.Instantiate(original, {10, 0, 0}, Rotation::Euler({0, 90, 0}));
    // Found by its plain name, as the children of a clone keep theirs.
    Transform& placedHand = *placed.GetTransform().Find("Hand");
    // The hand's offset (0, 0, 1) becomes (1, 0, 0) under yaw 90 and is added to the clone's x of
    // 10.
    ExpectNear(placedHand.Position(), {11, 0, 0}, kEps, "placed clone");
    ExpectFresh(placedHand, "placed clone");

    // Under the holder, at the original's local values: yaw 180 turns local +x to world -x.
    GameObject& held = scene.Instantiate(original, &holder.GetTransform());
    Transform& heldHand = *held.GetTransform().Find("Hand");
    // Yaw 180 makes the clone's local (1, 0, 0) into (-1, 0, 0) and the hand's (0, 0, 1) into (0,
    // 0, -1); with the holder at (0, 5, 0) that gives (-1, 5, -1).
    ExpectNear(heldHand.Position(), {-1, 5, -1}, kEps, "held clone");
    ExpectFresh(heldHand, "held clone");

    // From here each tree is moved in turn, to show that a change reaches its own descendants and
    // does not reach those of a copy.
    original.GetTransform().SetPosition({-8, 0, 0});
    ExpectNear(placedHand.Position(), {11, 0, 0}, kEps, "the original moving leaves the clone");
    ExpectNear(hand.GetTransform().Position(), {-8, 0, 1}, kEps, "the original's hand follows it");
    placed.GetTransform().SetPosition({20, 0, 0});
    ExpectNear(placedHand.Position(), {21, 0, 0}, kEps, "the clone's hand follows the clone");
    // The holder is no part of the cloned tree, so this shows that the clone was linked to its new
    // parent for later changes too, and not only placed there once.
    holder.GetTransform().SetPosition({0, 6, 0});
    ExpectNear(heldHand.Position(), {-1, 6, -1}, kEps, "the held clone's hand follows the holder");
}

} // namespace
