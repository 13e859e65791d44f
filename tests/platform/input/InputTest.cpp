// Tests of Input: queued pointer actions apply at the next frame, the button and position read per
// frame (also from inside Update), and the named axes.
#include "platform/input/Input.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "support/Probe.h"

#include <functional>
#include <glm/vec2.hpp>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using platform::Engine;
using platform::LogCapture;
using platform::LogLevel;

namespace {

class InputTest : public ::testing::Test {
protected:
    Engine engine;
    // Bound to the engine declared above it. Members are initialised in order of declaration, so
    // the two must not be swapped.
    platform::Input& input = engine.GetInput();
};

TEST_F(InputTest, ThePointerStateChangesFrameByFrameAsTheQueuedActionsApply) {
    // What to queue before a frame, and the state expected once that frame has run.
    struct Step {
        std::string description;
        std::function<void(platform::Input&)> queue;
        glm::vec2 position;
        bool held;
        bool down;
        bool up;
    };
    // The steps share one engine and build on each other: "held, nothing new" is only true after
    // the press before it. Inserting or moving a step changes what the following ones must expect.
    const std::vector<Step> steps = {
        {"a press",
         [](platform::Input& i) {
             i.Press({10, 20});
         },
         {10, 20},
         true,
         true,
         false},
        {"held, nothing new", [](platform::Input&) {}, {10, 20}, true, false, false},
        {"moves: the last one counts",
         [](platform::Input& i) {
             i.MoveTo({30, 40});
             i.MoveTo({35, 45});
         },
         {35, 45},
         true,
         false,
         false},
        {"a second press while down is only a move",
         [](platform::Input& i) {
             i.Press({50, 50});
         },
         {50, 50},
         true,
         false,
         false},
        {"the release",
         [](platform::Input& i) {
             i.Release({60, 70});
         },
         {60, 70},
         false,
         false,
         true},
        {"up, nothing new", [](platform::Input&) {}, {60, 70}, false, false, false},
        {"a release while up is only a move",
         [](platform::Input& i) {
             i.Release({1, 2});
         },
         {1, 2},
         false,
         false,
         false},
        {"a tap within one frame",
         [](platform::Input& i) {
             // Both actions apply in one frame, so down and up are both true while held is already
             // false, and the position is that of the release.
             i.Press({5, 6});
             i.Release({7, 8});
         },
         {7, 8},
         false,
         true,
         true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.description);
        step.queue(input);
        engine.Frame();
        // The position is a vec3 whose z stays 0.
        EXPECT_EQ(input.MousePosition(), glm::vec3(step.position, 0.0f));
        EXPECT_EQ(input.GetMouseButton(0), step.held);
        EXPECT_EQ(input.GetMouseButtonDown(0), step.down);
        EXPECT_EQ(input.GetMouseButtonUp(0), step.up);
        EXPECT_FALSE(input.GetMouseButton(1) || input.GetMouseButtonDown(1) || input.GetMouseButtonUp(1))
            << "there is one pointer, button 0";
    }
}

TEST_F(InputTest, QueuedActionsWaitForTheNextFrameAndUpdateSeesTheFramesState) {
    auto events = std::make_shared<testing_support::Events>();
    auto& probe =
        engine.ActiveScene().CreateObject("Reader").AddComponent<testing_support::Probe>(events, "R");
    std::vector<std::string> seen;
    // Reads the state from inside the frame, once through Main() and otherwise through the
    // fixture's reference; both must give the same engine's input.
    probe.onUpdate = [&] {
        const glm::vec3 p = platform::Input::Main().MousePosition();
        // The first frame, for example, has x = 100 with the button just pressed, which gives "100
        // down held".
        seen.push_back(std::to_string(static_cast<int>(p.x)) + (input.GetMouseButtonDown(0) ? " down" : "") +
                       (input.GetMouseButton(0) ? " held" : "") + (input.GetMouseButtonUp(0) ? " up" : ""));
    };
    input.Press({100, 200});
    EXPECT_FALSE(input.GetMouseButton(0)) << "nothing applies before the frame";
    engine.Frame();
    input.MoveTo({150, 200});
    engine.Frame();
    input.Release({160, 200});
    engine.Frame();
    EXPECT_EQ(seen, (std::vector<std::string>{"100 down held", "150 held", "160 up"}));
}

TEST_F(InputTest, TheTouchPadAxesReadZeroUntilSetAndAnUnknownAxisWarnsOnceAndReadsZero) {
    // Must exist before the first read, so that the zero count below also covers the reads of axes
    // that were not set yet.
    LogCapture log;
    EXPECT_EQ(input.GetAxis("Horizontal"), 0.0f);
    EXPECT_EQ(input.GetAxis("Vertical"), 0.0f);
    input.SetAxis("Horizontal", 0.25f);
    input.SetAxis("Vertical", -0.5f);
    EXPECT_EQ(input.GetAxis("Horizontal"), 0.25f);
    EXPECT_EQ(input.GetAxis("Vertical"), -0.5f);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);

    // Misspelled on purpose. Reading it twice adds one warning and "Mouse X" adds another, which
    // makes the 2 expected below.
    EXPECT_EQ(input.GetAxis("Horizonal"), 0.0f);
    EXPECT_EQ(input.GetAxis("Horizonal"), 0.0f);
    EXPECT_EQ(input.GetAxis("Mouse X"), 0.0f);
    EXPECT_EQ(log.Count(LogLevel::Warning), 2) << "one warning per unknown name";
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Input: no axis named 'Horizonal'; it reads 0."));
}

TEST_F(InputTest, MainIsTheRunningEnginesInput) {
    EXPECT_EQ(&platform::Input::Main(), &engine.GetInput());
    // The fixture's engine is still alive here, so Main() has to follow the engine made last and
    // not the first one.
    Engine inner;
    EXPECT_EQ(&platform::Input::Main(), &inner.GetInput());
}

} // namespace
