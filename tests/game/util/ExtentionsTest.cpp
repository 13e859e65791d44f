// Tests of Extentions: show and hide on objects, components and arrays of them; the sound, particle and
// placement shortcuts; the copy-on-write array operations and ClearAndDestroy.
#include "game/util/Extentions.h"

#include "platform/core/Rotation.h"
#include "platform/engine/Engine.h"
#include "support/Probe.h"

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using platform::Engine;
using platform::GameObject;
using platform::Handle;
using platform::Scene;
using platform::Transform;
using TARSEL::Extentions;
using testing_support::Events;
using testing_support::Probe;

namespace {

// Absolute tolerance for the placement checks below, applied to each vector component and to
// distances. It leaves room for float rounding in the normalising and quaternion work, whose
// expected results here are at most about one unit long.
constexpr float kEps = 1e-5f;

// Compares one axis at a time, so a failure names the component that is off and the others are
// still checked.
void ExpectVecNear(glm::vec3 actual, glm::vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, kEps);
    EXPECT_NEAR(actual.y, expected.y, kEps);
    EXPECT_NEAR(actual.z, expected.z, kEps);
}

// Each test gets a fresh fixture, so its scene and event log start without anything from another
// test. Tests that compare the log with an exact list clear it after building their objects, so
// that only the calls under test are in it.
class ExtentionsTest : public ::testing::Test {
protected:
    Engine engine;
    // Bound to the engine above, so `engine` has to stay declared before it: members are
    // initialised in declaration order.
    Scene& scene = engine.ActiveScene();
    // One log shared by every probe of a test, which is what makes the order of events across
    // different objects visible.
    std::shared_ptr<Events> events = std::make_shared<Events>();

    // An object with a probe named after it, so activation changes show up in `events` in order.
    Probe& ProbeOn(const std::string& name) {
        return scene.CreateObject(name).AddComponent<Probe>(events, name);
    }
    // The OnDestroy events in the order they came.
    Events DestroyEvents() const {
        // The log also takes OnEnable and OnDisable entries. Filtering by suffix lets the
        // destruction tests compare only the order of destruction, whatever else was logged on the
        // way.
        Events destroyed;
        for (const std::string& event : *events) {
            if (event.ends_with(".OnDestroy")) {
                destroyed.push_back(event);
            }
        }
        return destroyed;
    }
    // Reads each object's own active flag, in the order of the given probes and not in scene
    // order, so the result lines up with the array a test passed in.
    static std::vector<bool> ActiveFlags(const std::vector<Probe*>& probes) {
        std::vector<bool> flags;
        flags.reserve(probes.size());
        for (const Probe* probe : probes) {
            flags.push_back(probe->GetGameObject().ActiveSelf());
        }
        return flags;
    }
};

// ---- Show and hide ----

TEST_F(ExtentionsTest, ShowAndHideAnObjectOrTheObjectOfAComponent) {
    // Reaches the same object by three routes: directly, through a component and through its
    // transform. Each route hides and then shows, so every call is a real change and the log must
    // hold exactly six alternating events. A call that did nothing, or that switched twice, would
    // break that list even if the final flag were right.
    Probe& probe = ProbeOn("panel");
    GameObject& panel = probe.GetGameObject();
    events->clear();

    Extentions::Hide(panel);
    EXPECT_FALSE(panel.ActiveSelf());
    Extentions::Show(panel);
    EXPECT_TRUE(panel.ActiveSelf());
    Extentions::Hide(probe);
    EXPECT_FALSE(panel.ActiveSelf());
    Extentions::Show(probe);
    EXPECT_TRUE(panel.ActiveSelf());
    Extentions::Hide(panel.GetTransform());
    EXPECT_FALSE(panel.ActiveSelf());
    Extentions::Show(panel.GetTransform());
    EXPECT_TRUE(panel.ActiveSelf());
    EXPECT_EQ(*events, (Events{"panel.OnDisable", "panel.OnEnable", "panel.OnDisable", "panel.OnEnable",
                               "panel.OnDisable", "panel.OnEnable"}));
}

