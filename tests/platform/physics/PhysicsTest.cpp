// Tests of Physics: trigger enter and exit on the fixed step (both sides, with the other collider), what
// sends nothing, colliders that go while touching, the order of the calls, and ray queries with layer
// masks, distances and triggers.
//
// Each engine.Frame(0.02f) is one fixed step.
#include "platform/physics/Physics.h"
#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using platform::BoxCollider;
using platform::Collider;
using platform::Component;
using platform::Engine;
using platform::GameObject;
using platform::Physics;
using platform::RaycastHit;
using platform::Rigidbody;
using platform::Scene;
using platform::SphereCollider;

namespace {

constexpr float kStep = 0.02f;

// One call heard by a listener: "cloth: enter scissors [Untagged] @5".
using Heard = std::vector<std::string>;

// Writes down every trigger call its object gets, and the frame calls when asked.
class Listener : public Component {
public:
    Listener(std::shared_ptr<Heard> heard, std::string name)
        : heard_(std::move(heard)), name_(std::move(name)) {}

    std::function<void(Collider&)> onEnter;
    std::function<void()> onFixedUpdate;
    bool recordFrameCalls = false;

protected:
    void OnTriggerEnter(Collider& other) override {
        Record("enter", other);
        if (onEnter) {
            onEnter(other);
        }
    }
    void OnTriggerExit(Collider& other) override { Record("exit", other); }
    void FixedUpdate() override {
        if (recordFrameCalls) {
            heard_->push_back(name_ + ": FixedUpdate");
        }
        if (onFixedUpdate) {
            onFixedUpdate();
        }
    }
    void Update() override {
        if (recordFrameCalls) {
            heard_->push_back(name_ + ": Update");
        }
    }

private:
    void Record(const std::string& what, Collider& other) {
        const GameObject& object = other.GetGameObject();
        heard_->push_back(name_ + ": " + what + " " + object.Name() + " [" + object.Tag() + "] @" +
                          std::to_string(platform::Time::Main().FrameCount()));
    }

    std::shared_ptr<Heard> heard_;
    std::string name_;
};

class PhysicsTest : public ::testing::Test {
protected:
    Engine engine;
    Scene& scene = engine.ActiveScene();
    std::shared_ptr<Heard> heard = std::make_shared<Heard>();

    GameObject& Object(const std::string& name, glm::vec3 position, const std::string& tag = "Untagged") {
        GameObject& object = scene.CreateObject(name);
        object.GetTransform().SetPosition(position);
        object.SetTag(tag);
        return object;
    }
    SphereCollider& Sphere(GameObject& object, float radius, bool isTrigger = false) {
        auto& sphere = object.AddComponent<SphereCollider>();
        sphere.radius = radius;
        sphere.isTrigger = isTrigger;
        return sphere;
    }
    BoxCollider& Box(GameObject& object, glm::vec3 size, bool isTrigger = false) {
        auto& box = object.AddComponent<BoxCollider>();
        box.size = size;
        box.isTrigger = isTrigger;
        return box;
    }
    Listener& Listen(GameObject& object) { return object.AddComponent<Listener>(heard, object.Name()); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine.Frame(kStep);
        }
    }
};

TEST_F(PhysicsTest, ABodyMovingThroughATriggerEntersOnceAndExitsOnce) {
    // A cloth trigger 1 wide at the origin; the scissors, a ball of radius 0.1, start at x = −1.05 and move
    // 5 m/s × 0.02 s = 0.1 per step, so after frame k they are at −1.05 + 0.1 k. They touch while
    // x is within [−0.6, 0.6]: first at frame 5 (−0.55), last at frame 16 (0.55).
    GameObject& cloth = Object("cloth", {0, 0, 0}, "Cloth");
    Box(cloth, {1, 1, 1}, true);
    Listen(cloth);
    GameObject& scissors = Object("scissors", {-1.05f, 0, 0});
    Sphere(scissors, 0.1f);
    scissors.AddComponent<Rigidbody>().velocity = {5, 0, 0};
    Listen(scissors);

    Frames(25);
    // The cloth came live first, so it hears first.
    EXPECT_EQ(*heard, (Heard{"cloth: enter scissors [Untagged] @5", "scissors: enter cloth [Cloth] @5",
                             "cloth: exit scissors [Untagged] @17", "scissors: exit cloth [Cloth] @17"}));
}

