// Tests of Helper: random numbers from the shared generator and their bounds, DigitCount, and
// FindNearestGameObject over pointers and handles of components and placements.
#include "game/util/Helper.h"

#include "platform/core/Random.h"
#include "platform/engine/Engine.h"

#include <climits>
#include <cmath>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using platform::Engine;
using platform::GameObject;
using platform::Handle;
using platform::Scene;
using platform::Transform;
using TARSEL::Helper;

namespace {

// Any component will do as the "kind" of the array.
class Marker : public platform::Component {};

TEST(HelperTest, DigitCountCountsTheDigitsOfTheMagnitude) {
    struct Case {
        int val;
        int digits;
    };
    const std::vector<Case> cases = {
        {.val = 0, .digits = 0},
        {.val = 7, .digits = 1},
        {.val = -7, .digits = 1},
        {.val = 9, .digits = 1},
        {.val = -9, .digits = 1},
        {.val = 10, .digits = 2},
        {.val = -10, .digits = 2},
        {.val = -45, .digits = 2},
        {.val = 99, .digits = 2},
        {.val = 100, .digits = 3},
        {.val = -999, .digits = 3},
        {.val = 123456, .digits = 6},
        {.val = 999999999, .digits = 9},
        {.val = 1000000000, .digits = 10},
        {.val = INT_MAX, .digits = 10},
        {.val = INT_MIN, .digits = 10},
        {.val = INT_MIN + 1, .digits = 10},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Helper::DigitCount(c.val), c.digits) << "val " << c.val;
    }
}

TEST(HelperTest, RandomNumbersComeFromTheEngineSharedGenerator) {
    // The same seed must give the same draws as the engine's own generator, so a seeded run repeats.
    constexpr int kDraws = 50;
    platform::Random::Seed(1234);
    std::vector<int> ints;
    std::vector<float> floats;
    for (int i = 0; i < kDraws; ++i) {
        ints.push_back(Helper::RandomInt(-5, 17));
        floats.push_back(Helper::RandomFloat(-2.0f, 3.0f));
    }
    platform::Random::Seed(1234);
    for (int i = 0; i < kDraws; ++i) {
        EXPECT_EQ(ints[i], platform::Random::Range(-5, 17)) << "draw " << i;
        EXPECT_EQ(floats[i], platform::Random::Range(-2.0f, 3.0f)) << "draw " << i;
    }
}

TEST(HelperTest, RandomIntIncludesMinAndNeverReturnsMax) {
    platform::Random::Seed(7);
    struct Case {
        int min;
        int max;
    };
    const std::vector<Case> cases = {
        {.min = 0, .max = 3}, {.min = 0, .max = 1}, {.min = -4, .max = -1}, {.min = 10, .max = 12}};
    for (const Case& c : cases) {
        SCOPED_TRACE("RandomInt(" + std::to_string(c.min) + ", " + std::to_string(c.max) + ")");
        std::set<int> seen;
        for (int i = 0; i < 1000; ++i) {
            const int value = Helper::RandomInt(c.min, c.max);
            ASSERT_GE(value, c.min);
            ASSERT_LT(value, c.max);
            seen.insert(value);
        }
        // With a thousand draws over at most three values, every one of them turns up.
        EXPECT_EQ(static_cast<int>(seen.size()), c.max - c.min);
    }
}

TEST(HelperTest, RandomFloatStaysWithinBothBoundsAndReachesThem) {
    platform::Random::Seed(11);
    // A wide range: every draw inside, and the draws spread out to both ends.
    float lowest = 3.0f;
    float highest = -2.0f;
    for (int i = 0; i < 2000; ++i) {
        const float value = Helper::RandomFloat(-2.0f, 3.0f);
        ASSERT_GE(value, -2.0f);
        ASSERT_LE(value, 3.0f);
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);
    }
    EXPECT_LT(lowest, -1.95f);
    EXPECT_GT(highest, 2.95f);

    // Hitting the exact upper bound of a wide range is a one-in-four-billion event, so reachability is
    // shown on ranges where it is likely if max is included: an empty range has max as its only value,
    // and a range one float step wide returns each bound about half the time. A helper that kept its
    // draws below max would fail both.
    EXPECT_EQ(Helper::RandomFloat(2.5f, 2.5f), 2.5f);
    const float min = 1.0f;
    const float max = std::nextafter(1.0f, 2.0f);
    int maxSeen = 0;
    for (int i = 0; i < 200; ++i) {
        const float value = Helper::RandomFloat(min, max);
        ASSERT_TRUE(value == min || value == max) << value;
        maxSeen += value == max ? 1 : 0;
    }
    EXPECT_GT(maxSeen, 0);
    EXPECT_LT(maxSeen, 200) << "and min is reachable too";
}

class HelperFindNearestTest : public ::testing::Test {
protected:
    Engine engine;
    Scene& scene = engine.ActiveScene();