TEST_F(ExtentionsTest, ShowOnAnActiveObjectAndHideOnAnInactiveOneChangeNothing) {
    Probe& probe = ProbeOn("label");
    // Drops whatever building the object logged, so the emptiness check below speaks only of the
    // two Show calls.
    events->clear();
    Extentions::Show(probe.GetGameObject());
    Extentions::Show(probe);
    EXPECT_TRUE(probe.GetGameObject().ActiveSelf());
    EXPECT_TRUE(events->empty()) << "no second OnEnable";

    // The first Hide is a real change and logs one OnDisable. The log is cleared after it, so the
    // two further calls, one by component and one by object, must add nothing.
    Extentions::Hide(probe);
    events->clear();
    Extentions::Hide(probe);
    Extentions::Hide(probe.GetGameObject());
    EXPECT_FALSE(probe.GetGameObject().ActiveSelf());
    EXPECT_TRUE(events->empty()) << "no second OnDisable";
}

TEST_F(ExtentionsTest, ArraysAreShownAndHiddenInIndexOrderForEveryElementKind) {
    Probe& a = ProbeOn("a");
    Probe& b = ProbeOn("b");
    Probe& c = ProbeOn("c");
    // The order c, a, b differs on purpose from the order of creation a, b, c. An implementation
    // that walked the scene instead of the array would log a first and fail.
    const std::vector<Probe*> order = {&c, &a, &b};
    const Events hidden = {"c.OnDisable", "a.OnDisable", "b.OnDisable"};
    const Events shown = {"c.OnEnable", "a.OnEnable", "b.OnEnable"};

    // The arrays have different element types, so the calls are wrapped in functions without
    // arguments and one loop can run them all. The lambdas capture the arrays by reference, which
    // holds because the arrays outlive the loop.
    struct Case {
        std::string kind;
        std::function<void()> hide;
        std::function<void()> show;
    };
    const std::vector<GameObject*> objects = {&c.GetGameObject(), &a.GetGameObject(), &b.GetGameObject()};
    const std::vector<Handle<GameObject>> objectHandles = {c.GetGameObject(), a.GetGameObject(),
                                                           b.GetGameObject()};
    const std::vector<Handle<Probe>> componentHandles = {c, a, b};
    const std::vector<Transform*> transforms = {&c.GetTransform(), &a.GetTransform(), &b.GetTransform()};
    const std::vector<Case> cases = {
        {.kind = "objects",
         .hide = [&] { Extentions::Hide(objects); },
         .show = [&] { Extentions::Show(objects); }},
        {.kind = "object handles",
         .hide = [&] { Extentions::Hide(objectHandles); },
         .show = [&] { Extentions::Show(objectHandles); }},
        {.kind = "components",
         .hide = [&] { Extentions::Hide(order); },
         .show = [&] { Extentions::Show(order); }},
        {.kind = "component handles",
         .hide = [&] { Extentions::Hide(componentHandles); },
         .show = [&] { Extentions::Show(componentHandles); }},
        {.kind = "transforms",
         .hide = [&] { Extentions::Hide(transforms); },
         .show = [&] { Extentions::Show(transforms); }},
    };
    // All cases share the same three objects. Each case hides and then shows them, so the next one
    // starts with all of them active again; a case that only hid would leave the next Hide with
    // nothing to change and an empty log.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.kind);
        events->clear();
        k.hide();
        EXPECT_EQ(ActiveFlags(order), (std::vector<bool>{false, false, false}));
        EXPECT_EQ(*events, hidden);
        // Cleared between the two halves so that each comparison sees only its own three events.
        events->clear();
        k.show();
        EXPECT_EQ(ActiveFlags(order), (std::vector<bool>{true, true, true}));
        EXPECT_EQ(*events, shown);
    }
}