TEST_F(PhysicsTest, StayingInsideEntersOnlyOnce) {
    GameObject& zone = Object("zone", {0, 0, 0}, "Perfect");
    Collider& trigger = Box(zone, {2, 2, 2}, true);
    GameObject& handle = Object("handle", {0.5f, 0, 0});
    Collider& ball = Sphere(handle, 0.2f);
    Listen(handle);

    Frames(10);
    EXPECT_EQ(*heard, (Heard{"handle: enter zone [Perfect] @1"}));
    EXPECT_TRUE(platform::Physics::Of(scene).AreTouching(trigger, ball));
}

TEST_F(PhysicsTest, TheContactIsReportedInTheFixedStepThatMadeIt) {
    // Physics runs right after FixedUpdate, in the same step, and before the frame's Update.
    GameObject& zone = Object("zone", {0, 0, 0});
    Box(zone, {1, 1, 1}, true);
    GameObject& hand = Object("hand", {5, 0, 0});
    Sphere(hand, 0.1f);
    Listener& listener = Listen(hand);
    listener.recordFrameCalls = true;
    listener.onFixedUpdate = [&hand] {
        if (platform::Time::Main().FrameCount() == 2) {
            hand.GetTransform().SetPosition({0, 0, 0});
        }
    };

    Frames(2);
    EXPECT_EQ(*heard, (Heard{"hand: FixedUpdate", "hand: Update", "hand: FixedUpdate",
                             "hand: enter zone [Untagged] @2", "hand: Update"}));
}

TEST_F(PhysicsTest, OnlyPairsWithATriggerReport) {
    struct Case {
        std::string name;
        bool aIsTrigger = false;
        bool bIsTrigger = false;
        bool reported = false;
    };
    const std::vector<Case> cases = {
        {.name = "two solid colliders"},
        {.name = "trigger and solid", .aIsTrigger = true, .reported = true},
        {.name = "solid and trigger", .bIsTrigger = true, .reported = true},
        {.name = "two triggers", .aIsTrigger = true, .bIsTrigger = true, .reported = true},
    };
    for (const Case& c : cases) {
        heard->clear();
        GameObject& a = Object("a", {0, 0, 0});
        Sphere(a, 0.5f, c.aIsTrigger);
        Listen(a);
        GameObject& b = Object("b", {0.5f, 0, 0});
        Sphere(b, 0.5f, c.bIsTrigger);
        b.AddComponent<Rigidbody>().velocity = {1, 0, 0};
        Listen(b);

        Frames(1);
        const Heard expected =
            c.reported ? Heard{"a: enter b [Untagged] @" + std::to_string(engine.GetTime().FrameCount()),
                               "b: enter a [Untagged] @" + std::to_string(engine.GetTime().FrameCount())}
                       : Heard{};
        EXPECT_EQ(*heard, expected) << c.name;
        EXPECT_NEAR(b.GetTransform().Position().x, 0.52f, 1e-6f) << c.name << ": nothing stops a body";
        a.DestroyImmediate();
        b.DestroyImmediate();
    }
}

