// Tests of the touch pad: the axes a drag gives (offset over radius in canvas units, kept within the
// unit circle), zero at the release, the press and release bindings with 1 and 0, and a pad that goes
// away while held.
#include "platform/input/TouchPad.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineTypes.h"
#include "platform/input/Input.h"
#include "support/SceneText.h"

#include <glm/vec2.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using platform::Engine;
using platform::GameObject;

namespace {

// Stands in for the game manager: TouchManager(bool) as the game declares it, and a number method.
class TouchListener : public platform::Component {
public:
    // Static because the scene loader creates the component and a test never holds the instance.
    // The list therefore outlives each test, and SetUp clears it.
    static inline std::vector<std::string> calls;

    void TouchManager(bool isTouch) { calls.emplace_back(isTouch ? "touch(true)" : "touch(false)"); }
    void Value(float value) { calls.push_back("value(" + std::to_string(value) + ")"); }

    static void Describe(platform::TypeBuilder<TouchListener>& type) {
        // The names given here are the ones the "method" entries in kBindings use, so a rename has
        // to be made in both places.
        type.Method<&TouchListener::TouchManager>("TouchManager").Method<&TouchListener::Value>("Value");
    }
};

// A 400 x 400 pad at the screen centre (540, 960). `canvasFields` and `padFields` are the fields as a
// scene file writes them.
std::string PadScene(const std::string& canvasFields, const std::string& padFields) {
    // Both arguments are pasted in as whole JSON objects, so they need their own braces; "{}"
    // keeps the defaults. The pad covers x 340 to 740 and y 760 to 1160 in pixels at one pixel a
    // unit.
    return R"({"objects": [
        {"name": "GameManager", "components": [{"type": "TouchPadTestListener"}]},
        {"name": "Canvas", "components": [{"type": "Canvas", "fields": )" +
           canvasFields + R"(}], "children": [
            {"name": "Pad", "components": [
                {"type": "RectTransform", "fields": {"sizeDelta": [400, 400]}}, {"type": "Image"},
                {"type": "TouchPad", "fields": )" +
           padFields + R"(}],
             "children": [{"name": "Knob", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]}]}]})";
}

// These are bare members without braces, so the tests wrap them in "{" and "}" before passing them
// as padFields. The release list names a bool method and a float method, so one released 0 has to
// reach both parameter types.
const std::string kBindings =
    R"("onPress": [{"target": "/GameManager#TouchPadTestListener", "method": "TouchManager"}],
    "onRelease": [{"target": "/GameManager#TouchPadTestListener", "method": "TouchManager"},
                  {"target": "/GameManager#TouchPadTestListener", "method": "Value"}])";

constexpr glm::vec2 kCenter{540.0f, 960.0f};

class TouchPadTest : public ::testing::Test {
protected:
    Engine engine;
    // Bound to the engine's own input, so engine has to be declared first: members are initialised
    // in declaration order.
    platform::Input& input = engine.GetInput();

    // Types are registered once for the suite, before any scene text that names them is loaded.
    // The listener's name must match the "type" in PadScene.
    static void SetUpTestSuite() {
        platform::RegisterEngineTypes();
        platform::RegisterType<TouchListener>("TouchPadTestListener");
    }
    void SetUp() override { TouchListener::calls.clear(); }

    void Build(const std::string& text) { testing_support::LoadSceneText(engine, "fixture.json", text); }
    glm::vec2 Axes() const { return {input.GetAxis("Horizontal"), input.GetAxis("Vertical")}; }
};