    Marker& MarkerAt(const std::string& name, glm::vec3 position) {
        GameObject& object = scene.CreateObject(name);
        object.GetTransform().SetPosition(position);
        return object.AddComponent<Marker>();
    }
};

TEST_F(HelperFindNearestTest, PicksTheElementNearestToTheSourcePosition) {
    Transform& source = scene.CreateObject("source").GetTransform();
    source.SetPosition({10.0f, 0.0f, 0.0f});
    // Distances from (10, 0, 0): far 10, middle 3, near 1 (diagonal sqrt(2) for the last).
    Marker& far = MarkerAt("far", {0.0f, 0.0f, 0.0f});
    Marker& middle = MarkerAt("middle", {10.0f, 3.0f, 0.0f});
    Marker& near = MarkerAt("near", {10.0f, 0.0f, -1.0f});
    Marker& diagonal = MarkerAt("diagonal", {11.0f, 1.0f, 0.0f});

    struct Case {
        std::string name;
        std::vector<Marker*> elements;
        const Marker* expected;
    };
    const std::vector<Case> cases = {
        {.name = "near in the middle", .elements = {&far, &near, &middle}, .expected = &near},
        {.name = "near last", .elements = {&far, &middle, &diagonal, &near}, .expected = &near},
        {.name = "diagonal beats middle", .elements = {&middle, &diagonal, &far}, .expected = &diagonal},
        {.name = "a single element", .elements = {&far}, .expected = &far},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(&Helper::FindNearestGameObject(source, c.elements), &c.expected->GetTransform());
    }
}

TEST_F(HelperFindNearestTest, TheEarliestOfEquallyNearElementsWins) {
    Transform& source = scene.CreateObject("source").GetTransform();
    Marker& left = MarkerAt("left", {-2.0f, 0.0f, 0.0f});
    Marker& right = MarkerAt("right", {2.0f, 0.0f, 0.0f});
    Marker& above = MarkerAt("above", {0.0f, 2.0f, 0.0f});
    EXPECT_EQ(&Helper::FindNearestGameObject(source, std::vector<Marker*>{&left, &right, &above}),
              &left.GetTransform());
    EXPECT_EQ(&Helper::FindNearestGameObject(source, std::vector<Marker*>{&above, &left, &right}),
              &above.GetTransform());
}

TEST_F(HelperFindNearestTest, UsesWorldPositions) {
    // The child's local position is nearest to the source, its world position is not.
    GameObject& parent = scene.CreateObject("parent");
    parent.GetTransform().SetPosition({100.0f, 0.0f, 0.0f});
    GameObject& child = scene.CreateObject("child", parent);
    child.GetTransform().SetLocalPosition({1.0f, 0.0f, 0.0f});
    Transform& other = MarkerAt("other", {5.0f, 0.0f, 0.0f}).GetTransform();

    GameObject& sourceParent = scene.CreateObject("sourceParent");
    sourceParent.GetTransform().SetPosition({0.0f, 0.0f, 0.0f});
    Transform& source = scene.CreateObject("source", sourceParent).GetTransform();
    EXPECT_EQ(&Helper::FindNearestGameObject(source, std::vector<Transform*>{&child.GetTransform(), &other}),
              &other);

    sourceParent.GetTransform().SetPosition({98.0f, 0.0f, 0.0f});
    EXPECT_EQ(&Helper::FindNearestGameObject(source, std::vector<Transform*>{&child.GetTransform(), &other}),
              &child.GetTransform())
        << "a moved parent moves the source too";
}

TEST_F(HelperFindNearestTest, AcceptsHandles) {
    Transform& source = scene.CreateObject("source").GetTransform();
    Marker& far = MarkerAt("far", {0.0f, 0.0f, 9.0f});
    Marker& near = MarkerAt("near", {0.0f, 0.0f, 4.0f});
    const std::vector<Handle<Marker>> markers = {far, near};
    EXPECT_EQ(&Helper::FindNearestGameObject(source, markers), &near.GetTransform());
    const std::vector<Handle<Transform>> transforms = {far.GetTransform(), near.GetTransform()};
    EXPECT_EQ(&Helper::FindNearestGameObject(source, transforms), &near.GetTransform());
}

TEST_F(HelperFindNearestTest, MissingElementsThrow) {
    Transform& source = scene.CreateObject("source").GetTransform();
    EXPECT_THROW(Helper::FindNearestGameObject(source, std::vector<Marker*>{}), std::out_of_range);
    EXPECT_THROW(Helper::FindNearestGameObject(source, std::vector<Handle<Marker>>{}), std::out_of_range);

    Marker& gone = MarkerAt("gone", {1.0f, 0.0f, 0.0f});
    const std::vector<Handle<Marker>> withDestroyed = {gone};
    gone.GetGameObject().DestroyImmediate();
    EXPECT_THROW(Helper::FindNearestGameObject(source, withDestroyed), platform::MissingReferenceError);
    EXPECT_THROW(Helper::FindNearestGameObject(source, std::vector<Marker*>{nullptr}),
                 platform::MissingReferenceError);
}

} // namespace