TEST_F(PhysicsTest, CollidersOfOneObjectOrOneBodyIgnoreEachOther) {
    // The hand: a body with a trigger, a second collider on it and a finger under it, all overlapping.
    GameObject& hand = Object("hand", {0, 0, 0});
    hand.AddComponent<Rigidbody>();
    Sphere(hand, 0.5f, true);
    Box(hand, {1, 1, 1});
    GameObject& finger = scene.CreateObject("finger", hand);
    finger.GetTransform().SetLocalPosition({0.3f, 0, 0});
    Sphere(finger, 0.2f, true);
    Listen(finger);
    Listen(hand);
    // A toy box with two colliders of its own, overlapping each other and nothing else.
    GameObject& toy = Object("toy", {10, 0, 0});
    Sphere(toy, 0.5f, true);
    Box(toy, {1, 1, 1}, true);
    Listen(toy);

    Frames(3);
    EXPECT_EQ(*heard, Heard{});

    // Anything else is reported as usual: 0.6 from the hand's ball (0.5 + 0.2) and 0.3 from the finger
    // (0.2 + 0.2); the hand's solid box and the customer are both solid.
    GameObject& customer = Object("customer", {0.6f, 0, 0});
    Sphere(customer, 0.2f);
    Frames(1);
    EXPECT_EQ(*heard, (Heard{"hand: enter customer [Untagged] @4", "finger: enter customer [Untagged] @4"}));
}

TEST_F(PhysicsTest, AColliderThatGoesWhileTouchingSendsNoExit) {
    // As in the classic engine: switching a collider off, deactivating its object or destroying either
    // drops its contacts without an exit. Coming back while still touching is a new enter.
    struct Case {
        std::string name;
        std::function<void(GameObject&, Collider&)> goAway;
        // None when it cannot come back.
        std::function<void(GameObject&, Collider&)> comeBack = nullptr;
    };
    const std::vector<Case> cases = {
        {.name = "collider disabled",
         .goAway = [](GameObject&, Collider& c) { c.SetEnabled(false); },
         .comeBack = [](GameObject&, Collider& c) { c.SetEnabled(true); }},
        {.name = "object deactivated",
         .goAway = [](GameObject& o, Collider&) { o.SetActive(false); },
         .comeBack = [](GameObject& o, Collider&) { o.SetActive(true); }},
        {.name = "object destroyed", .goAway = [](GameObject& o, Collider&) { o.Destroy(); }},
        {.name = "collider destroyed", .goAway = [](GameObject&, Collider& c) { c.Destroy(); }},
        {.name = "object destroyed at once",
         .goAway = [](GameObject& o, Collider&) { o.DestroyImmediate(); }},
    };
    for (const Case& c : cases) {
        heard->clear();
        GameObject& zone = Object("zone", {0, 0, 0}, "Measure");
        Collider& trigger = Box(zone, {1, 1, 1}, true);
        Listen(zone);
        GameObject& hand = Object("hand", {0, 0, 0});
        Collider& ball = Sphere(hand, 0.1f);

        Frames(1);
        const long entered = engine.GetTime().FrameCount();
        ASSERT_EQ(*heard, (Heard{"zone: enter hand [Untagged] @" + std::to_string(entered)})) << c.name;

        c.goAway(hand, ball);
        Frames(3);
        EXPECT_EQ(heard->size(), 1u) << c.name << ": no exit";
        if (c.comeBack) {
            EXPECT_FALSE(platform::Physics::Of(scene).AreTouching(trigger, ball)) << c.name;
            c.comeBack(hand, ball);
            Frames(1);
            EXPECT_EQ(heard->back(), "zone: enter hand [Untagged] @" + std::to_string(entered + 4)) << c.name;
            EXPECT_EQ(heard->size(), 2u) << c.name;
            hand.DestroyImmediate();
        }
        EXPECT_EQ(platform::Physics::Of(scene).Colliders(), std::vector<Collider*>{&trigger}) << c.name;
        zone.DestroyImmediate();
    }
}

TEST_F(PhysicsTest, DisabledComponentsHearContactsButDestroyedOnesDoNot) {
    GameObject& zone = Object("zone", {0, 0, 0});
    Box(zone, {1, 1, 1}, true);
    GameObject& asleep = Object("asleep", {0, 0, 0});
    Sphere(asleep, 0.1f);
    Listen(asleep).SetEnabled(false);
    GameObject& leaving = Object("leaving", {0, 0, 0});
    Sphere(leaving, 0.1f);
    Listen(leaving).Destroy();
    GameObject& doomed = Object("doomed", {0, 0, 0});
    Sphere(doomed, 0.1f);
    Listen(doomed);
    doomed.Destroy();

    // All of it happens in the first frame's fixed step, before the frame's end removes what was destroyed.
    Frames(1);
    EXPECT_EQ(*heard, (Heard{"asleep: enter zone [Untagged] @1"}));
}