TEST_F(TouchPadTest, ADragSetsTheAxesToItsOffsetOverTheRadiusWithinTheUnitCircle) {
    struct Case {
        std::string description;
        std::string canvasFields;
        std::string padFields;
        glm::vec2 press;
        glm::vec2 offset;
        glm::vec2 expected;
    };
    const std::string oneToOne = "{}";
    // Two pixels a canvas unit: 50 px are 25 units.
    const std::string twoPixels = R"({"scaleMode": "ConstantPixelSize", "scaleFactor": 2})";
    // Each expected value is the offset in canvas units over the radius, which is 100 unless
    // padFields sets it. With (300, 400) the quotient is (3, 4), of length 5, which is cut to
    // length 1 as (0.6, 0.8). With two pixels a unit, 50 px become 25 units and give 0.25.
    const std::vector<Case> cases = {
        {.description = "50 right, radius 100",
         .canvasFields = oneToOne,
         .padFields = "{}",
         .press = kCenter,
         .offset = {50, 0},
         .expected = {0.5f, 0.0f}},
        {.description = "30 down",
         .canvasFields = oneToOne,
         .padFields = "{}",
         .press = kCenter,
         .offset = {0, -30},
         .expected = {0.0f, -0.3f}},
        {.description = "pressed off centre: the press point is the origin",
         .canvasFields = oneToOne,
         .padFields = "{}",
         .press = kCenter + glm::vec2(-150, 120),
         .offset = {-20, 60},
         .expected = {-0.2f, 0.6f}},
        {.description = "a far drag keeps its direction at length 1 (300, 400 is 5 radii)",
         .canvasFields = oneToOne,
         .padFields = "{}",
         .press = kCenter,
         .offset = {300, 400},
         .expected = {0.6f, 0.8f}},
        {.description = "exactly one radius (30, 40 over 50)",
         .canvasFields = oneToOne,
         .padFields = R"({"radius": 50})",
         .press = kCenter,
         .offset = {30, 40},
         .expected = {0.6f, 0.8f}},
        {.description = "canvas units, not pixels",
         .canvasFields = twoPixels,
         .padFields = "{}",
         .press = kCenter,
         .offset = {50, 0},
         .expected = {0.25f, 0.0f}},
    };
    // All cases share one engine and input, so each ends with a release and a frame; a press still
    // held would carry over into the next case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        Build(PadScene(c.canvasFields, c.padFields));
        input.Press(c.press);
        // A frame follows every input step, so the pad has handled that step before the axes are
        // read.
        engine.Frame();
        EXPECT_EQ(Axes(), glm::vec2(0.0f)) << "the press alone pushes nothing";
        input.MoveTo(c.press + c.offset);
        engine.Frame();
        EXPECT_NEAR(Axes().x, c.expected.x, 1e-5f);
        EXPECT_NEAR(Axes().y, c.expected.y, 1e-5f);
        // The release comes where the drag ended, which may lie outside the pad: the far drag ends
        // at (840, 1360). The pad that took the press still has to let go.
        input.Release(c.press + c.offset);
        engine.Frame();
        EXPECT_EQ(Axes(), glm::vec2(0.0f)) << "the release lets go";
    }
}

TEST_F(TouchPadTest, PressAndReleaseCallTheirBindingsWithOneAndZero) {
    Build(PadScene("{}", "{" + kBindings + "}"));
    input.Press(kCenter);
    engine.Frame();
    EXPECT_EQ(TouchListener::calls, (std::vector<std::string>{"touch(true)"}));
    input.MoveTo(kCenter + glm::vec2(10, 10));
    engine.Frame();
    input.Release(kCenter + glm::vec2(10, 10));
    engine.Frame();
    // The two release entries come in the order of the onRelease list, with the same 0 arriving as
    // false and as 0.0f. The expected text uses std::to_string as Value does, so the decimals
    // agree.
    EXPECT_EQ(TouchListener::calls, (std::vector<std::string>{"touch(true)", "touch(false)",
                                                              "value(" + std::to_string(0.0f) + ")"}))
        << "drags call nothing; the release gives 0 to every binding";
}

TEST_F(TouchPadTest, APressOnTheKnobIsAPressOnThePadAndAPressBesideItIsNone) {
    Build(PadScene("{}", "{" + kBindings + "}"));
    // The knob (100 x 100, drawn over the pad) takes the hit; the press belongs to the pad above it.
    input.Press(kCenter);
    engine.Frame();
    // 100 units up over the default radius of 100 gives a vertical axis of 1.
    input.MoveTo(kCenter + glm::vec2(0, 100));
    engine.Frame();
    EXPECT_NEAR(Axes().y, 1.0f, 1e-5f);
    input.Release(kCenter);
    engine.Frame();

    // The first press and release have filled the list; clearing it makes the last check cover
    // only the press beside the pad.
    TouchListener::calls.clear();
    // (100, 100) is left of and below the pad's area. Had the pad taken this press, the 100 px
    // move that follows would push the horizontal axis to 1.
    input.Press({100, 100});
    engine.Frame();
    input.MoveTo({200, 100});
    engine.Frame();
    EXPECT_EQ(Axes(), glm::vec2(0.0f));
    input.Release({200, 100});
    engine.Frame();
    EXPECT_TRUE(TouchListener::calls.empty());
}

TEST_F(TouchPadTest, APadThatGoesAwayWhileHeldLetsTheAxesGoAndHearsNoMore) {
    Build(PadScene("{}", "{" + kBindings + "}"));
    input.Press(kCenter);
    engine.Frame();
    input.MoveTo(kCenter + glm::vec2(-50, 0));
    engine.Frame();
    EXPECT_NEAR(Axes().x, -0.5f, 1e-5f);

    GameObject* pad = engine.ActiveScene().FindPath("/Canvas/Pad");
    ASSERT_NE(pad, nullptr);
    // No release has been sent at this point, so the zero axes after the next frame can come only
    // from the pad going away.
    pad->Destroy();
    engine.Frame();
    EXPECT_EQ(Axes(), glm::vec2(0.0f));
    // The pointer is still down although its target is gone. The move and the release must neither
    // bring the axes back nor reach the bindings, so the press stays the only entry.
    input.MoveTo(kCenter + glm::vec2(80, 0));
    engine.Frame();
    input.Release(kCenter);
    engine.Frame();
    EXPECT_EQ(Axes(), glm::vec2(0.0f));
    EXPECT_EQ(TouchListener::calls, (std::vector<std::string>{"touch(true)"})) << "no release binding runs";
}

} // namespace