TEST_F(ExtentionsTest, EmptyArraysChangeNothing) {
    // A bystander: its flag and the log show that an empty array neither throws nor touches an
    // object outside it.
    Probe& probe = ProbeOn("lonely");
    events->clear();
    Extentions::Hide(std::vector<GameObject*>{});
    Extentions::Hide(std::vector<Handle<Probe>>{});
    Extentions::Show(std::vector<Probe*>{});
    EXPECT_TRUE(probe.GetGameObject().ActiveSelf());
    EXPECT_TRUE(events->empty());
}

TEST_F(ExtentionsTest, AMissingElementThrowsAfterTheElementsBeforeIt) {
    Probe& first = ProbeOn("first");
    Probe& last = ProbeOn("last");
    Probe& gone = ProbeOn("gone");
    // The dead element sits in the middle, so one call shows both what happens before it and what
    // happens after it.
    const std::vector<Handle<Probe>> handles = {first, gone, last};
    // Destroyed at once, not at the end of the frame, so the handle at index 1 is already dead
    // when Hide reaches it.
    gone.GetGameObject().DestroyImmediate();

    // The array is not checked in advance and nothing is rolled back: index 0 is hidden, index 1
    // throws, and index 2 keeps its state. A caller that catches the error is left with a
    // half-processed array.
    EXPECT_THROW(Extentions::Hide(handles), platform::MissingReferenceError);
    EXPECT_FALSE(first.GetGameObject().ActiveSelf());
    EXPECT_TRUE(last.GetGameObject().ActiveSelf()) << "elements after the missing one are not reached";

    // The same rule for a null pointer in a Show: `first`, hidden by the call above, becomes
    // active again before index 1 throws.
    EXPECT_THROW(Extentions::Show(std::vector<Probe*>{&first, nullptr}), platform::MissingReferenceError);
    EXPECT_TRUE(first.GetGameObject().ActiveSelf());
    EXPECT_THROW(Extentions::Hide(std::vector<GameObject*>{nullptr}), platform::MissingReferenceError);
}

// ---- Sound, particles, placement ----

TEST_F(ExtentionsTest, PlayIfNotPlayingStartsAStoppedSourceAndLeavesAPlayingOneAlone) {
    auto& source = scene.CreateObject("speaker").AddComponent<platform::AudioSource>();
    source.clip = std::make_shared<platform::AudioClip>("Music", 10.0f);

    Extentions::PlayIfNotPlaying(source);
    EXPECT_TRUE(source.IsPlaying());
    // Two frames of 0.25 bring the playback time to 0.5. Had the second PlayIfNotPlaying restarted
    // the source, the time would have gone back to 0, which IsPlaying alone would not reveal.
    engine.Frame(0.25f);
    engine.Frame(0.25f);
    Extentions::PlayIfNotPlaying(source);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_FLOAT_EQ(source.PlaybackTime(), 0.5f) << "a playing source is not restarted";
}