TEST_F(PhysicsTest, CallsComeInTheOrderTheCollidersCameLiveExitsFirst) {
    for (const std::string name : {"first", "second", "third"}) {
        Box(Object(name, {0, 0, 0}), {1, 1, 1}, true);
    }
    Box(Object("next", {2, 0, 0}), {1, 1, 1}, true);
    GameObject& hand = Object("hand", {0, 0, 0});
    Sphere(hand, 0.1f);
    Rigidbody& body = hand.AddComponent<Rigidbody>();
    Listen(hand);

    Frames(1);
    // 100 m/s for one step: from the three at the origin straight into the next one, 2 further on.
    body.velocity = {100, 0, 0};
    Frames(1);
    EXPECT_EQ(*heard, (Heard{"hand: enter first [Untagged] @1", "hand: enter second [Untagged] @1",
                             "hand: enter third [Untagged] @1", "hand: exit first [Untagged] @2",
                             "hand: exit second [Untagged] @2", "hand: exit third [Untagged] @2",
                             "hand: enter next [Untagged] @2"}));
}

TEST_F(PhysicsTest, AContactWhoseColliderWentDuringAnEarlierCallIsNotReported) {
    // The blade removes every "Cloth" piece it touches; the blade's second listener, the piece itself and
    // the scissors' own trigger (later in line, touching the same piece in the same step) never hear of it.
    GameObject& blade = Object("blade", {0, 0, 0});
    Sphere(blade, 0.3f, true);
    Listen(blade).onEnter = [](Collider& other) {
        if (other.GetGameObject().CompareTag("Cloth")) {
            other.GetGameObject().SetActive(false);
        }
    };
    blade.AddComponent<Listener>(heard, "counter");
    GameObject& scissors = Object("scissors", {0, 0, 0});
    Sphere(scissors, 0.3f, true);
    Listen(scissors);
    GameObject& piece = Object("piece", {0, 0, 0.2f}, "Cloth");
    Box(piece, {0.1f, 0.1f, 0.1f});
    Listen(piece);

    Frames(2);
    // The blade and the scissors overlap each other too (two triggers), and both hear that.
    EXPECT_EQ(*heard, (Heard{"blade: enter scissors [Untagged] @1", "counter: enter scissors [Untagged] @1",
                             "scissors: enter blade [Untagged] @1", "blade: enter piece [Cloth] @1"}));
    EXPECT_FALSE(piece.ActiveSelf());
}

class RaycastTest : public PhysicsTest {
protected:
    // Along +z from the origin: a trigger ball (layer 0) entered at 1, a solid ball (layer 0) at 2.5, a box
    // on layer 3 at 5.5.
    void SetUp() override {
        Sphere(Object("zone", {0, 0, 1.5f}), 0.5f, true);
        Sphere(Object("ball", {0, 0, 3}), 0.5f);
        GameObject& crate = Object("crate", {0, 0, 6});
        crate.SetLayer(3);
        Box(crate, {1, 1, 1});
    }
};

