// Tests of the press area: its press and release bindings with 1 and 0, a release away from the area,
// presses beside it, and an area that goes away while held.
#include "platform/ui/PressArea.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineTypes.h"
#include "platform/input/Input.h"
#include "support/SceneText.h"

#include <glm/vec2.hpp>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using platform::Engine;

namespace {

// Stands in for what a spot holds down: a bool method, as the game declares one, and a number method.
class HoldListener : public platform::Component {
public:
    // Shared by all listeners and kept across scene loads, so a call made while its object is
    // being replaced would still show up here.
    static inline std::vector<std::string> calls;

    void SetHeld(bool held) { calls.emplace_back(held ? "held(true)" : "held(false)"); }
    // std::to_string writes six decimals, so 1 is recorded as "value(1.000000)". The expected
    // lists are built with the same function and follow its format.
    void Value(float value) { calls.push_back("value(" + std::to_string(value) + ")"); }

    static void Describe(platform::TypeBuilder<HoldListener>& type) {
        // The bindings in the scene give neither method an argument. The area supplies the number
        // itself: 1 arrives as true in SetHeld and as 1.0 in Value, 0 as false and 0.0.
        type.Method<&HoldListener::SetHeld>("SetHeld").Method<&HoldListener::Value>("Value");
    }
};

// A 200 x 200 spot at the screen centre (540, 960).
const std::string kScene = R"({"objects": [
    {"name": "Listener", "components": [{"type": "PressAreaTestListener"}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Spot", "components": [
            {"type": "RectTransform", "fields": {"sizeDelta": [200, 200]}}, {"type": "Image"},
            {"type": "PressArea", "fields": {
                "onPress": [{"target": "/Listener#PressAreaTestListener", "method": "SetHeld"},
                            {"target": "/Listener#PressAreaTestListener", "method": "Value"}],
                "onRelease": [{"target": "/Listener#PressAreaTestListener", "method": "SetHeld"},
                              {"target": "/Listener#PressAreaTestListener", "method": "Value"}]}}]}]}]})";

// From here the spot reaches 100 pixels to each side: x from 440 to 640 and y from 860 to 1060.
// The offsets of 95 and 105 in the tests lie just inside and just outside that.
constexpr glm::vec2 kCenter{540.0f, 960.0f};

class PressAreaTest : public ::testing::Test {
protected:
    Engine engine;
    // Bound to the engine above, so it has to be declared after it: members are initialised in the
    // order of their declaration.
    platform::Input& input = engine.GetInput();

    static void SetUpTestSuite() {
        platform::RegisterEngineTypes();
        platform::RegisterType<HoldListener>("PressAreaTestListener");
    }
    void SetUp() override {
        HoldListener::calls.clear();
        testing_support::LoadSceneText(engine, "fixture.json", kScene);
    }

    // Looks the area up on each call, because a test may load the scene again and so replace it.
    platform::PressArea& Spot() {
        platform::GameObject* spot = engine.ActiveScene().FindPath("/Canvas/Spot");
        EXPECT_NE(spot, nullptr);
        return *spot->GetComponent<platform::PressArea>();
    }

    // The order is that of the bindings in onPress: SetHeld first, then Value.
    static std::vector<std::string> Pressed() {
        return {"held(true)", "value(" + std::to_string(1.0f) + ")"};
    }
    static std::vector<std::string> PressedAndReleased() {
        return {"held(true)", "value(" + std::to_string(1.0f) + ")", "held(false)",
                "value(" + std::to_string(0.0f) + ")"};
    }
};

TEST_F(PressAreaTest, PressAndReleaseCallTheirBindingsWithOneAndZeroWhereverTheReleaseIs) {
    struct Case {
        const char* description;
        glm::vec2 press;
        glm::vec2 release;
    };
    // The corner case presses 5 pixels inside two edges at once. The last one lets go at (10, 10),
    // far from the spot, and still expects the full release.
    const std::vector<Case> cases = {
        {.description = "pressed and released at the centre", .press = kCenter, .release = kCenter},
        {.description = "pressed near a corner",
         .press = kCenter + glm::vec2(-95, 95),
         .release = kCenter + glm::vec2(-95, 95)},
        {.description = "released far outside", .press = kCenter, .release = {10, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        // The cases share one scene, so each of them also shows that the area can be pressed again
        // after a release.
        HoldListener::calls.clear();
        input.Press(c.press);
        // Input is handled in a frame: the calls are checked after one has run, not straight after
        // Press.
        engine.Frame();
        EXPECT_EQ(HoldListener::calls, Pressed());
        EXPECT_TRUE(Spot().IsHeld());
        input.MoveTo(c.release);
        engine.Frame();
        EXPECT_EQ(HoldListener::calls, Pressed()) << "moving the finger calls nothing";
        input.Release(c.release);
        engine.Frame();
        EXPECT_EQ(HoldListener::calls, PressedAndReleased());
        EXPECT_FALSE(Spot().IsHeld());
    }
}

TEST_F(PressAreaTest, APressBesideTheSpotIsNone) {
    // The first two points miss by 5 pixels on one axis while the other stays at the centre, so
    // each axis has to be tested by itself. The third misses on both.
    const std::vector<glm::vec2> beside = {kCenter + glm::vec2(105, 0), kCenter + glm::vec2(0, -105), {5, 5}};
    for (const glm::vec2& point : beside) {
        input.Press(point);
        engine.Frame();
        input.Release(point);
        engine.Frame();
    }
    EXPECT_TRUE(HoldListener::calls.empty());
    EXPECT_FALSE(Spot().IsHeld());
}

TEST_F(PressAreaTest, ASpotThatGoesAwayWhileHeldLetsGoOnce) {
    struct Case {
        const char* description;
        bool destroy = false;
    };
    for (const Case& c :
         std::vector<Case>{{.description = "deactivated"}, {.description = "destroyed", .destroy = true}}) {
        SCOPED_TRACE(c.description);
        // A fresh scene for each case, since the one before leaves its spot changed or gone. The
        // list is cleared after the load, so it holds only this case's calls.
        testing_support::LoadSceneText(engine, "fixture.json", kScene);
        HoldListener::calls.clear();
        input.Press(kCenter);
        engine.Frame();
        platform::GameObject* spot = engine.ActiveScene().FindPath("/Canvas/Spot");
        ASSERT_NE(spot, nullptr);
        if (c.destroy) {
            spot->Destroy();
        } else {
            spot->SetActive(false);
        }
        // No finger event happens in this frame; the release calls come from the spot's going away
        // alone.
        engine.Frame();
        EXPECT_EQ(HoldListener::calls, PressedAndReleased()) << "going away is a release";
        input.Release(kCenter);
        engine.Frame();
        EXPECT_EQ(HoldListener::calls, PressedAndReleased()) << "the finger's release adds nothing";
        // Only the deactivated spot can come back. By then the finger has been lifted, so the list
        // must still hold the four calls.
        if (!c.destroy) {
            spot->SetActive(true);
            engine.Frame();
            EXPECT_EQ(HoldListener::calls, PressedAndReleased()) << "coming back is not a press";
        }
    }
}

} // namespace