TEST_F(ExtentionsTest, StopAndClearAndStopEmmisionWithAndWithoutChildren) {
    // A parent and a child effect, each playing with a burst of 4 long-lived particles.
    const auto makeEffect = [this](const std::string& name, GameObject* parent) -> platform::ParticleEffect& {
        GameObject& object = parent == nullptr ? scene.CreateObject(name) : scene.CreateObject(name, *parent);
        // The object is inactive while the component is added and set up, so the effect first
        // becomes active with its burst, rate and lifetime already in place.
        object.SetActive(false);
        auto& effect = object.AddComponent<platform::ParticleEffect>();
        effect.burstCount = 4;
        // With no steady emission and a lifetime of 100, the count stays at the burst's 4 unless
        // the call under test clears it. No frame runs between the set-up and the checks either.
        effect.emissionRate = 0.0f;
        effect.startLifetime = 100.0f;
        object.SetActive(true);
        return effect;
    };
    // Filled by position, parent first: {false, 0, true, 4} means a stopped and emptied parent
    // beside a child that still emits and keeps its 4 particles.
    struct Expected {
        bool parentEmitting;
        int parentCount;
        bool childEmitting;
        int childCount;
    };
    struct Case {
        std::string name;
        std::function<void(platform::ParticleEffect&)> call;
        Expected expected;
    };
    // The four cases cross two choices. StopAndClear drops the living particles while StopEmmision
    // lets them live on, so the count is 0 or 4; the flag decides whether the child effect is
    // treated like its parent.
    const std::vector<Case> cases = {
        {.name = "StopAndClear alone",
         .call = [](auto& e) { Extentions::StopAndClear(e, false); },
         .expected = {false, 0, true, 4}},
        {.name = "StopAndClear with children",
         .call = [](auto& e) { Extentions::StopAndClear(e, true); },
         .expected = {false, 0, false, 0}},
        {.name = "StopEmmision alone",
         .call = [](auto& e) { Extentions::StopEmmision(e, false); },
         .expected = {false, 4, true, 4}},
        {.name = "StopEmmision with children",
         .call = [](auto& e) { Extentions::StopEmmision(e, true); },
         .expected = {false, 4, false, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::ParticleEffect& parent = makeEffect("parent", nullptr);
        platform::ParticleEffect& child = makeEffect("child", &parent.GetGameObject());
        c.call(parent);
        EXPECT_EQ(parent.IsEmitting(), c.expected.parentEmitting);
        EXPECT_EQ(parent.ParticleCount(), c.expected.parentCount);
        EXPECT_EQ(child.IsEmitting(), c.expected.childEmitting);
        EXPECT_EQ(child.ParticleCount(), c.expected.childCount);
        // Takes the child object with it, so the next case builds a new pair that is playing again
        // and no stopped effect is carried over.
        parent.GetGameObject().DestroyImmediate();
    }
}

TEST_F(ExtentionsTest, RotateToDirBlendsTheWorldRotationTowardsTheLookDirection) {
    // From facing +z towards looking along +x: a quarter turn about up. At factor 0.5 the normalised
    // lerp of identity and a 90 degree turn is exactly the 45 degree turn, so forward is (s, 0, s) with
    // s = sin 45 = cos 45.
    const float s = std::sqrt(0.5f);
    // The factor is the share of the turn made in one call: 0 leaves the rotation alone, and 1
    // arrives at once.
    struct Case {
        float dampTime;
        glm::vec3 forward;
    };
    const std::vector<Case> cases = {
        {.dampTime = 0.0f, .forward = {0.0f, 0.0f, 1.0f}},
        {.dampTime = 0.5f, .forward = {s, 0.0f, s}},
        {.dampTime = 1.0f, .forward = {1.0f, 0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("dampTime " + std::to_string(c.dampTime));
        // A new object for every case, so each blend starts from the unrotated state that the
        // expected vectors assume.
        Transform& turret = scene.CreateObject("turret").GetTransform();
        // The direction has length 3, yet the expected forward vectors are of unit length: only
        // where it points matters.
        Extentions::RotateToDir(turret, {3.0f, 0.0f, 0.0f}, c.dampTime);
        ExpectVecNear(turret.Forward(), c.forward);
        // Turning from +z to +x needs no tilt, so up must stay +y at every factor.
        ExpectVecNear(turret.Up(), {0.0f, 1.0f, 0.0f});
    }
}

TEST_F(ExtentionsTest, RotateToDirSetsTheWorldRotationUnderARotatedParentAndConverges) {
    GameObject& base = scene.CreateObject("base");
    // The parent's turn of 120 degrees separates world from local rotation. If the result were
    // written as the local rotation, the head would face 120 degrees away from `look` and the
    // first check would fail.
    base.GetTransform().SetRotation(platform::Rotation::Euler({0.0f, 120.0f, 0.0f}));
    Transform& head = scene.CreateObject("head", base).GetTransform();
    const glm::vec3 look = glm::normalize(glm::vec3(-1.0f, 0.0f, -1.0f));
    Extentions::RotateToDir(head, look, 1.0f);
    ExpectVecNear(head.Forward(), look);

    // Back to no rotation in world space, despite the turned parent; glm's quaternion constructor
    // takes w first. The head now faces +z, 135 degrees away from `look`.
    head.SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    // Close to the target, a call with factor 0.2 leaves about 0.8 of the remaining angle. Over 60
    // calls that is 0.8 to the power 60, about 0.0000015, so the 135 degrees shrink to a few
    // millionths of a radian, inside the tolerance.
    for (int frame = 0; frame < 60; ++frame) {
        Extentions::RotateToDir(head, look, 0.2f);
    }
    ExpectVecNear(head.Forward(), look);
}

TEST_F(ExtentionsTest, DirectionAndDistanceBetweenPlacementsAndToPoints) {
    // The direction is the unit vector from `from` to `to`. In the first case the offset (3, 4, 0)
    // has length 5, which gives (0.6, 0.8, 0). When the places coincide or nearly do, a zero
    // vector is expected instead of a division by a vanishing length, so callers can't rely on
    // unit length there.
    struct Case {
        std::string name;
        glm::vec3 from;
        glm::vec3 to;
        glm::vec3 direction;
        float distance;
    };
    const std::vector<Case> cases = {
        {.name = "a 3-4-5 triangle",
         .from = {1.0f, 2.0f, 3.0f},
         .to = {4.0f, 6.0f, 3.0f},
         .direction = {0.6f, 0.8f, 0.0f},
         .distance = 5.0f},
        {.name = "straight down",
         .from = {0.0f, 5.0f, 0.0f},
         .to = {0.0f, -2.0f, 0.0f},
         .direction = {0.0f, -1.0f, 0.0f},
         .distance = 7.0f},
        {.name = "the same place",
         .from = {2.0f, 2.0f, 2.0f},
         .to = {2.0f, 2.0f, 2.0f},
         .direction = {0.0f, 0.0f, 0.0f},
         .distance = 0.0f},
        // 0.000005 is below the 0.00001 at which a length still counts as a direction, 0.00002 above.
        {.name = "a hair apart",
         .from = {0.0f, 0.0f, 0.0f},
         .to = {0.000005f, 0.0f, 0.0f},
         .direction = {0.0f, 0.0f, 0.0f},
         .distance = 0.000005f},
        {.name = "two hairs apart",
         .from = {0.0f, 0.0f, 0.0f},
         .to = {0.0f, 0.0f, 0.00002f},
         .direction = {0.0f, 0.0f, 1.0f},
         .distance = 0.00002f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both objects have no parent, so their positions are plain world positions. Names repeat
        // from case to case, which does no harm because the objects are used through these
        // references and never looked up.
        Transform& source = scene.CreateObject("source").GetTransform();
        Transform& destination = scene.CreateObject("destination").GetTransform();
        source.SetPosition(c.from);
        destination.SetPosition(c.to);
        // Each question is asked twice, once with a transform as the target and once with a point,
        // and both forms must agree.
        ExpectVecNear(Extentions::DirectionTo(source, destination), c.direction);
        ExpectVecNear(Extentions::DirectionTo(source, c.to), c.direction);
        EXPECT_NEAR(Extentions::DistanceTo(source, destination), c.distance, kEps);
        EXPECT_NEAR(Extentions::DistanceTo(source, c.to), c.distance, kEps);
    }
}

// ---- Array operations ----

using Strings = std::vector<std::string>;
// The common input of most array cases. It can be shared because the operations return new arrays
// and leave their input as it was.
const Strings kAbc = {"a", "b", "c"};

// One array operation applied to `original`; nullopt means it must throw std::out_of_range.
struct ArrayCase {
    std::string name;
    Strings original;
    // The item and index are already bound inside, so operations with different parameters share
    // one signature and one runner.
    std::function<Strings(const Strings&)> operation;
    // An empty array here is a real expected result, as when the only element is removed; it is
    // not the same as nullopt.
    std::optional<Strings> expected;
};

void RunArrayCases(const std::vector<ArrayCase>& cases) {
    for (const ArrayCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A copy taken before the call. It is compared after both branches, so an operation that
        // throws must leave its input untouched as well.
        const Strings before = c.original;
        if (c.expected) {
            EXPECT_EQ(c.operation(c.original), *c.expected);
        } else {
            EXPECT_THROW(c.operation(c.original), std::out_of_range);
        }
        EXPECT_EQ(c.original, before) << "the original array is never changed";
    }
}

TEST(ExtentionsArrayTest, AddAndAddAt) {
    // Builds an operation that runs later, inside RunArrayCases. The item is captured by value
    // because the string made from the literal is gone by then, and a captured reference would
    // dangle.
    const auto add = [](const std::string& item) {
        return [item](const Strings& original) { return Extentions::Add(original, item); };
    };
    const auto addAt = [](const std::string& item, int index) {
        return [item, index](const Strings& original) { return Extentions::AddAt(original, item, index); };
    };
    // Valid indexes for AddAt run from 0 up to and including the length: for three elements, 3
    // appends and 4 throws. That is why index 0 works on an empty array while 1 does not.
    RunArrayCases({
        {"Add to empty", {}, add("x"), Strings{"x"}},
        {"Add appends", kAbc, add("x"), Strings{"a", "b", "c", "x"}},
        {"AddAt 0", kAbc, addAt("x", 0), Strings{"x", "a", "b", "c"}},
        {"AddAt 1", kAbc, addAt("x", 1), Strings{"a", "x", "b", "c"}},
        {"AddAt length is Add", kAbc, addAt("x", 3), Strings{"a", "b", "c", "x"}},
        {"AddAt 0 of empty", {}, addAt("x", 0), Strings{"x"}},
        {"AddAt past the length", kAbc, addAt("x", 4), std::nullopt},
        {"AddAt negative", kAbc, addAt("x", -1), std::nullopt},
        {"AddAt 1 of empty", {}, addAt("x", 1), std::nullopt},
    });
}

// Insert overwrites the element at the index, so the length stays the same: "x" at 1 turns a, b, c
// into a, x, c. The valid range therefore ends at the length minus one, and index 3, which AddAt
// accepts, throws here.
TEST(ExtentionsArrayTest, InsertReplacesInPlace) {
    const auto insert = [](const std::string& item, int index) {
        return [item, index](const Strings& original) { return Extentions::Insert(original, item, index); };
    };
    RunArrayCases({
        {"Insert 1", kAbc, insert("x", 1), Strings{"a", "x", "c"}},
        {"Insert 0", kAbc, insert("x", 0), Strings{"x", "b", "c"}},
        {"Insert last", kAbc, insert("x", 2), Strings{"a", "b", "x"}},
        {"Insert at the length", kAbc, insert("x", 3), std::nullopt},
        {"Insert negative", kAbc, insert("x", -1), std::nullopt},
        {"Insert into empty", {}, insert("x", 0), std::nullopt},
    });
}

// Remove takes out every match but gives a result only one shorter than the input. The elements
// that stay move to the front in order and the places left over hold empty values: b, a, b has
// three elements, so the result has two, "a" and an empty one. Callers must not read the result's
// size as the number of real elements. An item that isn't there throws instead of returning a
// copy.
TEST(ExtentionsArrayTest, RemoveAndRemoveAt) {
    const auto remove = [](const std::string& item) {
        return [item](const Strings& original) { return Extentions::Remove(original, item); };
    };
    const auto removeAt = [](int index) {
        return [index](const Strings& original) { return Extentions::RemoveAt(original, index); };
    };
    RunArrayCases({
        {"Remove b", kAbc, remove("b"), Strings{"a", "c"}},
        {"Remove the first", kAbc, remove("a"), Strings{"b", "c"}},
        {"Remove the only", {"a"}, remove("a"), Strings{}},
        {"Remove twice-present b leaves an empty value", {"b", "a", "b"}, remove("b"), Strings{"a", ""}},
        {"Remove thrice-present b", {"b", "b", "a", "b"}, remove("b"), Strings{"a", "", ""}},
        {"Remove an absent item", kAbc, remove("x"), std::nullopt},
        {"Remove from empty", {}, remove("x"), std::nullopt},
        {"RemoveAt 0", kAbc, removeAt(0), Strings{"b", "c"}},
        {"RemoveAt 1", kAbc, removeAt(1), Strings{"a", "c"}},
        {"RemoveAt last", kAbc, removeAt(2), Strings{"a", "b"}},
        {"RemoveAt the length", kAbc, removeAt(3), std::nullopt},
        {"RemoveAt negative", kAbc, removeAt(-1), std::nullopt},
        {"RemoveAt of empty", {}, removeAt(0), std::nullopt},
    });
}

TEST(ExtentionsArrayTest, ClearAlwaysGivesANewEmptyArray) {
    // Clear empties nothing in place: it returns an empty array, and the runner checks that the
    // three-element input still holds its elements.
    const auto clear = [](const Strings& original) { return Extentions::Clear(original); };
    RunArrayCases({
        {"Clear three", kAbc, clear, Strings{}},
        {"Clear empty", {}, clear, Strings{}},
    });
}

// Pointers are matched by address. Both entries for `two` go, but the result still has 3 - 1 = 2
// places, so the second one is a null pointer that a caller has to expect.
TEST(ExtentionsArrayTest, RemoveLeavesTheElementTypesEmptyValueForPointers) {
    int one = 1;
    int two = 2;
    const std::vector<int*> original = {&two, &one, &two};
    EXPECT_EQ(Extentions::Remove(original, &two), (std::vector<int*>{&one, nullptr}));
}

TEST(ExtentionsArrayTest, ContainsFindsEqualElements) {
    struct Case {
        Strings original;
        std::string item{};
        // Defaults to false, so the cases that leave it out expect no match, the empty array among
        // them.
        bool expected = false;
    };
    const std::vector<Case> cases = {
        {.original = kAbc, .item = "a", .expected = true},
        {.original = kAbc, .item = "c", .expected = true},
        {.original = kAbc, .item = "x"},
        {.original = {}, .item = "a"},
        {.original = {"", "a"}, .expected = true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Extentions::Contains(c.original, c.item), c.expected) << "item '" << c.item << "'";
    }
}

// "*" equals everything when it is asked, nothing else does: shows whose equality test is used.
struct Pattern {
    std::string text;
    // Deliberately lopsided: only the left operand's text is tested for the wildcard, so "*" ==
    // "z" is true and "z" == "*" is false. Made symmetric, it could no longer show which side is
    // asked.
    bool operator==(const Pattern& other) const { return text == "*" || text == other.text; }
};

TEST(ExtentionsArrayTest, EqualityIsAskedOfTheElementWithTheItemAsArgument) {
    const std::vector<Pattern> original = {{"*"}, {"a"}, {"b"}};
    EXPECT_TRUE(Extentions::Contains(original, Pattern{"z"})) << "the wildcard element matches any item";
    EXPECT_FALSE(Extentions::Contains(std::vector<Pattern>{{"a"}}, Pattern{"*"}))
        << "a wildcard item does not";

    // With the element on the left, "*" and "a" both match, leaving "b" and one filler in 3 - 1 =
    // 2 places. Asked the other way round, only "a" would match and the result would be "*", "b".
    const std::vector<Pattern> removed = Extentions::Remove(original, Pattern{"a"});
    // An assertion that ends the test on failure, because the lines below index into the result.
    ASSERT_EQ(removed.size(), 2u);
    EXPECT_EQ(removed[0].text, "b") << "both the wildcard and a equal a";
    EXPECT_EQ(removed[1].text, "");
}

// ---- ClearAndDestroy ----

TEST_F(ExtentionsTest, ClearAndDestroyOnAnArrayDestroysLastToFirstAtTheEndOfTheFrame) {
    Probe& a = ProbeOn("a");
    Probe& b = ProbeOn("b");
    Probe& c = ProbeOn("c");
    const std::vector<Probe*> coins = {&a, &b, &c};
    events->clear();

    // Wrapping the vector in a span picks the array form, which requests the destruction of the
    // elements' objects but can't change the array's length.
    Extentions::ClearAndDestroy(std::span{coins});
    EXPECT_EQ(coins, (std::vector<Probe*>{&a, &b, &c})) << "the array itself is not changed";
    EXPECT_TRUE(a.GetGameObject().IsDestroyRequested());
    EXPECT_FALSE(a.GetGameObject().IsDestroyed()) << "destruction waits for the end of the frame";

    // The requests are carried out in this frame, in the order they were made, from last to first.
    // The three references must not be used after it.
    engine.Frame(0.25f);
    EXPECT_EQ(DestroyEvents(), (Events{"c.OnDestroy", "b.OnDestroy", "a.OnDestroy"}));
}

TEST_F(ExtentionsTest, ClearAndDestroyOnAListDestroysLastToFirstAndEmptiesIt) {
    Probe& a = ProbeOn("a");
    Probe& b = ProbeOn("b");
    std::vector<Handle<Probe>> coins = {a, b};
    events->clear();

    // Passed as a vector and not as a span, this is the list form, which also removes the
    // elements.
    Extentions::ClearAndDestroy(coins);
    // The list is empty as soon as the call returns, while the objects live on until the frame
    // below has run.
    EXPECT_TRUE(coins.empty());
    engine.Frame(0.25f);
    EXPECT_EQ(DestroyEvents(), (Events{"b.OnDestroy", "a.OnDestroy"}));
    EXPECT_EQ(scene.Find("a"), nullptr);
    EXPECT_EQ(scene.Find("b"), nullptr);
}

// Covers the element kinds in both forms: a list of pointers, which is emptied, and spans of
// handles and of transforms, whose arrays keep their one element. Giving a transform destroys the
// object it belongs to.
TEST_F(ExtentionsTest, ClearAndDestroyTakesPointersHandlesAndTransforms) {
    Probe& a = ProbeOn("a");
    Probe& b = ProbeOn("b");
    Probe& c = ProbeOn("c");
    std::vector<Probe*> pointers = {&a};
    const std::vector<Handle<Probe>> handles = {b};
    const std::vector<Transform*> transforms = {&c.GetTransform()};

    Extentions::ClearAndDestroy(pointers);
    Extentions::ClearAndDestroy(std::span{handles});
    Extentions::ClearAndDestroy(std::span<Transform* const>(transforms));
    EXPECT_TRUE(pointers.empty());
    EXPECT_EQ(handles.size(), 1u);
    EXPECT_EQ(transforms.size(), 1u);
    // The objects are freed at the end of the frame; only handles may look at them afterwards.
    const std::vector<Handle<GameObject>> objects = {a.GetGameObject(), b.GetGameObject(), c.GetGameObject()};
    engine.Frame(0.25f);
    // A handle tests false once its object is destroyed, so it can be asked after the frame, when
    // the references a, b and c no longer can.
    for (const Handle<GameObject>& object : objects) {
        EXPECT_FALSE(object) << "every object was destroyed";
    }
}

} // namespace