TEST_F(RaycastTest, FindsTheNearestColliderInTheMaskWithinTheDistance) {
    struct Case {
        std::string name;
        glm::vec3 direction;
        float maxDistance;
        int layerMask;
        bool hitTriggers = false;
        std::string expected{}; // "" for a miss
        float distance;
    };
    const int everything = Physics::kAllLayers;
    const float unlimited = Physics::kUnlimited;
    const std::vector<Case> cases = {
        {.name = "nearest is the trigger",
         .direction = {0, 0, 1},
         .maxDistance = unlimited,
         .layerMask = everything,
         .hitTriggers = true,
         .expected = "zone",
         .distance = 1.0f},
        {.name = "triggers left out",
         .direction = {0, 0, 1},
         .maxDistance = unlimited,
         .layerMask = everything,
         .expected = "ball",
         .distance = 2.5f},
        {.name = "only layer 3",
         .direction = {0, 0, 1},
         .maxDistance = unlimited,
         .layerMask = 1 << 3,
         .hitTriggers = true,
         .expected = "crate",
         .distance = 5.5f},
        {.name = "layers 0 and 3 without triggers",
         .direction = {0, 0, 1},
         .maxDistance = unlimited,
         .layerMask = 1 | (1 << 3),
         .expected = "ball",
         .distance = 2.5f},
        {.name = "no layer in the mask",
         .direction = {0, 0, 1},
         .maxDistance = unlimited,
         .layerMask = 1 << 5,
         .hitTriggers = true,
         .distance = 0.0f},
        {.name = "short of the ball",
         .direction = {0, 0, 1},
         .maxDistance = 2.0f,
         .layerMask = everything,
         .distance = 0.0f},
        {.name = "just reaching the ball",
         .direction = {0, 0, 1},
         .maxDistance = 2.5f,
         .layerMask = everything,
         .expected = "ball",
         .distance = 2.5f},
        {.name = "direction of any length",
         .direction = {0, 0, 7},
         .maxDistance = unlimited,
         .layerMask = everything,
         .expected = "ball",
         .distance = 2.5f},
        {.name = "looking away",
         .direction = {0, 0, -1},
         .maxDistance = unlimited,
         .layerMask = everything,
         .hitTriggers = true,
         .distance = 0.0f},
        {.name = "looking aside",
         .direction = {1, 0, 0},
         .maxDistance = unlimited,
         .layerMask = everything,
         .hitTriggers = true,
         .distance = 0.0f},
        {.name = "no direction",
         .direction = {0, 0, 0},
         .maxDistance = unlimited,
         .layerMask = everything,
         .hitTriggers = true,
         .distance = 0.0f},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        hit.distance = -1.0f;
        const bool found = platform::Physics::Of(scene).Raycast({0, 0, 0}, c.direction, c.maxDistance,
                                                                c.layerMask, hit, c.hitTriggers);
        ASSERT_EQ(found, !c.expected.empty()) << c.name;
        if (!found) {
            EXPECT_EQ(hit.collider, nullptr) << c.name << ": a miss leaves the hit alone";
            EXPECT_EQ(hit.distance, -1.0f) << c.name;
            continue;
        }
        ASSERT_NE(hit.collider, nullptr) << c.name;
        EXPECT_EQ(hit.collider->GetGameObject().Name(), c.expected) << c.name;
        EXPECT_NEAR(hit.distance, c.distance, 1e-5f) << c.name;
        EXPECT_NEAR(hit.point.z, c.distance, 1e-5f) << c.name;
    }
}

TEST_F(RaycastTest, RaysPassCollidersTheyStartInAndSkipThoseThatAreOff) {
    RaycastHit hit;
    // From inside the zone ball: the ball at 3 − 0.5 − 1.5 = 1 further on.
    ASSERT_TRUE(platform::Physics::Of(scene).Raycast({0, 0, 1.5f}, {0, 0, 1}, Physics::kUnlimited,
                                                     Physics::kAllLayers, hit));
    EXPECT_EQ(hit.collider->GetGameObject().Name(), "ball");
    EXPECT_NEAR(hit.distance, 1.0f, 1e-5f);

    scene.Find("ball")->SetActive(false);
    scene.Find("crate")->GetComponent<BoxCollider>()->SetEnabled(false);
    EXPECT_FALSE(platform::Physics::Of(scene).Raycast({0, 0, 1.5f}, {0, 0, 1}, Physics::kUnlimited,
                                                      Physics::kAllLayers, hit));
}

TEST_F(RaycastTest, TheActiveScenesPhysicsAnswersThroughMain) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::Main().Raycast(platform::Ray{{0, 0, 0}, {0, 0, 1}}, 10.0f, 1 << 3, hit));
    EXPECT_EQ(hit.collider->GetGameObject().Name(), "crate");
    EXPECT_EQ(&Physics::Main(), &platform::Physics::Of(scene));
}

} // namespace
